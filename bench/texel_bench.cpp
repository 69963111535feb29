// Putting a sprite stored small back together on loading: the largest strip the game
// stretches (the major explosion, 18 frames of 400x400 from 200x200) and the starlight
// added over a backdrop (1080x1920).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/texel_stretch.hpp"

namespace {

std::vector<std::uint8_t> pattern(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 2654435761U >> 24);
    return px;
}

void BM_StretchExplosionStrip(benchmark::State& state) {
    const int w = 3600, h = 200;
    const std::vector<std::uint8_t> small = pattern(w, h);
    std::vector<std::uint8_t> full(small.size() * 4);
    for (auto _ : state) {
        zv::stretch_frames(small.data(), w, h, std::size_t{w} * 4, 18, 2, full.data(), std::size_t{w} * 8);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchExplosionStrip)->Unit(benchmark::kMillisecond);

void BM_AddStarlightToBackdrop(benchmark::State& state) {
    const int w = 1080, h = 1920;
    std::vector<std::uint8_t> back = pattern(w, h), light(back.size(), 0);
    for (std::size_t i = 0; i < light.size(); i += 4 * 97) light[i + 3] = 200;  // a point of light here and there
    for (auto _ : state) {
        zv::add_light(back.data(), std::size_t{w} * 4, light.data(), std::size_t{w} * 4, w, h);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AddStarlightToBackdrop)->Unit(benchmark::kMillisecond);

}  // namespace
