// Background rocks and the far asteroid: lumpy silhouettes shaded as bumpy domes,
// with a light rim on the lit edge and a dark one on the other.
#include <algorithm>
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"
#include "prng.hpp"

namespace assetgen {
namespace {

struct RockLook {
    std::uint32_t seed;
    float radius;  // mean radius in px
    float squash;  // vertical stretch of the outline
    RGBA light_tone, dark_tone;
    float contrast;  // far rocks are flatter
};

struct Crater {
    float x, y, r;  // in units of the radius
};

class Rock {
public:
    explicit Rock(const RockLook& look) : look_(look), bumps_(look.seed), tone_(look.seed * 5 + 1) {
        Prng rng(look.seed);
        for (int k = 0; k < 5; ++k) {
            amp_[k] = static_cast<float>(rng.range(0.02, 0.11) / (1.0 + k * 0.45));
            phase_[k] = static_cast<float>(rng.range(0, 2 * kPi));
        }
        int n = 1 + rng.below(3);
        for (int i = 0; i < n; ++i)
            craters_.push_back({static_cast<float>(rng.range(-0.55, 0.55)), static_cast<float>(rng.range(-0.55, 0.55)),
                                static_cast<float>(rng.range(0.08, 0.2))});
    }

    // Outline radius at an angle, in units of the mean radius.
    float edge(float angle) const {
        float r = 1.0f;
        for (int k = 0; k < 5; ++k) r += amp_[k] * std::sin(static_cast<float>(k + 2) * angle + phase_[k]);
        return r;
    }

    // Height of the surface at (u, v) in units of the radius; <0 outside.
    float height(float u, float v) const {
        float d = std::sqrt(u * u + v * v);
        float e = edge(std::atan2(v, u));
        float q = d / e;
        if (q >= 1.0f) return -1.0f;
        float h = std::sqrt(1.0f - q * q);
        h += 0.12f * bumps_.fbm(u * 2.5f, v * 2.5f, 4);
        for (const auto& c : craters_) {
            float cd = std::hypot(u - c.x, v - c.y) / c.r;
            if (cd < 2.0f)
                h += -0.09f * std::exp(-cd * cd * 2.5f) +
                     0.035f * std::exp(-(cd - 1.0f) * (cd - 1.0f) * 10.0f);  // bowl, soft rim
        }
        return h;
    }

    RGBA shade(float u, float v, float px_per_unit) const {
        float d = std::sqrt(u * u + v * v);
        float e = edge(std::atan2(v, u));
        float cover = std::clamp((e - d) * px_per_unit + 0.5f, 0.0f, 1.0f);
        if (cover <= 0.0f) return {0, 0, 0, 0};
        const float eps = 1.5f / px_per_unit;
        float uu = std::min(u, e * 0.999f);
        float h = std::max(0.0f, height(uu, v));
        float hx = std::max(0.0f, height(u + eps, v)) - std::max(0.0f, height(u - eps, v));
        float hy = std::max(0.0f, height(u, v + eps)) - std::max(0.0f, height(u, v - eps));
        float nx = -hx / (2 * eps), ny = -hy / (2 * eps), nz = 1.0f;
        float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        nx /= nl, ny /= nl, nz /= nl;
        const float lx = -0.58f, ly = -0.5f, lz = 0.64f;
        float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        float t = tone_.fbm(u * 1.8f, v * 1.8f, 3) * 0.5f + 0.5f;
        RGBA base = mix(look_.dark_tone, look_.light_tone, smoothstep(0.25f, 0.75f, t));
        float k = 0.18f + look_.contrast * diffuse;
        RGBA col = scaled(base, k);
        // Bevel: lit rim towards the light, darker rim on the far edge.
        float rim = smoothstep(0.35f, 0.0f, h);
        float toward = (u * lx + v * ly) / std::max(d, 1e-4f);
        col = mix(col, rgb(235, 225, 210), rim * std::max(0.0f, toward) * 0.55f);
        col = scaled(col, 1.0f - rim * std::max(0.0f, -toward) * 0.5f);
        col.a = cover;
        return col;
    }

private:
    RockLook look_;
    Noise bumps_, tone_;
    float amp_[5]{}, phase_[5]{};
    std::vector<Crater> craters_;
};

Canvas draw_rock(const RockLook& look, int size) {
    Rock rock(look);
    Canvas c(size, size);
    const float centre = static_cast<float>(size) / 2.0f;
    c.shade([&](float x, float y) {
        float u = (x - centre) / look.radius;
        float v = (y - centre) / (look.radius * look.squash);
        return rock.shade(u, v, look.radius);
    });
    // Dark outline so the silhouette holds against bright nebula.
    Canvas halo = glow_of(c, rgb(10, 8, 8), 1, 0.8f);
    draw_under(c, halo);
    return c;
}

}  // namespace

Manifest make_rocks(const AssetWriter& out) {
    const RGBA light = rgb(150, 132, 112), dark = rgb(84, 80, 80);
    const RockLook rocks[] = {
        {0x20C1U, 60, 0.85f, light, dark, 1.05f},
        {0x20C2U, 84, 0.8f, rgb(138, 122, 106), rgb(70, 66, 66), 1.0f},
        {0x20C3U, 78, 1.0f, rgb(160, 140, 118), dark, 1.05f},
        {0x20C4U, 86, 0.7f, light, rgb(90, 78, 70), 1.0f},
        {0x20C5U, 70, 0.95f, rgb(128, 120, 112), rgb(74, 70, 72), 1.1f},
    };
    Manifest m;
    std::vector<Canvas> frames;
    for (const auto& r : rocks) frames.push_back(draw_rock(r, 232));
    m.sprites.push_back(out.sprite({"s_prop_rock", 116, 116, false}, frames));

    // Far away: smaller, bluish with distance, low contrast.
    std::vector<Canvas> far;
    far.push_back(draw_rock({0x20F0U, 36, 0.85f, rgb(92, 96, 110), rgb(52, 56, 68), 0.75f}, 88));
    m.sprites.push_back(out.sprite({"s_far_asteroid", 44, 44, false}, far));
    return m;
}

}  // namespace assetgen
