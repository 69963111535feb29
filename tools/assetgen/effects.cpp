// Explosions (expanding, cooling fireballs with sparks and smoke) and the small
// white base images the particle system tints.
#include <algorithm>
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"
#include "prng.hpp"

namespace assetgen {
namespace {

// Black-body-ish ramp from smoke to white heat.
RGBA heat_color(float h) {
    struct Key {
        float h;
        RGBA c;
    };
    static const Key keys[] = {{0.0f, rgb(34, 26, 26)},   {0.18f, rgb(80, 34, 24)},   {0.32f, rgb(190, 50, 20)},
                               {0.5f, rgb(255, 120, 30)}, {0.68f, rgb(255, 200, 70)}, {0.85f, rgb(255, 245, 190)},
                               {1.0f, rgb(255, 255, 255)}};
    h = std::clamp(h, 0.0f, 1.0f);
    for (std::size_t i = 1; i < std::size(keys); ++i)
        if (h <= keys[i].h) return mix(keys[i - 1].c, keys[i].c, (h - keys[i - 1].h) / (keys[i].h - keys[i - 1].h));
    return keys[std::size(keys) - 1].c;
}

struct ExplosionStyle {
    const char* name;
    int size, frames;
    std::uint32_t seed;
    int sparks;
    float smoke;  // how much dark smoke is left behind as it cools
    float lobes;  // noise scale: more, smaller billows on bigger blasts
    bool shockwave;
};

struct Spark {
    double angle, speed, length, width;
};

Canvas explosion_frame(const ExplosionStyle& st, int k, const std::vector<Spark>& sparks) {
    const float S = static_cast<float>(st.size);
    const float t = static_cast<float>(k) / static_cast<float>(st.frames - 1);
    const float c = S / 2.0f;
    const float rmax = S * 0.36f;
    const float radius = rmax * (0.22f + 0.78f * (1.0f - std::pow(1.0f - t, 2.6f)));
    const float temperature = std::pow(1.0f - t, 1.15f);
    // Everything fades out over the last frames so the sequence ends nearly empty.
    const float life = 1.0f - smoothstep(0.55f, 1.0f, t) * 0.94f;
    Noise billows(st.seed), breakup(st.seed ^ 0xA5A5U), flicker(st.seed ^ 0x3C3CU);

    Canvas canvas(st.size, st.size);
    canvas.shade([&](float x, float y) -> RGBA {
        float dx = x - c, dy = y - c;
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist > radius * 1.5f) return {0, 0, 0, 0};  // beyond any billow
        float f = st.lobes / rmax;
        float n = billows.fbm(dx * f, dy * f, t * 1.8f, 4);
        float d = dist / radius - 0.4f * n;
        if (d >= 1.05f) return {0, 0, 0, 0};
        float density = smoothstep(1.05f, 0.75f, d);
        // The cloud tears open from the middle as it burns out.
        float b = breakup.fbm(dx * f * 1.7f, dy * f * 1.7f, t * 2.5f, 3) * 0.5f + 0.5f;
        float torn =
            std::clamp(1.0f - smoothstep(0.15f, 1.0f, t) * 1.25f + b * 0.9f - (1.0f - d) * t * 0.9f, 0.0f, 1.0f);
        density *= torn;
        float core = std::clamp(1.0f - d * d, 0.0f, 1.0f);
        // Billows that bulge out burn brighter, which gives the cloud its relief.
        float h = temperature * (0.35f + 0.85f * core) *
                  (0.75f + 0.3f * n + 0.35f * flicker.fbm(dx * f * 2.5f, dy * f * 2.5f, t * 3.0f, 2));
        // Thin, torn parts are the cooling ones: keep translucent areas red, not yellow.
        h = std::min(1.0f, h * 1.15f * (0.35f + 0.65f * torn));
        RGBA col = heat_color(h);
        // Cool parts turn to smoke, thinner than the fire.
        float smoke_part = std::clamp(1.0f - h * 2.8f, 0.0f, 1.0f);
        float a = density * (1.0f - smoke_part * (1.0f - st.smoke)) * life;
        return {col.r, col.g, col.b, std::clamp(a, 0.0f, 1.0f)};
    });

    cairo_t* cr = canvas.cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // First frames: a flash at the centre and a pressure ring running out.
    if (k <= 1) {
        auto g = radial_gradient(
            c, c, 0, rmax * (k == 0 ? 0.6 : 0.8),
            {{0.0, rgb(255, 255, 255, 1.0f)}, {0.35, rgb(255, 240, 200, 0.7f)}, {1.0, rgb(255, 180, 80, 0.0f)}});
        cairo_set_source(cr, g.get());
        cairo_paint(cr);
    }
    if (st.shockwave && k >= 1 && t < 0.45f) {
        float u = t / 0.45f;
        double r = rmax * (0.4 + 1.0 * u);
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        set_color(cr, rgb(255, 170, 90, 0.5f * (1.0f - u)));
        cairo_set_line_width(cr, (2.0 + 7.0 * (1.0 - u)) * S / 256.0);
        cairo_stroke(cr);
    }
    // Sparks: streaks flying straight out, slowing and dimming.
    for (const auto& s : sparks) {
        double travel = s.speed * (1.0 - std::pow(1.0 - t, 2.2)) * S * 0.5;
        double len = s.length * S * (1.0 - t * 0.6);
        double r1 = std::max(0.0, travel - len), r2 = travel;
        if (r2 > S * 0.49) continue;
        double ca = std::cos(s.angle), sa = std::sin(s.angle);
        float bright = std::min(1.0f, 1.4f * (1.0f - t) * (1.0f - t));
        if (bright < 0.02f) continue;
        auto g = linear_gradient(c + ca * r1, c + sa * r1, c + ca * r2, c + sa * r2,
                                 {{0.0, rgb(255, 120, 30, 0.0f)}, {1.0, rgb(255, 240, 180, bright)}});
        cairo_new_path(cr);
        cairo_move_to(cr, c + ca * r1, c + sa * r1);
        cairo_line_to(cr, c + ca * r2, c + sa * r2);
        cairo_set_line_width(cr, s.width * (1.0 - t * 0.5));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source(cr, g.get());
        cairo_stroke(cr);
    }
    return canvas;
}

SpriteEntry explosion(const AssetWriter& out, const ExplosionStyle& st) {
    Prng rng(st.seed);
    std::vector<Spark> sparks;
    for (int i = 0; i < st.sparks; ++i)
        sparks.push_back({rng.range(0, 2 * kPi), rng.range(0.55, 0.97), rng.range(0.06, 0.14),
                          rng.range(1.5, 3.2) * st.size / 256.0});
    std::vector<Canvas> frames;
    for (int k = 0; k < st.frames; ++k) frames.push_back(explosion_frame(st, k, sparks));
    // The large ones are all soft glow: half their texels are invisible.
    return out.sprite({st.name, st.size / 2.0, st.size / 2.0, false, st.size >= 256 ? 2 : 1}, frames);
}

Canvas sized(int w, int h) {
    return Canvas(w, h);
}

}  // namespace

Manifest make_explosion(const AssetWriter& out, int which) {
    static const ExplosionStyle styles[] = {
        {"s_explosion_1", 256, 14, 0xE1U, 22, 0.55f, 2.2f, true},
        {"s_explosion_minor", 160, 10, 0xE2U, 12, 0.45f, 1.8f, false},
        {"s_explosion_medium", 256, 14, 0xE3U, 20, 0.6f, 2.4f, true},
        {"s_explosion_major", 400, 18, 0xE4U, 34, 0.7f, 3.0f, true},
    };
    Manifest m;
    m.sprites.push_back(explosion(out, styles[which]));
    return m;
}

Manifest make_particles(const AssetWriter& out) {
    Manifest m;
    auto one = [&](const char* name, Canvas c, double xo, double yo) {
        std::vector<Canvas> v;
        v.push_back(std::move(c));
        m.sprites.push_back(out.sprite({name, xo, yo, false}, v));
    };

    {
        Canvas c = sized(1, 1);
        c.shade([](float, float) { return RGBA{1, 1, 1, 1}; });
        one("s_pixel", std::move(c), 0, 0);
    }
    {
        // A streak that the game stretches 50..120 times along and 2..6 across, so it
        // is two pixels long and one high: a bright head and a fainter tail.
        Canvas c = sized(2, 1);
        const float along[2] = {0.45f, 1.0f};
        c.shade([&](float x, float) { return RGBA{1, 1, 1, along[static_cast<int>(x)]}; });
        one("s_EF_spark", std::move(c), 1, 0.5f);
    }
    {
        // One pixel: a size factor of 1 is one screen pixel, so dust of size 3..6 is 3..6 pixels.
        Canvas c = sized(1, 1);
        c.shade([](float, float) { return RGBA{1, 1, 1, 1}; });
        one("s_pt_pixel", std::move(c), 0.5f, 0.5f);
    }
    {
        Canvas c = sized(16, 16);
        c.shade([](float x, float y) {
            float edge = std::min(std::min(x, 16.0f - x), std::min(y, 16.0f - y));
            return RGBA{1, 1, 1, std::clamp(edge / 1.5f, 0.0f, 1.0f)};
        });
        one("s_pt_square", std::move(c), 8, 8);
    }
    {
        Canvas c = sized(64, 4);
        c.shade([](float x, float y) {
            float across = 1.0f - std::fabs(y - 2.0f) / 2.0f;
            float ends = std::clamp(std::min(x, 64.0f - x) / 8.0f, 0.0f, 1.0f);
            return RGBA{1, 1, 1, std::clamp(across * 1.4f, 0.0f, 1.0f) * ends};
        });
        one("s_pt_line", std::move(c), 32, 2);
    }
    {
        // A star stretched by speed: a soft core across, faint at the tail and
        // brightest just behind a rounded head. The origin is the head.
        Canvas c = sized(64, 16);
        c.shade([](float x, float y) {
            float across = std::exp(-std::pow((y - 8.0f) / 3.2f, 2.0f));
            float along = std::pow(std::clamp(x / 60.0f, 0.0f, 1.0f), 1.6f);
            float head = std::clamp((64.0f - x) / 4.0f, 0.0f, 1.0f);
            return RGBA{1, 1, 1, std::clamp(across * along * head * 1.2f, 0.0f, 1.0f)};
        });
        one("s_pt_streak", std::move(c), 64, 8);
    }
    {
        // A filled disc with a brighter rim and a soft edge.
        Canvas c = sized(64, 64);
        c.shade([](float x, float y) {
            float r = std::hypot(x - 32.0f, y - 32.0f) / 30.0f;
            float edge = std::clamp((1.0f - r) * 12.0f, 0.0f, 1.0f);
            float body = 0.55f + 0.45f * smoothstep(0.55f, 0.95f, r);
            return RGBA{1, 1, 1, edge * body};
        });
        one("s_pt_circle", std::move(c), 32, 32);
    }
    {
        Canvas c = sized(64, 64);
        c.shade([](float x, float y) {
            float r = std::hypot(x - 32.0f, y - 32.0f) / 32.0f;
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            return RGBA{1, 1, 1, a * a * (3.0f - 2.0f * a)};
        });
        one("s_pt_sphere", std::move(c), 32, 32);
    }
    {
        // Star flare: a hot core, four long rays and four short diagonal ones.
        Canvas c = sized(64, 64);
        c.shade([](float x, float y) {
            float dx = std::fabs(x - 32.0f), dy = std::fabs(y - 32.0f);
            float r = std::hypot(dx, dy) / 32.0f;
            float core = std::exp(-r * r * 40.0f);
            float glow = std::exp(-r * r * 6.0f) * 0.35f;
            float fall = std::clamp(1.0f - r, 0.0f, 1.0f);
            float ray = (std::exp(-dy * dy / 1.2f) + std::exp(-dx * dx / 1.2f)) * fall * fall;
            float ddx = std::fabs(dx - dy) / 1.41421f;
            float diag = std::exp(-ddx * ddx / 0.8f) * std::pow(std::clamp(1.0f - r * 1.8f, 0.0f, 1.0f), 2.0f) * 0.6f;
            return RGBA{1, 1, 1, std::clamp(core + glow + ray + diag, 0.0f, 1.0f) * fall};
        });
        one("s_pt_flare", std::move(c), 32, 32);
    }
    return m;
}

}  // namespace assetgen
