// Planets: shaded spheres with noise bands and a thin atmosphere rim, six palettes.
#include <algorithm>
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"
#include "prng.hpp"

namespace assetgen {
namespace {

constexpr int kSize = 300;
constexpr float kRadius = 126.0f;

struct V3 {
    float x, y, z;
};
float dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

enum class Kind { Lava, Ice, GasGiant, Rocky, Ocean, Toxic };

// Emission is added after lighting, so it shows on the night side too; specular scales the
// highlight and stays 0 for matte ground.
struct Surface {
    RGBA albedo;
    RGBA emission{0, 0, 0, 0};
    float specular = 0;
};

struct PlanetLook {
    Kind kind;
    std::uint32_t seed;
    RGBA atmosphere;
    float atmo_strength;
    float tilt;
};

// Two blends that meet at b when t is 0.5: t = 0.25 gives the midpoint of a and b.
RGBA ramp3(RGBA a, RGBA b, RGBA c, float t) {
    return t < 0.5f ? mix(a, b, t * 2.0f) : mix(b, c, (t - 0.5f) * 2.0f);
}

// p is a point on the unit sphere, already tilted, with |p.y| = 1 at the poles. Sampling the noise
// in three dimensions avoids the seam and pinched poles of a flat map.
Surface surface(const PlanetLook& look, V3 p, const Noise& n1, const Noise& n2) {
    switch (look.kind) {
        case Kind::Lava: {
            float crust = n1.fbm(p.x * 2.2f, p.y * 2.2f, p.z * 2.2f, 5) * 0.5f + 0.5f;
            float cracks = n2.ridged(p.x * 2.6f, p.y * 2.6f, p.z * 2.6f, 4);
            float hot = smoothstep(0.62f, 0.9f, cracks);
            Surface s{ramp3(rgb(28, 16, 16), rgb(62, 32, 26), rgb(96, 52, 36), crust)};
            // At hot = 0.5 the colour is only a quarter of the way to yellow and its strength is
            // 0.6, so yellow is kept for the hottest cracks.
            s.emission = scaled(mix(rgb(255, 70, 10), rgb(255, 210, 90), hot * hot), hot * 1.2f);
            return s;
        }
        case Kind::Ice: {
            float n = n1.fbm(p.x * 2.0f, p.y * 2.0f, p.z * 2.0f, 5) * 0.5f + 0.5f;
            float cracks = n2.ridged(p.x * 3.0f, p.y * 3.0f, p.z * 3.0f, 3);
            RGBA base = ramp3(rgb(150, 190, 225), rgb(205, 228, 245), rgb(245, 250, 255), n);
            base = mix(base, rgb(80, 150, 210), smoothstep(0.7f, 0.95f, cracks) * 0.7f);
            float pole = smoothstep(0.72f, 0.9f, std::fabs(p.y));
            return {mix(base, rgb(250, 252, 255), pole), {0, 0, 0, 0}, 0.35f};
        }
        case Kind::GasGiant: {
            float turb = n1.fbm(p.x * 2.5f, p.y * 2.5f, p.z * 2.5f, 4);
            float v = p.y * 7.0f + turb * 1.4f;
            // Multiplying two waves of different frequency makes the bands uneven, while the
            // result stays within 0 to 1.
            float band = 0.5f + 0.5f * std::sin(v) * std::cos(v * 0.43f + 1.0f);
            RGBA c = ramp3(rgb(150, 90, 56), rgb(214, 168, 118), rgb(246, 228, 196), band);
            // One great storm.
            float sx = p.x - 0.35f, sy = (p.y - 0.28f) * 1.8f;
            float storm = std::exp(-(sx * sx + sy * sy) * 40.0f) * (p.z > 0 ? 1.0f : 0.0f);
            c = mix(c, rgb(200, 90, 60), storm * 0.8f);
            return {c};
        }
        case Kind::Rocky: {
            float n = n1.fbm(p.x * 2.4f, p.y * 2.4f, p.z * 2.4f, 6) * 0.5f + 0.5f;
            float pits = n2.ridged(p.x * 4.0f, p.y * 4.0f, p.z * 4.0f, 3);
            RGBA c = ramp3(rgb(78, 66, 58), rgb(140, 118, 96), rgb(186, 164, 140), n);
            c = scaled(c, 0.8f + 0.35f * pits);
            return {c};
        }
        case Kind::Ocean: {
            float land = n1.fbm(p.x * 1.8f, p.y * 1.8f, p.z * 1.8f, 6);
            float clouds = n2.fbm(p.x * 3.0f + 4.0f, p.y * 6.0f, p.z * 3.0f, 5);
            Surface s;
            // 0.08 is the shoreline: the land ramp starts and the sea ramp ends on this value, so
            // moving the coast means changing all three uses.
            if (land > 0.08f) {
                float h = smoothstep(0.08f, 0.5f, land);
                s.albedo = ramp3(rgb(60, 120, 60), rgb(110, 130, 70), rgb(150, 130, 100), h);
            } else {
                s.albedo = mix(rgb(14, 40, 110), rgb(30, 90, 170), smoothstep(-0.3f, 0.08f, land));
                s.specular = 0.6f;
            }
            float cl = smoothstep(0.05f, 0.45f, clouds);
            s.albedo = mix(s.albedo, rgb(250, 252, 255), cl * 0.85f);
            s.specular *= 1.0f - cl;
            float pole = smoothstep(0.8f, 0.92f, std::fabs(p.y));
            s.albedo = mix(s.albedo, rgb(240, 245, 255), pole);
            return s;
        }
        case Kind::Toxic: {
            float turb = n1.fbm(p.x * 3.0f, p.y * 3.0f, p.z * 3.0f, 5);
            float v = p.y * 5.0f + turb * 2.2f;
            float band = 0.5f + 0.5f * std::sin(v);
            RGBA c = ramp3(rgb(70, 100, 20), rgb(150, 190, 40), rgb(220, 230, 110), band);
            float haze = n2.fbm(p.x * 5.0f, p.y * 5.0f, p.z * 5.0f, 3) * 0.5f + 0.5f;
            return {mix(c, rgb(200, 220, 150), haze * 0.25f)};
        }
    }
    return {};
}

Canvas planet(const PlanetLook& look) {
    Canvas c(kSize, kSize);
    Noise n1(look.seed), n2(look.seed * 7 + 3);
    const V3 light{-0.62f, -0.48f, 0.62f};
    const float ll = std::sqrt(dot(light, light));
    const V3 L{light.x / ll, light.y / ll, light.z / ll};
    const float ct = std::cos(look.tilt), st = std::sin(look.tilt);
    const float atmo_width = 0.09f;
    c.shade([&](float x, float y) -> RGBA {
        float dx = (x - kSize / 2.0f) / kRadius, dy = (y - kSize / 2.0f) / kRadius;
        float r = std::sqrt(dx * dx + dy * dy);
        // Light from the upper left also brightens that side of the halo.
        float lit2d = r > 0 ? std::clamp((dx * L.x + dy * L.y) / r * 0.8f + 0.45f, 0.1f, 1.0f) : 1.0f;
        RGBA halo{look.atmosphere.r, look.atmosphere.g, look.atmosphere.b, 0};
        if (r >= 1.0f) {
            float u = (r - 1.0f) / atmo_width;
            if (u >= 1.0f) return {0, 0, 0, 0};
            halo.a = (1.0f - u) * (1.0f - u) * look.atmo_strength * lit2d;
        }
        float cover = std::clamp((1.0f - r) * kRadius + 0.5f, 0.0f, 1.0f);
        if (cover <= 0.0f) return halo;
        float rr = std::min(r, 0.9999f);
        V3 n{dx, dy, std::sqrt(1.0f - rr * rr)};
        // Texture coordinates spin with the planet's axial tilt.
        V3 p{n.x * ct - n.y * st, n.x * st + n.y * ct, n.z};
        Surface s = surface(look, p, n1, n2);
        float diffuse = dot(n, L);
        float shade = 0.04f + 1.05f * smoothstep(-0.12f, 0.75f, diffuse);
        V3 h{L.x, L.y, L.z + 1.0f};
        float hl = std::sqrt(dot(h, h));
        float spec = s.specular * std::pow(std::max(0.0f, dot(n, {h.x / hl, h.y / hl, h.z / hl})), 40.0f);
        float fres =
            std::pow(1.0f - n.z, 2.5f) * look.atmo_strength * (0.25f + 0.75f * smoothstep(-0.3f, 0.6f, diffuse));
        RGBA col{s.albedo.r * shade + s.emission.r + spec + look.atmosphere.r * fres,
                 s.albedo.g * shade + s.emission.g + spec + look.atmosphere.g * fres,
                 s.albedo.b * shade + s.emission.b + spec + look.atmosphere.b * fres, 1.0f};
        col = {std::min(col.r, 1.0f), std::min(col.g, 1.0f), std::min(col.b, 1.0f), 1.0f};
        // Antialiased limb over the halo.
        float a = cover + halo.a * (1.0f - cover);
        RGBA out = mix(halo, col, a > 0 ? cover / a : 0.0f);
        out.a = a;
        return out;
    });
    return c;
}

}  // namespace

// The order of looks is the frame order in the s_planet strip, so reordering the table changes
// which planet a frame number shows.
Manifest make_planets(const AssetWriter& out) {
    const PlanetLook looks[] = {
        {Kind::Lava, 0x1A5AU, rgb(255, 110, 50), 0.6f, 0.3f},
        {Kind::Ice, 0x1CE0U, rgb(160, 220, 255), 0.8f, -0.2f},
        {Kind::GasGiant, 0x6A5EU, rgb(255, 210, 160), 0.6f, 0.25f},
        {Kind::Rocky, 0x50C4U, rgb(200, 190, 180), 0.35f, 0.0f},
        {Kind::Ocean, 0x0CEAU, rgb(110, 180, 255), 0.9f, -0.35f},
        {Kind::Toxic, 0x70C1U, rgb(190, 255, 110), 0.8f, 0.15f},
    };
    std::vector<Canvas> frames;
    for (const auto& l : looks) frames.push_back(planet(l));
    Manifest m;
    m.sprites.push_back(out.sprite({"s_planet", kSize / 2.0, kSize / 2.0, false}, frames));
    return m;
}

}  // namespace assetgen
