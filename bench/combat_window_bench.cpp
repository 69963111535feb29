// The heaviest faction-0 frame drawn for real: the boss barrage of combat_bench
// (mines, divers, the coin ship, every slot firing, extra hero bullets) run by the
// game on the renderer a window gets, and on the headless software renderer. Each
// game frame is put against a floor frame (clear plus the backdrop copied over the
// whole screen, presented) drawn on the same renderer in the same loop.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a ./combat_window_bench --benchmark_repetitions=5
//
// ZV_BARRAGE_SHOT=prefix writes each case's last frame to prefix-HEADLESS-BULLETS.png.
//
// Reports the game frame's median and p99, the floor's median and x_floor, the ratio
// of the two medians (wall time; x_floor_cpu the same in process CPU time, steadier
// when a software GL spreads over threads on a busy machine), and what was alive at the
// end: instances, enemies, mines, hero and enemy shots, particles and bullet trails.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "barrage.hpp"
#include "platform/host.hpp"
#include "platform/png.hpp"
#include "platform/storage.hpp"
#include "window_floor.hpp"

namespace {

using namespace zv;
using namespace zv::bench;

double process_cpu_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double p99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// range(0): 0 a window, 1 headless and drawing; range(1): extra hero bullets.
void BM_BarrageDrawn(benchmark::State& state) {
    const bool headless = state.range(0) == 1;
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    const BarrageLoad load{18, 8, static_cast<std::size_t>(state.range(1)), loadout(0)};
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    ::setenv("SDL_RENDER_VSYNC", "0", 1);  // drawing, not waiting for the display's refresh
    std::unique_ptr<Host> host;
    try {
        HostConfig c;
        c.headless = headless;
        c.title = "combat_window_bench";
        host = make_sdl_host(c, assets);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no renderer: ") + e.what()).c_str());
        return;
    }
    const auto save = std::filesystem::temp_directory_path() / ("zorvane-bench-drawn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);
    {
        Storage storage(save);
        Game game(bench::window_services(*host, assets, storage), GameOptions{1, false});
        game.boot();
        for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
        InputFrame finger;
        // A software GL takes a while per frame: a short lead-in with the crowd topped up.
        const InstanceId boss = enter_barrage(game, load, finger, 90);

        Renderer& r = host->renderer();
        World& w = game.world();
        bench::WindowFloor floor(r, assets, w.background.sprite);  // its texture loads outside the timing

        using clock = std::chrono::steady_clock;
        std::vector<double> game_ms, floor_ms;
        double game_cpu = 0, floor_cpu = 0;
        for (auto _ : state) {
            state.PauseTiming();
            keep_the_barrage(game, boss, load);
            state.ResumeTiming();
            const double c0 = process_cpu_seconds();
            const auto t0 = clock::now();
            game.run_frame(finger);
            const auto t1 = clock::now();
            const double c1 = process_cpu_seconds();
            floor.floor_frame();
            const auto t2 = clock::now();
            const double c2 = process_cpu_seconds();
            game_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            floor_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
            game_cpu += c1 - c0, floor_cpu += c2 - c1;
        }
        if (const char* shot = std::getenv("ZV_BARRAGE_SHOT")) {
            const std::string file = std::string(shot) + "-" + std::to_string(state.range(0)) + "-" +
                                     std::to_string(state.range(1)) + ".png";
            std::string error;
            game.run_frame(finger);  // the loop ends on a floor frame
            if (auto img = r.read_screen(); !img || !write_png(*img, file, &error))
                state.SkipWithError(("screenshot: " + file + ": " + error).c_str());
        }
        std::size_t particles = 0, trails = 0;
        for (int ps : {game.g().ps_floor, game.g().ps_mid, game.g().ps_ceil})
            if (const ParticleSystem* p = w.particle_system(ps)) particles += p->count(), trails += p->trail_count();
        const double gm = median(game_ms), fm = median(floor_ms);
        state.counters["median_ms"] = gm;
        state.counters["p99_ms"] = p99(game_ms);
        state.counters["floor_ms"] = fm;
        state.counters["x_floor"] = fm > 0 ? gm / fm : 0;
        state.counters["x_floor_cpu"] = floor_cpu > 0 ? game_cpu / floor_cpu : 0;
        state.counters["instances"] = static_cast<double>(w.instance_count());
        state.counters["enemies"] = static_cast<double>(w.count<o_enemyPar>());
        state.counters["mines"] = static_cast<double>(w.count<obj_mine>());
        state.counters["hero_shots"] = static_cast<double>(w.count<o_bulletPar>());
        state.counters["enemy_shots"] = static_cast<double>(w.count<o_ebulletPar>());
        state.counters["particles"] = static_cast<double>(particles);
        state.counters["trails"] = static_cast<double>(trails);
        w.clear();
    }
    host.reset();
    std::filesystem::remove_all(save);
}
// mode (0 window, 1 headless drawing), extra hero bullets. The headless software
// renderer takes the better part of a second per frame once the trails are out, so it
// gets the plain barrage only.
BENCHMARK(BM_BarrageDrawn)
    ->ArgNames({"headless", "bullets"})
    ->Args({0, 0})
    ->Args({0, 100})
    ->Args({0, 300})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
