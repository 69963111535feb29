// A whole test fight played headless as a replay runs it without screenshots: the
// threat-0 fight of tests/replays/fight_threat0.txt (play started from the main menu,
// the test-fight key, a finger sweeping the ship to and fro, lifting to fire the
// secondary, the shield tapped once) on the off-screen host that rasterises nothing,
// from boot to the won fight. Reports frames per second over the whole run and the
// median and p99 frame, the waves fought, and whether each run ended in the state the
// replay's hash records.
//
//   ./fight_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dump_state.hpp"
#include "app/script_file.hpp"
#include "app/touch_script.hpp"
#include "core/game.hpp"
#include "platform/host.hpp"
#include "platform/storage.hpp"
#include "window_floor.hpp"

namespace {

using namespace zv;

// The script's own header lines: "# seed: N" and "# frames: N".
std::uint64_t header_value(const std::string& text, const std::string& key, std::uint64_t fallback) {
    const auto at = text.find("# " + key + ": ");
    if (at == std::string::npos) return fallback;
    return std::stoull(text.substr(at + key.size() + 4));
}

void BM_HeadlessFight(benchmark::State& state) {
    const std::filesystem::path script_path = std::filesystem::path(ZV_BENCH_REPLAY_DIR) / "fight_threat0.txt";
    const ScriptFile file = read_script_file(script_path);
    if (!file.error.empty()) {
        state.SkipWithError((script_path.string() + ": " + file.error).c_str());
        return;
    }
    if (const std::string error = check_touch_script(file.text); !error.empty()) {
        state.SkipWithError((script_path.string() + ": " + error).c_str());
        return;
    }
    const std::uint64_t seed = header_value(file.text, "seed", 1), frames = header_value(file.text, "frames", 600);
    std::string want_hash;
    if (const ScriptFile h = read_script_file(std::filesystem::path(script_path).replace_extension(".hash"));
        h.error.empty())
        want_hash = h.text.substr(0, h.text.find_first_of("\r\n"));

    AssetCatalog assets = load_asset_catalog(ZV_BENCH_ASSET_DIR);
    HostConfig c;
    c.headless = true;
    c.draw = false;  // as a replay without screenshots runs
    std::unique_ptr<Host> host = make_sdl_host(c, assets);
    const auto save = std::filesystem::temp_directory_path() / ("zorvane-bench-fight-" + std::to_string(::getpid()));

    using clock = std::chrono::steady_clock;
    std::vector<double> frame_ms;
    double run_s = 0, ran = 0;
    int waves = 0, wavelimit = 0;
    bool replayed = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(save);
        auto storage = std::make_unique<Storage>(save);
        TouchScriptPlayer script(file.text);
        state.ResumeTiming();
        const auto t0 = clock::now();
        // As a headless run: the dev tools on, as the replay's flags ask.
        Game game(bench::window_services(*host, assets, *storage), GameOptions{seed, true});
        game.boot();
        std::uint64_t f = 0;
        for (; f < frames; ++f) {
            InputFrame in = host->poll();
            script.apply(f, in);
            if (in.quit) break;
            const auto a = clock::now();
            game.run_frame(in);
            frame_ms.push_back(std::chrono::duration<double, std::milli>(clock::now() - a).count());
            waves = std::max(waves, game.g().enemy_wave);
            wavelimit = std::max(wavelimit, game.g().wavelimit);
            if (game.world().end_requested() || game.world().restart_requested()) break;
        }
        run_s += std::chrono::duration<double>(clock::now() - t0).count();
        ran += static_cast<double>(f);
        state.PauseTiming();
        replayed = replayed && dump_state(game)["hash"] == want_hash;
        game.world().clear();
        storage.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(save);
    std::sort(frame_ms.begin(), frame_ms.end());
    if (!frame_ms.empty()) {
        state.counters["fps"] = ran / run_s;
        state.counters["frames"] = ran / static_cast<double>(state.iterations());
        state.counters["median_ms"] = frame_ms[frame_ms.size() / 2];
        state.counters["p99_ms"] = frame_ms[std::min(frame_ms.size() - 1, frame_ms.size() * 99 / 100)];
        state.counters["waves"] = waves;
        state.counters["wavelimit"] = wavelimit;
        // 1 when every run ended in the state the replay records: the fight the test plays.
        state.counters["replay_hash_ok"] = replayed ? 1 : 0;
    }
}
BENCHMARK(BM_HeadlessFight)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
