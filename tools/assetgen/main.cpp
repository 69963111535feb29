// assetgen --out <dir> [--jobs N] [--only NAME,...]
// assetgen --icons <dir>: the web page's home-screen icons (icon-192.png, icon-512.png).
// Draws every sprite, synthesises every sound and copies the fonts into <dir>, then
// writes <dir>/manifest.json last.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app_icon.hpp"
#include "generators.hpp"

namespace {

using namespace assetgen;

// Jobs run at the same time on several threads and share one const AssetWriter, so a generator
// must not change shared state unguarded or write a file that another job writes.
struct Job {
    // Compared as a whole, case included, with each --only value.
    const char* name;
    // Returns the job's own entries rather than adding to a common list, so the workers need no
    // lock.
    std::function<Manifest(const AssetWriter&)> run;
};

// The order here is the manifest's order; it does not depend on which job ends first.
std::vector<Job> all_jobs() {
    // Generators that take an index are wrapped in lambdas to fit the signature of Job::run.
    return {
        {"ships", make_ships},
        {"explosion1", [](const AssetWriter& w) { return make_explosion(w, 0); }},
        {"explosion_minor", [](const AssetWriter& w) { return make_explosion(w, 1); }},
        {"explosion_medium", [](const AssetWriter& w) { return make_explosion(w, 2); }},
        {"explosion_major", [](const AssetWriter& w) { return make_explosion(w, 3); }},
        {"particles", make_particles},
        {"energy", make_energy},
        {"backdrop0", [](const AssetWriter& w) { return make_backdrop(w, 0); }},
        {"backdrop1", [](const AssetWriter& w) { return make_backdrop(w, 1); }},
        {"planets", make_planets},
        {"rocks", make_rocks},
        {"terminal", make_terminal},
        {"hud", make_hud},
        {"holograms", make_holograms},
        {"contact_voice", make_contact_voice},
        {"explosion_sounds", make_explosion_sounds},
        {"ui_sounds", make_ui_sounds},
        {"weapon_sounds", make_weapon_sounds},
        {"world_sounds", make_world_sounds},
        {"music", make_music_outside},
        {"battle", make_music_battle},
        {"mining", make_music_mining},
        {"fonts", make_fonts},
        {"enemies0", make_enemies_inferno},
        {"enemies1", make_enemies_cryo},
        {"projectiles", make_projectiles},
        {"pickups", make_pickups},
        {"hero_gear", make_hero_gear},
        {"combat_gui", make_combat_gui},
        {"mining_rock", make_mining_rock},
        {"mining_craft", make_mining_craft},
        {"starmap", make_starmap_art},
        {"menu_art", make_menu_art},
        {"dialog_art", make_dialog_art},
        {"equipment_art", make_equipment_art},
    };
}

int usage() {
    std::cerr << "usage: assetgen --out <dir> [--jobs N] [--only JOB]...\n"
                 "       assetgen --icons <dir>\n"
                 "  --only runs just the named jobs and leaves the manifest alone (for iterating on art)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out_dir;
    std::vector<std::string> only;
    unsigned jobs_wanted = std::max(1U, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out_dir = argv[++i];
        } else if (a == "--jobs" && i + 1 < argc) {
            jobs_wanted = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (a == "--icons" && i + 1 < argc) {
            const std::string dir = argv[++i];
            try {
                for (const int size : {192, 512}) write_app_icon(dir + "/icon-" + std::to_string(size) + ".png", size);
            } catch (const std::exception& e) {
                std::cerr << "assetgen: " << e.what() << '\n';
                return 1;
            }
            return 0;
        } else if (a == "--only" && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else {
            return usage();
        }
    }
    if (out_dir.empty()) return usage();

    const auto start = std::chrono::steady_clock::now();
    try {
        prepare_output(out_dir, only.empty());
        const AssetWriter writer(out_dir);
        auto jobs = all_jobs();
        if (!only.empty()) {
            std::erase_if(jobs,
                          [&](const Job& j) { return std::find(only.begin(), only.end(), j.name) == only.end(); });
            if (jobs.empty()) throw std::runtime_error("--only names no known job");
        }
        std::vector<Manifest> parts(jobs.size());
        std::vector<std::exception_ptr> errors(jobs.size());

        // A small pool: each worker takes the next job by index.
        std::atomic<std::size_t> next{0};
        auto worker = [&] {
            for (std::size_t i; (i = next++) < jobs.size();) {
                try {
                    parts[i] = jobs[i].run(writer);
                } catch (...) {
                    errors[i] = std::current_exception();
                }
            }
        };
        std::vector<std::thread> pool;
        const unsigned n = std::min<unsigned>(jobs_wanted, static_cast<unsigned>(jobs.size()));
        for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
        for (auto& t : pool) t.join();

        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (errors[i]) std::rethrow_exception(errors[i]);

        Manifest all;
        for (auto& p : parts) all.append(std::move(p));
        if (only.empty()) write_manifest(out_dir, all);

        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "assetgen: " << all.sprites.size() << " sprites, " << all.sounds.size() << " sounds, "
                  << all.fonts.size() << " fonts in " << out_dir << " (" << secs << " s)\n";
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
