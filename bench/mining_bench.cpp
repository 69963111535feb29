// Mining frames against the recording renderer: a run played with no input, where
// the miner binds, drills, climbs out and the next rock comes; and the rebuild of an
// asteroid (30 blocks and the autotiled rock) on its own.
//
// Power-ups: the heaviest stretch of a run. On a fresh asteroid the miner, drilling in
// column 1 with only the two blocks below it gone, asks for the breaker (X) and taps to
// its right: the breaker carves three column pairs, 20 pixels a frame; back on a block,
// the miner sets off the explosive (Z), which breaks 13 more (19 in all per cycle).
// Every frame from the breaker's first cut to the explosion is timed, chips of rock
// flying throughout; the explosion frame is also reported on its own. The same frames
// drawn by SDL in a window are measured against the renderer floor in the same loop.
//
//   ./mining_bench --benchmark_filter=Powerups
//   SDL_AUDIODRIVER=dummy xvfb-run -a ./mining_bench --benchmark_filter=Window   (skipped without a display)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/camera.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "mining/o_asteroid.hpp"
#include "mining/o_hero_miner.hpp"
#include "mining/sys_mining.hpp"
#include "platform/audio_device.hpp"
#include "platform/recording_renderer.hpp"
#include "window_floor.hpp"

namespace {

using namespace zv;

struct Bench {
    std::filesystem::path save = std::filesystem::temp_directory_path() / "zorvane-bench-mining";
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    RecordingRenderer renderer{assets};
    NullAudioDevice audio;
    NullDevice device;
    Storage storage{save};
    Game game{GameServices{&renderer, &assets, &audio, &storage, &device, 540, 960}, GameOptions{1, false}};

    Bench() {
        game.boot();
        for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
        start_run();
    }
    ~Bench() {
        game.world().clear();
        std::filesystem::remove_all(save);
    }
    void start_run() {
        game.g().Gamestate = Idle;
        scr_Gamestate(game, MiningRun);
    }
};

void BM_MiningFrame(benchmark::State& state) {
    Bench b;
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        if (b.game.g().Gamestate != MiningRun) b.start_run();
        b.renderer.begin_frame();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        b.game.run_frame(InputFrame{});
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}
BENCHMARK(BM_MiningFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_AsteroidRebuild(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.game.run_frame(InputFrame{});  // the blocks destroyed last time are freed at the end of a frame
        if (b.game.g().Gamestate != MiningRun) b.start_run();
        auto* a = b.game.world().first_instance<o_asteroid>();
        state.ResumeTiming();
        a->transform_to_new_asteroid();
    }
}
BENCHMARK(BM_AsteroidRebuild)->Unit(benchmark::kMicrosecond);

// --- both power-ups

struct CycleTotals {
    double cycles = 0, frames = 0, blocks_broken = 0, chips = 0, chips_max = 0, instances = 0;
};

// A fresh asteroid on screen with the miner under block (1, 2), the column below it
// drilled out, as if it had climbed there; everything left from the last cycle gone.
void set_up_cycle(Game& game, const std::function<void()>& start_run) {
    World& w = game.world();
    Globals& G = game.g();
    for (int k = 0; k < 120 && w.count<o_rock_debris>() > 0; ++k) game.run_frame(InputFrame{});
    if (G.Gamestate != MiningRun) start_run();
    if (!w.exists<o_Hero_Miner>()) game.run_frame(InputFrame{});
    auto* run = w.first_instance<sys_Mining>();
    auto* a = w.first_instance<o_asteroid>();
    auto* miner = w.first_instance<o_Hero_Miner>();
    run->asteroid_spawn_number = G.asteroid_spawn_number;
    G.finished_mining_asteroid = false;
    G.pu_breaker.dir = 0;
    a->transform_to_new_asteroid();
    a->mining_mode_on();
    const double B = G.asteroid_block_size;
    a->y = w.view_y + G.ScreenH * 0.55 - B * (a->height - 1);
    w.each<o_asteroid_part>([&](o_asteroid_part& p) { p.y = a->y + p.gridy * B; });
    a->autotiler->set_pos(a->x - B, a->y - B);
    try_destroy_asteroid_block(w, 1, 4, *a);
    try_destroy_asteroid_block(w, 1, 3, *a);
    auto* block = find_asteroid_block(w, 1, 2, *a);
    miner->state = Drilling;
    miner->mined_asteroid = a->id();
    miner->mined_block = miner->binded_block = block->id();
    miner->mining_timer = 1 << 20;  // held at this block while the column's chips land
    miner->move_h = 0;
    miner->hsp = miner->vsp = 0;
    miner->finish_mining_timer = 0;
    miner->finish_mining_phase = 0;
    miner->controll_use_explosive = miner->controll_use_breaker = false;
    miner->x = block->x;
    miner->set_top(w.bbox(*block)->bottom);
    if (auto* d = w.find<oDrill>(miner->drill)) d->canRotate = false;
    if (auto* cam = w.first_instance<obj_camera>()) cam->bind(miner->id());
    // The drilled-out column's chips land before the power-ups start.
    for (int k = 0; k < 120 && w.count<o_rock_debris>() > 0; ++k) game.run_frame(InputFrame{});
    miner->mining_timer = G.mining_time;
}

// Plays one cycle: run_untimed for the frames before the breaker cuts, run_timed for
// every frame from its first cut to the explosion (the last one given true).
template <class Untimed, class Timed>
void play_cycle(Game& game, CycleTotals& t, Untimed&& run_untimed, Timed&& run_timed) {
    World& w = game.world();
    const Globals& G = game.g();
    const auto* miner = w.first_instance<o_Hero_Miner>();
    const double tap_x = G.ScreenW * 0.9, tap_y = G.ScreenH * 0.7;
    InputFrame breaker;  // X asks for the breaker; the finger goes down to the right
    breaker.keys = {Key::X};
    breaker.x = static_cast<float>(tap_x);
    breaker.y = static_cast<float>(tap_y);
    breaker.pressed = breaker.held = true;
    run_untimed(breaker);
    InputFrame tap = breaker;  // ...and lifts where it went down: a tap, the breaker's side
    tap.keys.clear();
    tap.pressed = tap.held = false;
    tap.released = true;
    run_untimed(tap);
    const auto blocks_before = w.count<o_asteroid_part>();
    InputFrame none;
    none.x = tap.x;
    none.y = tap.y;
    // The breaker starts, carves and stops; the explosive goes off on the block it left.
    bool exploded = false;
    for (int k = 0; k < 60 && !exploded; ++k) {
        InputFrame in = none;
        if (miner->state == Drilling) in.keys = {Key::Z};
        exploded = miner->state == Drilling;
        run_timed(in, exploded);
        const auto chips = static_cast<double>(w.count<o_rock_debris>());
        t.frames += 1;
        t.chips += chips;
        t.chips_max = std::max(t.chips_max, chips);
        t.instances += static_cast<double>(w.instance_count());
    }
    t.blocks_broken += static_cast<double>(blocks_before - w.count<o_asteroid_part>());
    t.cycles += 1;
}

void report_cycles(benchmark::State& state, const CycleTotals& t, std::vector<double>& ms,
                   std::vector<double>& explosion_ms) {
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["median_ms"] = median(ms);
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["explosion_median_ms"] = median(explosion_ms);
    state.counters["explosion_max_ms"] = explosion_ms.empty() ? 0 : explosion_ms.back();
    const double cycles = std::max(t.cycles, 1.0), frames = std::max(t.frames, 1.0);
    state.counters["frames_per_cycle"] = t.frames / cycles;
    state.counters["blocks_broken_per_cycle"] = t.blocks_broken / cycles;
    state.counters["chips_mean"] = t.chips / frames;
    state.counters["chips_max"] = t.chips_max;
    state.counters["instances_mean"] = t.instances / frames;
}

void BM_MiningPowerupsRecording(benchmark::State& state) {
    Bench b;
    CycleTotals t;
    std::vector<double> ms, explosion_ms;
    double draw_calls = 0;
    for (auto _ : state) {
        set_up_cycle(b.game, [&] { b.start_run(); });
        double cycle_s = 0;
        std::size_t timed = 0;
        play_cycle(
            b.game, t, [&](const InputFrame& in) { b.game.run_frame(in); },
            [&](const InputFrame& in, bool explosion) {
                b.renderer.begin_frame();
                const auto t0 = std::chrono::steady_clock::now();
                b.game.run_frame(in);
                const auto t1 = std::chrono::steady_clock::now();
                const double s = std::chrono::duration<double>(t1 - t0).count();
                cycle_s += s;
                ++timed;
                ms.push_back(s * 1000);
                if (explosion) explosion_ms.push_back(s * 1000);
                draw_calls += static_cast<double>(b.renderer.calls.size());
            });
        state.SetIterationTime(cycle_s / static_cast<double>(std::max<std::size_t>(timed, 1)));
    }
    const auto frames = std::max(t.frames, 1.0);
    report_cycles(state, t, ms, explosion_ms);
    state.counters["draw_calls_mean"] = draw_calls / frames;
}
BENCHMARK(BM_MiningPowerupsRecording)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

void BM_MiningPowerupsWindow(benchmark::State& state) {
    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    std::unique_ptr<Host> host = bench::open_window(state, assets, "mining_bench");
    if (!host) return;
    const auto save = std::filesystem::temp_directory_path() / "zorvane-bench-mining-window";
    std::filesystem::remove_all(save);
    Storage storage(save);
    {
        Game game(bench::window_services(*host, assets, storage), GameOptions{1, false});
        game.boot();
        for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
        const auto start_run = [&] {
            game.g().Gamestate = Idle;
            scr_Gamestate(game, MiningRun);
        };
        start_run();
        game.run_frame(InputFrame{});
        bench::WindowFloor floor(host->renderer(), assets, game.world().background.sprite);
        CycleTotals t;
        std::vector<double> explosion_ms;
        for (auto _ : state) {
            set_up_cycle(game, start_run);
            double cycle_s = 0;
            std::size_t timed = 0;
            play_cycle(
                game, t, [&](const InputFrame& in) { game.run_frame(in); },
                [&](const InputFrame& in, bool explosion) {
                    const double s = floor.measure([&] { game.run_frame(in); });
                    cycle_s += s;
                    ++timed;
                    if (explosion) explosion_ms.push_back(s * 1000);
                });
            state.SetIterationTime(cycle_s / static_cast<double>(std::max<std::size_t>(timed, 1)));
        }
        floor.report(state);
        report_cycles(state, t, floor.ms, explosion_ms);
        game.world().clear();
    }
    host.reset();
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_MiningPowerupsWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace
