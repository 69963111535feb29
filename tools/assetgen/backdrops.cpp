// Deep-space backdrops, one per star system: a dark base, a two-hue nebula from
// warped fractal noise cut by dust lanes, a faint distant galaxy and several star
// layers. Kept dark so ships and white dust read on top.
#include <algorithm>
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"
#include "prng.hpp"

namespace assetgen {
namespace {

constexpr int kW = 1080, kH = 1920;

struct SystemLook {
    const char* name;
    std::uint32_t seed;
    RGBA base_top, base_bottom;
    RGBA hue_a, hue_b, glow;  // two nebula hues and the hot tint of its densest parts
    RGBA star_tint;
};

void nebula(Canvas& c, const SystemLook& look) {
    Noise warp_x(look.seed + 1), warp_y(look.seed + 2), cloud(look.seed + 3), hue(look.seed + 4), dust(look.seed + 5),
        wisps(look.seed + 6);
    const float s = 1.0f / 620.0f;  // base feature size
    auto colour_at = [&](float fx, float fy) {
        float px = fx * s, py = fy * s;
        // Domain warp: swirls instead of plain blobs.
        float wx = warp_x.fbm(px, py, 3), wy = warp_y.fbm(px + 5.2f, py + 1.3f, 3);
        float qx = px + 0.8f * wx, qy = py + 0.8f * wy;
        float n = cloud.fbm(qx * 1.3f, qy * 1.3f, 6, 0.55f);
        // A broad, faint veil gives the picture a brighter region and a darker one.
        float veil = smoothstep(-0.3f, 0.7f, warp_y.fbm(px * 0.5f + 9.0f, py * 0.5f, 2)) * 0.09f;
        float density = std::pow(smoothstep(-0.15f, 0.75f, n), 1.6f);
        float lanes = smoothstep(0.05f, 0.5f, dust.fbm(qx * 3.0f, qy * 3.0f, 4));
        density *= 1.0f - 0.75f * lanes;
        float h = smoothstep(-0.25f, 0.45f, hue.fbm(px * 1.3f + 3.0f, py * 1.3f, 3));
        RGBA neb = mix(look.hue_a, look.hue_b, h);
        // Fine filaments of the other hue along the cloud edges.
        float wisp = std::pow(std::max(0.0f, 1.0f - std::fabs(wisps.fbm(qx * 4.0f, qy * 4.0f, 4)) * 3.0f), 3.0f);
        float edge = density * (1.0f - density) * 4.0f;
        RGBA col = mix(look.base_top, look.base_bottom, fy / kH);
        float k = density * 0.42f, hot = density * density * 0.22f;
        RGBA other = mix(look.hue_b, look.hue_a, h);
        float kw = wisp * edge * 0.16f;
        col.r += look.hue_a.r * veil + neb.r * k + look.glow.r * hot + other.r * kw;
        col.g += look.hue_a.g * veil + neb.g * k + look.glow.g * hot + other.g * kw;
        col.b += look.hue_a.b * veil + neb.b * k + look.glow.b * hot + other.b * kw;
        return col;
    };
    // The cloud is soft: evaluate it on a half-resolution grid and interpolate.
    constexpr int kStep = 2, gw = kW / kStep + 1, gh = kH / kStep + 1;
    std::vector<RGBA> grid(static_cast<std::size_t>(gw) * gh);
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i)
            grid[static_cast<std::size_t>(j) * gw + static_cast<std::size_t>(i)] =
                colour_at(static_cast<float>(i * kStep), static_cast<float>(j * kStep));
    c.begin_pixels();
    for (int y = 0; y < kH; ++y) {
        int j = y / kStep;
        float v = static_cast<float>(y % kStep) / kStep;
        for (int x = 0; x < kW; ++x) {
            int i = x / kStep;
            float u = static_cast<float>(x % kStep) / kStep;
            auto g = [&](int di, int dj) {
                return grid[static_cast<std::size_t>(j + dj) * gw + static_cast<std::size_t>(i + di)];
            };
            RGBA col = mix(mix(g(0, 0), g(1, 0), u), mix(g(0, 1), g(1, 1), u), v);
            // Dither against banding in the dark gradients.
            float d = (static_cast<float>(hash32(static_cast<std::uint32_t>(y * kW + x) ^ look.seed) & 255U) / 255.0f -
                       0.5f) /
                      255.0f;
            c.put(x, y, {col.r + d, col.g + d, col.b + d, 1});
        }
    }
    c.end_pixels();
}

void galaxy(cairo_t* cr, Prng& rng) {
    double gx = rng.range(180, 900), gy = rng.range(200, 1700);
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, rng.range(-0.8, 0.8));
    cairo_scale(cr, 1.0, 0.32);
    auto halo = radial_gradient(
        0, 0, 0, 70,
        {{0.0, rgb(255, 240, 220, 0.35f)}, {0.25, rgb(200, 190, 230, 0.12f)}, {1.0, rgb(120, 120, 180, 0.0f)}});
    cairo_set_source(cr, halo.get());
    cairo_paint(cr);
    // Two faint arms as offset arcs.
    for (int arm = 0; arm < 2; ++arm) {
        cairo_save(cr);
        cairo_rotate(cr, arm * kPi);
        cairo_new_path(cr);
        cairo_arc(cr, 8, 0, 38, -0.2, 2.4);
        set_color(cr, rgb(190, 190, 240, 0.06f));
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    auto core = radial_gradient(0, 0, 0, 10, {{0.0, rgb(255, 250, 235, 0.55f)}, {1.0, rgb(255, 230, 200, 0.0f)}});
    cairo_set_source(cr, core.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

RGBA star_color(Prng& rng, const SystemLook& look) {
    // Mostly white, some warm, some cool, some in the system's tint.
    double r = rng.uniform();
    if (r < 0.55) return rgb(255, 255, 255);
    if (r < 0.7) return rgb(255, 226, 190);
    if (r < 0.85) return rgb(200, 220, 255);
    return mix(rgb(255, 255, 255), look.star_tint, 0.6f);
}

void stars(cairo_t* cr, const SystemLook& look) {
    Prng rng(look.seed * 31 + 7);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Dust of faint points.
    for (int i = 0; i < 3200; ++i) {
        double x = rng.range(0, kW), y = rng.range(0, kH);
        RGBA c = star_color(rng, look);
        c.a = static_cast<float>(rng.range(0.08, 0.45));
        double r = rng.range(0.5, 0.9);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        set_color(cr, c);
        cairo_fill(cr);
    }
    // Small soft stars.
    for (int i = 0; i < 420; ++i) {
        double x = rng.range(0, kW), y = rng.range(0, kH);
        RGBA c = star_color(rng, look);
        double r = rng.range(1.0, 2.2);
        float a = static_cast<float>(rng.range(0.35, 0.85));
        auto g = radial_gradient(
            x, y, 0, r * 1.8, {{0.0, {c.r, c.g, c.b, a}}, {0.4, {c.r, c.g, c.b, a * 0.5f}}, {1.0, {c.r, c.g, c.b, 0}}});
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 1.8, 0, 2 * kPi);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    }
    // Bright stars with a glow; the brightest get a cross flare.
    for (int i = 0; i < 46; ++i) {
        double x = rng.range(20, kW - 20), y = rng.range(20, kH - 20);
        RGBA c = star_color(rng, look);
        double glow = rng.range(5, 12);
        auto g = radial_gradient(x, y, 0, glow,
                                 {{0.0, {1, 1, 1, 0.95f}},
                                  {0.15, {c.r, c.g, c.b, 0.6f}},
                                  {0.5, {c.r, c.g, c.b, 0.12f}},
                                  {1.0, {c.r, c.g, c.b, 0}}});
        cairo_new_path(cr);
        cairo_arc(cr, x, y, glow, 0, 2 * kPi);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
        if (i < 9) {
            double len = rng.range(14, 30);
            for (int axis = 0; axis < 2; ++axis) {
                double dx = axis == 0 ? len : 0, dy = axis == 0 ? 0 : len;
                auto ray =
                    linear_gradient(x - dx, y - dy, x + dx, y + dy,
                                    {{0.0, {c.r, c.g, c.b, 0}}, {0.5, {1, 1, 1, 0.7f}}, {1.0, {c.r, c.g, c.b, 0}}});
                cairo_new_path(cr);
                cairo_move_to(cr, x - dx, y - dy);
                cairo_line_to(cr, x + dx, y + dy);
                cairo_set_line_width(cr, 1.2);
                cairo_set_source(cr, ray.get());
                cairo_stroke(cr);
            }
        }
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

Manifest make_backdrop(const AssetWriter& out, int system) {
    static const SystemLook looks[2] = {
        // Inferno Syndicate: red and orange cloud with purple.
        {"s_bkg_0", 0xB0, rgb(10, 4, 16), rgb(18, 5, 12), rgb(220, 60, 30), rgb(120, 36, 150), rgb(255, 150, 60),
         rgb(255, 170, 120)},
        // Cryo Collective: cyan, blue and teal.
        {"s_bkg_1", 0xB1, rgb(3, 7, 18), rgb(3, 12, 20), rgb(30, 150, 200), rgb(40, 60, 190), rgb(120, 240, 230),
         rgb(150, 220, 255)},
    };
    const SystemLook& look = looks[system];
    Canvas c(kW, kH, true);
    nebula(c, look);
    Prng rng(look.seed * 977);
    galaxy(c.cr(), rng);
    // The cloud is soft enough for half its texels; the stars are not, so they are
    // added back from a layer of their own at full size.
    Canvas starlight(kW, kH);
    stars(starlight.cr(), look);
    Manifest m;
    m.sprites.push_back(out.sprite({look.name, 0, 0, false, 2}, one(std::move(c)), one(std::move(starlight))));
    return m;
}

}  // namespace assetgen
