// One busy frame against the floor (clear, backdrop, present), on the headless
// software renderer and on the renderer a window gets. The busy frame: a 1080x1920
// backdrop, 1000 dust particles in one quads() call, 300 rotated sprites and the
// 1600 one-pixel strips a 1000x800 hologram panel is drawn with.
//
// The LandedGame cases run the game itself headless (its assets, its backdrop in each
// of the four mirrorings a seed can give it, the falling dust and a screen of rocks)
// and put each game frame against a floor frame (clear plus the backdrop copied
// upright) drawn on the same renderer in the same loop.
//
//   xvfb-run -a ./render_bench     (the window cases are skipped without a display)
//   ./render_bench --benchmark_filter=LandedGame
//   ZV_LANDED_SHOT=/tmp/landed ./render_bench --benchmark_filter=LandedGame
//       also writes each case's game screen to /tmp/landed_m<mirror>_b<biome>.png
//
// Each case reports ms_per_frame and x_floor, its time over its mode's floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "platform/assets.hpp"
#include "platform/host.hpp"
#include "platform/log.hpp"
#include "platform/png.hpp"
#include "travel/props.hpp"
#include "window_floor.hpp"

namespace {

using namespace zv;

// Deterministic fixture pixels: a smooth pattern, so PNG sizes and upload costs are realistic.
RgbaImage pattern(int w, int h, int seed, bool round) {
    RgbaImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p =
                &img.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                            4];
            p[0] = static_cast<std::uint8_t>((x * 7 + seed * 31) & 255);
            p[1] = static_cast<std::uint8_t>((y * 5 + x * 3) & 255);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 255);
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
            const float a = round ? std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy)) : 1.0f;
            p[3] = static_cast<std::uint8_t>(a * 255);
        }
    return img;
}

// The fixture asset folder and the host drawing with it, made once per run (a window
// takes a while to open) and removed at exit, host first.
struct Fixture {
    std::filesystem::path dir;
    AssetCatalog assets;
    std::unique_ptr<Host> host;
    bool host_headless = false;

    Fixture() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zv_render_bench_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        const struct {
            const char* name;
            int w, h;
            bool round;
        } sprites[] = {{"s_bkg", 1080, 1920, false},
                       {"s_dust", 8, 8, true},
                       {"s_ship", 96, 96, true},
                       {"s_holoback", 1000, 800, false}};
        std::string manifest = R"({"version":1,"sprites":[)";
        int seed = 0;
        for (const auto& s : sprites) {
            std::string error;
            if (!write_png(pattern(s.w, s.h, ++seed, s.round), dir / (std::string(s.name) + ".png"), &error)) {
                log::error(error);
                std::abort();
            }
            if (seed > 1) manifest += ",";
            manifest += std::string(R"({"name":")") + s.name + R"(","file":")" + s.name +
                        R"(.png","frames":1,"width":)" + std::to_string(s.w) + R"(,"height":)" + std::to_string(s.h) +
                        R"(,"xorig":)" + std::to_string(s.w / 2) + R"(,"yorig":)" + std::to_string(s.h / 2) + "}";
        }
        manifest += "]}";
        std::ofstream(dir / "manifest.json") << manifest;
        assets = load_asset_catalog(dir);
    }
    ~Fixture() {
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // One SDL at a time: switching between headless and window closes the other.
    Host& use_host(bool headless) {
        if (host && host_headless == headless) return *host;
        host.reset();
        // Measure drawing, not waiting for the display's refresh.
        ::setenv("SDL_RENDER_VSYNC", "0", 1);
        HostConfig c;
        c.headless = headless;
        c.title = "render_bench";
        host = make_sdl_host(c, assets);
        host_headless = headless;
        host->renderer().set_screen_size(1080, 1920);
        return *host;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

struct Scene {
    std::vector<Quad> dust;
    std::vector<SpriteDraw> ships;
};

// The hologram's strip pass over a 1000x800 panel standing on (540, 1160): each image
// row t pixels above the base, and its mirrored copy t pixels below, 1600 strips. Faded
// (transparent at the base) gives every strip its own opacity.
void hologram(Renderer& r, SpriteIndex panel, bool faded) {
    constexpr int kW = 1000, kH = 800;
    constexpr float ax = 540, ay = 1160, o = 0.9f, reflection = 0.4f;
    for (int t = 1; t <= kH; ++t) {
        const float f = faded ? static_cast<float>(t) / kH : 1.0f;
        const float row = static_cast<float>(kH - t);
        r.sprite_part(panel, 0, 0, row, kW, 1, ax - kW / 2, ay - static_cast<float>(t), 1, 1, Color{80, 255, 120},
                      f * o);
        r.sprite_part(panel, 0, 0, row, kW, 1, ax - kW / 2, ay + static_cast<float>(t) - 1, 1, 1, Color{80, 255, 120},
                      f * reflection * o);
    }
}

Scene make_scene(const AssetCatalog& a) {
    Scene s;
    // Golden-ratio sequences: spread out, and the same every run.
    const auto frac = [](double v) { return static_cast<float>(v - std::floor(v)); };
    for (int i = 0; i < 1000; ++i) {
        const float x = frac(i * 0.618034) * 1080, y = frac(i * 0.754878) * 1920, sz = 2 + frac(i * 0.41) * 6;
        s.dust.push_back(Quad{{x, x + sz, x + sz, x}, {y, y, y + sz, y + sz}, 0, 0, 8, 8, Color{200, 220, 255}, 0.6f});
    }
    for (int i = 0; i < 300; ++i) {
        SpriteDraw d;
        d.sprite = a.sprite("s_ship");
        d.x = frac(i * 0.569840) * 1080;
        d.y = frac(i * 0.347296) * 1920;
        d.angle = frac(i * 0.1234) * 360;
        d.xscale = d.yscale = 0.75f;
        s.ships.push_back(d);
    }
    return s;
}

enum Part : unsigned { kDust = 1, kShips = 2, kHologram = 4, kFaded = 8, kBusy = kDust | kShips | kHologram };

// Seconds per frame of the floor of each mode, so the other cases can be put against it.
struct FloorTime {
    double wall = 0, cpu = 0;
};
std::map<bool, FloorTime>& floors() {
    static std::map<bool, FloorTime> f;
    return f;
}

// CPU time of every thread of the process.
double process_cpu_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void run(benchmark::State& state, bool headless, unsigned parts) {
    // Without a display SDL would fall back to its off-screen driver, which is not what a window gets;
    // set SDL_VIDEODRIVER to measure that anyway.
    if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    Host* host = nullptr;
    try {
        host = &fixture().use_host(headless);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("no window: ") + e.what()).c_str());
        return;
    }
    Renderer& r = host->renderer();
    const AssetCatalog& a = fixture().assets;
    const Scene scene = make_scene(a);
    const SpriteIndex bkg = a.sprite("s_bkg"), dust = a.sprite("s_dust"), holo = a.sprite("s_holoback");
    const auto frame = [&] {
        r.begin_frame();
        r.clear(c_black, 1);
        SpriteDraw b;
        b.sprite = bkg;
        b.x = 540, b.y = 960;
        r.sprite(b);
        if (parts & kDust) r.quads(dust, scene.dust.data(), scene.dust.size(), Blend::Additive);
        if (parts & kShips)
            for (const SpriteDraw& d : scene.ships) r.sprite(d);
        if (parts & kHologram) hologram(r, holo, (parts & kFaded) != 0);
        r.end_frame();
    };
    frame();  // loads the textures outside the measurement
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = process_cpu_seconds();
    for (auto _ : state) frame();
    const auto n = static_cast<double>(state.iterations());
    const double per_frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
    // A software GL draws on many threads: their summed time is steadier than wall time on a busy machine.
    const double cpu_per_frame = (process_cpu_seconds() - cpu0) / n;
    state.counters["ms_per_frame"] = per_frame * 1000;
    state.counters["cpu_ms"] = cpu_per_frame * 1000;
    if (parts == 0) {
        floors()[headless] = {per_frame, cpu_per_frame};
    } else if (floors().count(headless)) {
        state.counters["x_floor"] = per_frame / floors()[headless].wall;
        state.counters["x_floor_cpu"] = cpu_per_frame / floors()[headless].cpu;
    }
}

// The floor first in each mode: the others report their ratio to it.
#define ZV_RENDER_CASES(Mode, headless)                                                \
    void BM_##Mode##Floor(benchmark::State& s) {                                       \
        run(s, headless, 0);                                                           \
    }                                                                                  \
    void BM_##Mode##Dust(benchmark::State& s) {                                        \
        run(s, headless, kDust);                                                       \
    }                                                                                  \
    void BM_##Mode##Ships(benchmark::State& s) {                                       \
        run(s, headless, kShips);                                                      \
    }                                                                                  \
    void BM_##Mode##Hologram(benchmark::State& s) {                                    \
        run(s, headless, kHologram);                                                   \
    }                                                                                  \
    void BM_##Mode##HologramFaded(benchmark::State& s) {                               \
        run(s, headless, kHologram | kFaded);                                          \
    }                                                                                  \
    void BM_##Mode##BusyFrame(benchmark::State& s) {                                   \
        run(s, headless, kBusy);                                                       \
    }                                                                                  \
    void BM_##Mode##BusyFrameFaded(benchmark::State& s) {                              \
        run(s, headless, kBusy | kFaded);                                              \
    }                                                                                  \
    BENCHMARK(BM_##Mode##Floor)->Unit(benchmark::kMillisecond)->UseRealTime();         \
    BENCHMARK(BM_##Mode##Dust)->Unit(benchmark::kMillisecond)->UseRealTime();          \
    BENCHMARK(BM_##Mode##Ships)->Unit(benchmark::kMillisecond)->UseRealTime();         \
    BENCHMARK(BM_##Mode##Hologram)->Unit(benchmark::kMillisecond)->UseRealTime();      \
    BENCHMARK(BM_##Mode##HologramFaded)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK(BM_##Mode##BusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();     \
    BENCHMARK(BM_##Mode##BusyFrameFaded)->Unit(benchmark::kMillisecond)->UseRealTime();

ZV_RENDER_CASES(Headless, true)
ZV_RENDER_CASES(Window, false)

// ---------------------------------------------------------------- the landed game

// The game's own asset folder and a headless host drawing with it, made once.
struct LandedHost {
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    std::unique_ptr<Host> host;
    std::filesystem::path save;
    LandedHost() {
        fixture().host.reset();  // one SDL at a time
        HostConfig c;
        c.headless = true;
        host = make_sdl_host(c, assets);
        save = std::filesystem::temp_directory_path() / ("zv_render_bench_save_" + std::to_string(::getpid()));
    }
    ~LandedHost() {
        std::error_code ec;
        std::filesystem::remove_all(save, ec);
    }
};

LandedHost& landed_host() {
    static LandedHost h;
    return h;
}

// A new game put into flight as a player finds it after the introduction: the hero
// out, the dust falling and the game's own spawner sending rocks past.
std::unique_ptr<Game> boot_game(LandedHost& h, std::uint64_t seed, std::unique_ptr<Storage>& storage) {
    std::error_code ec;
    std::filesystem::remove_all(h.save, ec);
    storage = std::make_unique<Storage>(h.save);
    GameServices s{&h.host->renderer(), &h.assets,           &h.host->audio(),   storage.get(),
                   &h.host->device(),   h.host->display_w(), h.host->display_h()};
    auto game = std::make_unique<Game>(s, GameOptions{seed, false});
    game->boot();
    for (int i = 0; i < 4; ++i) game->run_frame(InputFrame{});  // boot, controller, backdrop, main menu
    return game;
}

void fly(Game& game) {
    scr_Play(game, Arrived);  // as the new-game introduction does
    game.run_frame(InputFrame{});
    game.g().Gamestate = Idle;
}

// Mirroring 0 upright, 1 left-right, 2 upside down, 3 both; biome picks the backdrop.
void BM_HeadlessLandedGame(benchmark::State& state) {
    const int want = static_cast<int>(state.range(0));
    const int biome = static_cast<int>(state.range(1));
    LandedHost& h = landed_host();
    std::unique_ptr<Storage> storage;
    std::unique_ptr<Game> game;
    std::uint64_t seed = 1;
    for (; seed < 200; ++seed) {
        game = boot_game(h, seed, storage);
        const Background& b = game->world().background;
        if ((b.xscale < 0 ? 1 : 0) + (b.yscale < 0 ? 2 : 0) == want) break;
    }
    World& w = game->world();
    if (biome == 1) w.background.sprite = w.sprite("s_bkg_1");
    fly(*game);
    for (int i = 0; i < 900; ++i) game->run_frame(InputFrame{});  // the rocks reach their usual number

    Renderer& r = h.host->renderer();
    bench::WindowFloor floor(r, h.assets, w.background.sprite);
    if (const char* shot = std::getenv("ZV_LANDED_SHOT")) {
        game->run_frame(InputFrame{});
        const std::string file =
            std::string(shot) + "_m" + std::to_string(want) + "_b" + std::to_string(biome) + ".png";
        std::string error;
        if (auto img = r.read_screen(); !img || !write_png(*img, file, &error))
            log::error("render_bench: cannot write " + file + ": " + error);
    }

    double rocks = 0;
    for (auto _ : state) {
        state.SetIterationTime(floor.measure([&] { game->run_frame(InputFrame{}); }));
        rocks += static_cast<double>(w.count<o_prop_rock>());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["seed"] = static_cast<double>(seed);
    state.counters["rocks"] = rocks / n;
    state.counters["dust"] = static_cast<double>(w.particle_system(game->g().ps_floor)->count());
    floor.report(state);
    game.reset();
}
BENCHMARK(BM_HeadlessLandedGame)
    ->ArgNames({"mirror", "biome"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
