// A terminal screen as the player sees it: one projected 1000x800 hologram panel
// over the terminal frame, with the flight HUD, drawn by the whole game, against the
// renderer floor (clear + one full-screen copy) in the same run and the same mode:
// the headless software renderer, and the renderer a window gets.
//
//   xvfb-run -a ./hologram_bench     (the window cases are skipped without a display)
//   ZV_HOLOGRAM_SHOT=/tmp/holo.png ./hologram_bench --benchmark_filter=HeadlessPanel
//       also writes the screen after the panel has been revealed
//
// Reports ms_per_frame and x_floor, the frame time over the floor's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "core/widgets.hpp"
#include "game/sys_game.hpp"
#include "platform/host.hpp"
#include "platform/log.hpp"
#include "platform/png.hpp"
#include "terminal/holo_screen.hpp"
#include "terminal/terminal_screen.hpp"

namespace {

using namespace zv;

// A stand-in terminal screen: what the navigation screen does with its panel.
class BenchTerminal final : public GameObject {
    ZV_OBJECT(BenchTerminal, GameObject)
public:
    void create() override {
        panel_.open(game(), Navigation);
        panel_.render(game(), [this](Draw& d) { content(d); });
    }
    void draw_gui_end() override {
        const TerminalDrawData& t = g().TerminalDrawData;
        scr_draw_terminal_screen(game(), [&] {
            Draw& d = draw_api();
            scr_draw_set_text(game(), 1, 1, world().font("fnt_VT323"), Color{150, 250, 150}, 1);
            d.text(t.screenx + t.screenw / 2, t.screeny + t.screenh / 2, "SECTOR SCAN: 6 CONTACTS");
        });
    }
    void clean_up() override { panel_.release(game()); }

private:
    void content(Draw& d) {
        scr_draw_holo_panel(game(), 0, 0, [&] {
            scr_draw_set_text(game(), 1, 1, world().font("fnt_Aero_large"), Color{150, 250, 150}, 1);
            d.text(500, 110, "WANTED");
            scr_draw_set_text(game(), 1, 0, world().font("fnt_Aero_small"), c_white, 1);
            d.text(60, 300, "Target: Inferno Syndicate raiders");
            d.text(60, 380, "Threat level 2  -  10 waves");
            d.text(60, 460, "Reward 1200");
            d.sprite_ext(world().sprite("s_gui_coin"), 0, 340, 460, 1.4, 1.4, 0, c_white, 1);
            d.sprite_ext(world().sprite("s_contact"), 0, 820, 780, 0.8, 0.8, 0, c_white, 0.9);
            d.rectangle_color(60, 680, 520, 740, Color{150, 250, 150}, 0.35, false);
            scr_draw_set_text(game(), 1, 1, world().font("fnt_Aero_small"), c_white, 1);
            d.text(290, 710, "WARP NOW");
        });
    }
    ProjectedPanel panel_;
};

struct Scene {
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    std::filesystem::path save = std::filesystem::temp_directory_path() / "zorvane-bench-hologram";
    std::unique_ptr<Host> host;
    std::unique_ptr<Storage> storage;
    std::unique_ptr<Game> game;

    explicit Scene(bool headless) {
        std::filesystem::remove_all(save);
        // Measure drawing, not waiting for the display's refresh.
        ::setenv("SDL_RENDER_VSYNC", "0", 1);
        HostConfig hc;
        hc.headless = headless;
        hc.title = "hologram_bench";
        host = make_sdl_host(hc, assets);
        storage = std::make_unique<Storage>(save);
        GameServices s{&host->renderer(), &assets, &host->audio(), storage.get(), &host->device(), 540, 960};
        game = std::make_unique<Game>(s, GameOptions{7, false});
        game->boot();
        for (int i = 0; i < 4; ++i) game->run_frame(InputFrame{});
        scr_Play(*game);
        game->run_frame(InputFrame{});
        Globals& G = game->g();
        G.Milestone = 5;
        G.Coin = 1234;
        G.Scrap = 56;
        scr_Gamestate(*game, Navigation);
        game->world().create<BenchTerminal>(0, 0);
        // The panel's reveal and the opacity ramp are over after 20 frames.
        for (int i = 0; i < 40; ++i) game->run_frame(InputFrame{});
    }
    ~Scene() {
        game.reset();
        host.reset();
        std::filesystem::remove_all(save);
    }
};

// One SDL at a time: switching between headless and window closes the other.
std::unique_ptr<Scene>& current() {
    static std::unique_ptr<Scene> s;
    return s;
}
bool& current_headless() {
    static bool h = true;
    return h;
}
Scene* scene(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return nullptr;
    }
    if (!current() || current_headless() != headless) {
        current().reset();
        try {
            current() = std::make_unique<Scene>(headless);
        } catch (const std::exception& e) {
            state.SkipWithError((std::string("no renderer: ") + e.what()).c_str());
            return nullptr;
        }
        current_headless() = headless;
    }
    return current().get();
}

double& floor_seconds(bool headless) {
    static double f[2] = {0, 0};
    return f[headless ? 1 : 0];
}

void floor_case(benchmark::State& state, bool headless) {
    Scene* sc = scene(state, headless);
    if (!sc) return;
    Renderer& r = sc->host->renderer();
    SpriteDraw b;
    b.sprite = sc->assets.sprite("s_bkg_0");
    const auto frame = [&] {
        r.begin_frame();
        r.clear(c_black, 1);
        r.sprite(b);
        r.end_frame();
    };
    frame();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    floor_seconds(headless) = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                              static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = floor_seconds(headless) * 1000;
}

void panel_case(benchmark::State& state, bool headless) {
    Scene* sc = scene(state, headless);
    if (!sc) return;
    Game& game = *sc->game;
    if (const char* shot = std::getenv("ZV_HOLOGRAM_SHOT")) {
        // ZV_HOLOGRAM_SKIP=n holds a glitch of that size for the picture.
        if (const char* skip = std::getenv("ZV_HOLOGRAM_SKIP"))
            if (auto* h = game.world().first_instance<holo_Screen>()) {
                h->glitchSpeed = 0;
                h->skip = std::atoi(skip);
            }
        game.run_frame(InputFrame{});
        std::string error;
        if (auto img = sc->host->renderer().read_screen(); !img || !write_png(*img, shot, &error))
            log::error("hologram_bench: cannot write " + std::string(shot) + ": " + error);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) game.run_frame(InputFrame{});
    const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                       static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = per * 1000;
    if (floor_seconds(headless) > 0) state.counters["x_floor"] = per / floor_seconds(headless);
}

// The floor first in each mode: the panel case reports its ratio to it.
void BM_HeadlessFloor(benchmark::State& s) {
    floor_case(s, true);
}
void BM_HeadlessPanelAndHud(benchmark::State& s) {
    panel_case(s, true);
}
void BM_WindowFloor(benchmark::State& s) {
    floor_case(s, false);
}
void BM_WindowPanelAndHud(benchmark::State& s) {
    panel_case(s, false);
}
BENCHMARK(BM_HeadlessFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadlessPanelAndHud)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowPanelAndHud)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
