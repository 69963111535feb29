// Mining frames against the recording renderer: a run played with no input, where
// the miner binds, drills, climbs out and the next rock comes; and the rebuild of an
// asteroid (30 blocks and the autotiled rock) on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "mining/o_asteroid.hpp"
#include "platform/audio_device.hpp"
#include "platform/recording_renderer.hpp"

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

}  // namespace
