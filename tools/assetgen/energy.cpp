// The glow of energy gathering around the hero before a jump: a hot white core in
// a pale blue corona whose wisps swirl round it, as a looping frame sequence.
#include <algorithm>
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"

namespace assetgen {
namespace {

constexpr int kSize = 192;
constexpr int kFrames = 16;

Canvas energy_frame(int k, const Noise& wisps, const Noise& pulse) {
    const float c = kSize / 2.0f;
    const float t = static_cast<float>(k) / kFrames;  // 0..1, loops
    const float phase = t * 2.0f * static_cast<float>(kPi);
    Canvas canvas(kSize, kSize);
    canvas.shade([&](float x, float y) -> RGBA {
        const float dx = x - c, dy = y - c;
        const float r = std::sqrt(dx * dx + dy * dy) / c;  // 0 centre, 1 edge
        if (r >= 1.0f) return {0, 0, 0, 0};
        const float a = std::atan2(dy, dx);
        // Polar noise on a circle in the third axis, so the last frame meets the first.
        const float swirl = a * 3.0f + r * 5.0f - phase;
        const float n = wisps.fbm(std::cos(swirl) * 1.6f, std::sin(swirl) * 1.6f + r * 2.5f,
                                  std::cos(phase) * 0.8f + std::sin(phase) * 0.8f, 3) *
                            0.5f +
                        0.5f;
        const float beat = 0.85f + 0.15f * pulse.at(std::cos(phase) * 1.3f, std::sin(phase) * 1.3f);
        const float core = std::exp(-r * r * 38.0f) * beat;
        const float corona = std::exp(-r * r * 6.0f) * (0.35f + 0.65f * smoothstep(0.35f, 0.8f, n));
        const float edge = 1.0f - smoothstep(0.7f, 1.0f, r);
        const float light = std::clamp(core + corona * 0.75f * edge, 0.0f, 1.0f);
        // White at the heart, pale cyan in the middle, a deeper blue where it thins.
        RGBA col = mix(rgb(70, 140, 255), rgb(150, 235, 255), smoothstep(0.1f, 0.6f, light));
        col = mix(col, rgb(255, 255, 255), smoothstep(0.55f, 0.95f, light));
        col.a = std::clamp(light * 1.15f, 0.0f, 1.0f);
        return col;
    });
    return canvas;
}

}  // namespace

Manifest make_energy(const AssetWriter& out) {
    const Noise wisps(0xE9E1U), pulse(0x5EEDU);
    std::vector<Canvas> frames;
    for (int k = 0; k < kFrames; ++k) frames.push_back(energy_frame(k, wisps, pulse));
    Manifest m;
    m.sprites.push_back(out.sprite({"s_effect_energy0", kSize / 2.0, kSize / 2.0, false}, frames));
    return m;
}

}  // namespace assetgen
