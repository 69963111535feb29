// The menu screens in a window, drawn by the whole game, against the renderer floor
// (clear plus one full-screen copy of the backdrop) drawn on the same renderer in the
// same loop, one floor frame after each game frame: the title screen, the navigation
// screen (star map, wanted panel hologram, HUD, dust, props) and the equipment screen.
// A frame at 60 fps has 16.7 ms; the target is at most twice the floor.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a ./screens_bench --benchmark_repetitions=5
//   ZV_SCREENS_HEADLESS=1 ./screens_bench      the same on the headless software renderer
//   ZV_SCREENS_SHOT=/tmp/screen ./screens_bench
//       also writes each screen to /tmp/screen_<name>.png
//
// Reports ms_per_frame, floor_ms and x_floor (game time over floor time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "platform/host.hpp"
#include "platform/log.hpp"
#include "platform/png.hpp"
#include "window_floor.hpp"

namespace {

using namespace zv;

bool headless() {
    return std::getenv("ZV_SCREENS_HEADLESS") != nullptr;
}

// One host for every case (a window takes a while to open), made on first use.
struct ScreensHost {
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    std::unique_ptr<Host> host;
    std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("zv_screens_bench_save_" + std::to_string(::getpid()));
    ScreensHost() {
        // Measure drawing, not waiting for the display's refresh.
        ::setenv("SDL_RENDER_VSYNC", "0", 1);
        HostConfig c;
        c.headless = headless();
        c.title = "screens_bench";
        host = make_sdl_host(c, assets);
    }
    ~ScreensHost() {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(save, ec);
    }
};

std::unique_ptr<ScreensHost>& screens_host() {
    static std::unique_ptr<ScreensHost> h;
    return h;
}

enum class Screen { Title, Navigation, Equipment };

// A new game on the given screen, as a player opens it: the title screen after boot; the
// navigation and equipment screens from flight, past the tutorial's first steps.
std::unique_ptr<Game> open(ScreensHost& h, Screen screen, std::unique_ptr<Storage>& storage) {
    std::error_code ec;
    std::filesystem::remove_all(h.save, ec);
    storage = std::make_unique<Storage>(h.save);
    GameServices s{&h.host->renderer(), &h.assets,           &h.host->audio(),   storage.get(),
                   &h.host->device(),   h.host->display_w(), h.host->display_h()};
    auto game = std::make_unique<Game>(s, GameOptions{7, false});
    game->boot();
    for (int i = 0; i < 4; ++i) game->run_frame(InputFrame{});  // boot, controller, backdrop, main menu
    if (screen != Screen::Title) {
        scr_Play(*game, Arrived);  // as the new-game introduction does
        game->run_frame(InputFrame{});
        Globals& G = game->g();
        G.Gamestate = Idle;
        G.Milestone = 5;
        G.Coin = 1234;
        G.Scrap = 56;
        scr_Gamestate(*game, screen == Screen::Navigation ? Navigation : Equipment);
    }
    // Holograms have faded in and revealed their panels; dust and rocks are under way.
    for (int i = 0; i < 120; ++i) game->run_frame(InputFrame{});
    return game;
}

void run(benchmark::State& state, Screen screen, const char* name) {
    if (!headless() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display (run under xvfb-run -a, or set ZV_SCREENS_HEADLESS=1)");
        return;
    }
    if (!screens_host()) {
        try {
            screens_host() = std::make_unique<ScreensHost>();
        } catch (const std::exception& e) {
            state.SkipWithError((std::string("no renderer: ") + e.what()).c_str());
            return;
        }
    }
    ScreensHost& h = *screens_host();
    std::unique_ptr<Storage> storage;
    std::unique_ptr<Game> game = open(h, screen, storage);

    Renderer& r = h.host->renderer();
    bench::WindowFloor floor(r, h.assets, h.assets.sprite("s_bkg_0"));
    if (const char* shot = std::getenv("ZV_SCREENS_SHOT")) {
        game->run_frame(InputFrame{});
        const std::string file = std::string(shot) + "_" + name + ".png";
        std::string error;
        if (auto img = r.read_screen(); !img || !write_png(*img, file, &error))
            log::error("screens_bench: cannot write " + file + ": " + error);
    }

    for (auto _ : state) state.SetIterationTime(floor.measure([&] { game->run_frame(InputFrame{}); }));
    floor.report(state);
    state.counters["state"] = static_cast<int>(game->g().Gamestate);
    game.reset();
}

void BM_TitleScreen(benchmark::State& s) {
    run(s, Screen::Title, "title");
}
void BM_NavigationScreen(benchmark::State& s) {
    run(s, Screen::Navigation, "navigation");
}
void BM_EquipmentScreen(benchmark::State& s) {
    run(s, Screen::Equipment, "equipment");
}
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_NavigationScreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_EquipmentScreen)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
