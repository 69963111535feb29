// Start-up to the first drawn frame, headless: the asset catalogue, the software
// renderer with every sprite loaded, a new game booted and one frame drawn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game.hpp"
#include "platform/host.hpp"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    const auto save = std::filesystem::temp_directory_path() / "zorvane-bench-startup";
    for (auto _ : state) {
        std::filesystem::remove_all(save);
        zv::AssetCatalog assets = zv::load_asset_catalog(ZV_BENCH_ASSET_DIR);
        zv::HostConfig hc;
        hc.headless = true;
        auto host = zv::make_sdl_host(hc, assets);
        zv::Storage storage(save);
        zv::GameServices s{&host->renderer(), &assets, &host->audio(), &storage, &host->device(), 540, 960};
        zv::Game game(s, zv::GameOptions{1, false});
        game.boot();
        game.run_frame(zv::InputFrame{});
        benchmark::DoNotOptimize(host->renderer().screen_w());
    }
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
