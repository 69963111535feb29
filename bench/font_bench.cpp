// What storing the fonts deflated costs when a face opens: reading the largest (the CJK
// fallback, 0.69 MB deflated, 1.32 MB inflated) and inflating it, beside reading the same
// bytes stored as they are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/assets.hpp"

namespace {

const std::filesystem::path kDeflated = std::filesystem::path(ZV_BENCH_ASSET_DIR) / "fonts/DroidSansFallback.ttf.z";

void BM_ReadDeflatedCjkFont(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zv::read_font_file(kDeflated));
}
BENCHMARK(BM_ReadDeflatedCjkFont)->Unit(benchmark::kMillisecond);

void BM_ReadCjkFontStoredAsItIs(benchmark::State& state) {
    const auto plain = std::filesystem::temp_directory_path() / "zv_font_bench.ttf";
    {
        const std::vector<char> bytes = zv::read_font_file(kDeflated);
        std::ofstream(plain, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    for (auto _ : state) benchmark::DoNotOptimize(zv::read_font_file(plain));
    std::filesystem::remove(plain);
}
BENCHMARK(BM_ReadCjkFontStoredAsItIs)->Unit(benchmark::kMillisecond);

}  // namespace
