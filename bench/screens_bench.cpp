// Every screen a player reaches, reached the way a player reaches it: the replays'
// touch scripts played by the whole game in a window, each game frame put against a
// floor frame (clear plus one full-screen copy of the backdrop) drawn on the same
// renderer in the same loop. Frames are grouped by the screen (game state) they were
// drawn on; a frame at 60 fps has 16.7 ms.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1200x2000x24" ./screens_bench
//   ZV_SCREENS_WINDOW=1080x1920 ...   the window's size (default 540x960)
//   ZV_SCREENS_REPLAYS=all ...        every replay (default: a set that opens every screen),
//                                     or names: navigation_warp,mining_run
//   ZV_SCREENS_HEADLESS=1 ./screens_bench   the same on the headless software renderer
//   ZV_SCREENS_SHOT=/tmp/screen ...   also writes /tmp/screen_<replay>_<screen>.png, the
//                                     30th frame of each screen's first visit
//
// Prints a table: per screen its frames, p50, p99 and max in ms, the share of frames
// over 16.7 ms, the floor's p50, x_floor (p50 over the floor's p50), the slowest of
// the first 60 frames after the screen opens, cpu_ms (a game frame's process CPU time,
// every thread's, on average) and x_cpu (the game frames' CPU time over the floor
// frames'), steadier than wall time on a busy machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/touch_script.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "platform/host.hpp"
#include "platform/log.hpp"
#include "platform/png.hpp"
#include "window_floor.hpp"

namespace {

using namespace zv;

constexpr std::array<const char*, 13> kScreenNames = {"idle",      "navigation", "warp",      "combat", "mining",
                                                      "arrived",   "spare",      "equipment", "death",  "pause",
                                                      "main_menu", "reward",     "hyperwarp"};
// Between them these open every screen.
constexpr const char* kDefaultReplays =
    "navigation_warp,equipment_craft_upgrade_equip,fight_threat0,faction1_fight,mining_run,death_and_retry,"
    "pause_menu_resume,main_menu_credits_pages,hyperwarp_gateway,customize_company_name";
constexpr int kOpeningFrames = 60;

std::string env_or(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// The rest of a script's "# name:" header line, or empty.
std::string header(const std::string& text, const std::string& name) {
    const std::string key = "# " + name + ":";
    const auto at = text.find(key);
    if (at == std::string::npos) return {};
    std::string v = text.substr(at + key.size(), text.find('\n', at) - at - key.size());
    v.erase(0, v.find_first_not_of(' '));
    return v;
}

struct Replay {
    std::string name, text;
};

std::vector<Replay> replays() {
    std::vector<std::string> names = split(env_or("ZV_SCREENS_REPLAYS", kDefaultReplays));
    if (names == std::vector<std::string>{"all"}) {
        names.clear();
        for (const auto& e : std::filesystem::directory_iterator(ZV_BENCH_REPLAY_DIR))
            if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
    }
    std::vector<Replay> out;
    for (const std::string& n : names) {
        std::ifstream in(std::string(ZV_BENCH_REPLAY_DIR) + "/" + n + ".txt");
        std::stringstream s;
        s << in.rdbuf();
        if (!in)
            log::error("screens_bench: no replay " + n);
        else
            out.push_back({n, s.str()});
    }
    return out;
}

// CPU time of every thread of the process (a software GL draws on many).
double cpu_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct ScreenTimes {
    std::vector<double> game_ms, floor_ms;
    double game_cpu = 0, floor_cpu = 0;  // summed
    double opening_max = 0;              // the slowest frame of the first kOpeningFrames after it opened
};

double pct(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(static_cast<double>(v.size()) * p))];
}

// Plays one replay on the host, adding each frame's times to its screen.
void play(Host& host, AssetCatalog& assets, const Replay& r, std::map<std::string, ScreenTimes>& screens) {
    if (const std::string error = check_touch_script(r.text); !error.empty()) {
        log::error("screens_bench: " + r.name + ": " + error);
        return;
    }
    const auto save = std::filesystem::temp_directory_path() / ("zv_screens_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    if (const std::string s = header(r.text, "save"); !s.empty())
        std::filesystem::copy_file(std::string(ZV_BENCH_REPLAY_DIR) + "/" + s, save / "savedgame1.save");
    const std::string seed = header(r.text, "seed"), frames = header(r.text, "frames");
    GameOptions o;
    o.seed = seed.empty() ? 0 : std::stoull(seed);
    o.dev = header(r.text, "flags").find("--dev") != std::string::npos;
    const std::uint64_t last = frames.empty() ? 600 : std::stoull(frames);
    {
        Storage storage(save);
        const auto boot = [&] { return std::make_unique<Game>(bench::window_services(host, assets, storage), o); };
        std::unique_ptr<Game> game = boot();
        game->boot();
        bench::WindowFloor floor(host.renderer(), assets, assets.sprite("s_bkg_0"));
        TouchScriptPlayer player(r.text);
        std::string open;
        int since_open = 0;
        std::map<std::string, bool> shot;
        for (std::uint64_t f = 0; f < last; ++f) {
            InputFrame in;
            player.apply(f, in);
            if (in.quit) break;
            using clock = std::chrono::steady_clock;
            const double c0 = cpu_ms();
            const auto t0 = clock::now();
            game->run_frame(in);
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
            const double c1 = cpu_ms();
            const int state = static_cast<int>(game->g().Gamestate);
            const std::string name = state >= 0 && state < static_cast<int>(kScreenNames.size())
                                         ? kScreenNames[static_cast<std::size_t>(state)]
                                         : "other";
            if (name != open) open = name, since_open = 0;
            if (since_open == 30 && !shot[name])
                if (const char* prefix = std::getenv("ZV_SCREENS_SHOT")) {
                    shot[name] = true;
                    const std::string file = std::string(prefix) + "_" + r.name + "_" + name + ".png";
                    std::string error;
                    if (auto img = host.renderer().read_screen(); !img || !write_png(*img, file, &error))
                        log::error("screens_bench: cannot write " + file + ": " + error);
                }
            const double c2 = cpu_ms();
            const auto t1 = clock::now();
            floor.floor_frame();
            ScreenTimes& t = screens[name];
            t.game_cpu += c1 - c0;
            t.floor_cpu += cpu_ms() - c2;
            t.game_ms.push_back(ms);
            t.floor_ms.push_back(std::chrono::duration<double, std::milli>(clock::now() - t1).count());
            if (since_open++ < kOpeningFrames) t.opening_max = std::max(t.opening_max, ms);
            World& w = game->world();
            if (w.end_requested()) break;
            if (w.restart_requested()) {
                game.reset();
                game = boot();
                game->boot();
            }
        }
    }
    std::filesystem::remove_all(save);
}

void BM_ReplayScreens(benchmark::State& state) {
    const bool headless = std::getenv("ZV_SCREENS_HEADLESS") != nullptr;
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display (run under xvfb-run -a, or set ZV_SCREENS_HEADLESS=1)");
        return;
    }
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    ::setenv("SDL_RENDER_VSYNC", "0", 1);  // drawing, not waiting for the display's refresh
    HostConfig c;
    c.headless = headless;
    c.title = "screens_bench";
    if (std::sscanf(env_or("ZV_SCREENS_WINDOW", "540x960").c_str(), "%dx%d", &c.window_w, &c.window_h) != 2) {
        state.SkipWithError("ZV_SCREENS_WINDOW is not WxH");
        return;
    }
    std::unique_ptr<Host> host;
    try {
        host = make_sdl_host(c, assets);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no renderer: ") + e.what()).c_str());
        return;
    }
    std::map<std::string, ScreenTimes> screens;
    for (auto _ : state)
        for (const Replay& r : replays()) play(*host, assets, r, screens);
    host.reset();

    std::printf("\n%-11s %7s %7s %7s %7s %6s %8s %7s %9s %7s %7s\n", "screen", "frames", "p50", "p99", "max", "late",
                "floor50", "x_floor", "open_max", "cpu_ms", "x_cpu");
    double worst = 0;
    for (const auto& [name, t] : screens) {
        const double p50 = pct(t.game_ms, 0.5), f50 = pct(t.floor_ms, 0.5);
        const auto late = std::count_if(t.game_ms.begin(), t.game_ms.end(), [](double ms) { return ms > 1000.0 / 60; });
        std::printf("%-11s %7zu %7.2f %7.2f %7.2f %5.0f%% %8.2f %7.2f %9.2f %7.2f %7.2f\n", name.c_str(),
                    t.game_ms.size(), p50, pct(t.game_ms, 0.99), pct(t.game_ms, 1.0),
                    100.0 * static_cast<double>(late) / static_cast<double>(t.game_ms.size()), f50,
                    f50 > 0 ? p50 / f50 : 0, t.opening_max, t.game_cpu / static_cast<double>(t.game_ms.size()),
                    t.floor_cpu > 0 ? t.game_cpu / t.floor_cpu : 0);
        worst = std::max(worst, f50 > 0 ? p50 / f50 : 0);
        state.counters[name + "_p99"] = pct(t.game_ms, 0.99);
    }
    state.counters["worst_x_floor"] = worst;
}
BENCHMARK(BM_ReplayScreens)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
