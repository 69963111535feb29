// Hologram art: the panel backgrounds and border (drawn at scale 2 over a
// 1000 x 800 panel), the gateway overlay, the light cone and the contact portrait.
// Everything glows the terminal's green; the renderer adds the flicker.
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"

namespace assetgen {
namespace {

constexpr int kPW = 500, kPH = 400;  // half the panel: the game draws these at scale 2

// Deep green glass: a soft centre light, a fine grid, faint cloudy noise and
// scanlines, darker toward the edges.
Canvas panel_background(std::uint32_t seed, RGBA centre) {
    Canvas c(kPW, kPH);
    Noise n(seed);
    c.shade([&](float x, float y) {
        const float dx = (x - kPW / 2.0f) / (kPW / 2.0f), dy = (y - kPH / 2.0f) / (kPH / 2.0f);
        const float r = std::sqrt(dx * dx * 0.8f + dy * dy);
        const float light = std::clamp(1.0f - r * 0.75f, 0.0f, 1.0f);
        const float cloud = n.fbm(x * 0.012f, y * 0.012f, 4) * 0.5f + 0.5f;
        float k = 0.05f + 0.26f * light * light + 0.07f * cloud;
        if (static_cast<int>(y) % 2 == 0) k *= 0.72f;  // scanlines
        return RGBA{centre.r * k * 0.55f, centre.g * k, centre.b * k * 0.6f, 1};
    });
    cairo_t* cr = c.cr();
    for (int x = 10; x < kPW; x += 20) {
        cairo_rectangle(cr, x, 0, 0.5, kPH);
    }
    for (int y = 10; y < kPH; y += 20) {
        cairo_rectangle(cr, 0, y, kPW, 0.5);
    }
    set_color(cr, green(0.10f));
    cairo_fill(cr);
    for (int x = 50; x < kPW; x += 100) cairo_rectangle(cr, x, 0, 0.75, kPH);
    for (int y = 50; y < kPH; y += 100) cairo_rectangle(cr, 0, y, kPW, 0.75);
    set_color(cr, green(0.16f));
    cairo_fill(cr);
    return c;
}

// The reward panel: green glass with rays from a warm centre behind the payout.
Canvas reward_background() {
    Canvas c = panel_background(0x4E11U, rgb(120, 255, 150));
    cairo_t* cr = c.cr();
    const double cx = kPW / 2.0, cy = kPH * 0.42;
    for (int i = 0; i < 24; ++i) {
        const double a0 = i * 2 * kPi / 24, a1 = a0 + kPi / 40;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 600 * std::cos(a0), cy + 600 * std::sin(a0));
        cairo_line_to(cr, cx + 600 * std::cos(a1), cy + 600 * std::sin(a1));
        cairo_close_path(cr);
    }
    auto rays = radial_gradient(cx, cy, 10, 300, {{0.0, rgb(255, 240, 170, 0.28f)}, {1.0, green(0)}});
    cairo_set_source(cr, rays.get());
    cairo_fill(cr);
    circle_path(cr, cx, cy, 120);
    auto core = radial_gradient(cx, cy, 0, 120, {{0.0, rgb(255, 235, 160, 0.22f)}, {1.0, rgb(255, 235, 160, 0)}});
    cairo_set_source(cr, core.get());
    cairo_fill(cr);
    return c;
}

// The border, transparent inside: a chamfered frame line, corner brackets, ticks
// along the edges and a header notch.
Canvas panel_border() {
    Canvas c(kPW, kPH);
    Canvas lines(kPW, kPH);
    cairo_t* cr = lines.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    chamfer_path(cr, 4, 4, kPW - 4, kPH - 4, 16);
    set_color(cr, green(0.9f));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    chamfer_path(cr, 9, 9, kPW - 9, kPH - 9, 13);
    set_color(cr, green(0.35f));
    cairo_set_line_width(cr, 0.75);
    cairo_stroke(cr);
    const double b = 40;
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            const double x = cx == 0 ? 2 : kPW - 2, y = cy == 0 ? 2 : kPH - 2;
            const double dx = cx == 0 ? 1 : -1, dy = cy == 0 ? 1 : -1;
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx * (b + 14), y);
            cairo_line_to(cr, x + dx * 14, y);
            cairo_line_to(cr, x, y + dy * 14);
            cairo_line_to(cr, x, y + dy * (b + 14));
            set_color(cr, kGreen);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    for (int i = 1; i < 10; ++i) {
        const double y = kPH * i / 10.0, len = i == 5 ? 10 : 5;
        for (double x : {4.0, static_cast<double>(kPW) - 4}) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x < kPW / 2.0 ? x + len : x - len, y);
            set_color(cr, green(0.6f));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    // The header notch at the top and the projector foot at the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, kPW / 2.0 - 70, 4);
    cairo_line_to(cr, kPW / 2.0 - 60, 10);
    cairo_line_to(cr, kPW / 2.0 + 60, 10);
    cairo_line_to(cr, kPW / 2.0 + 70, 4);
    set_color(cr, kGreen);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, kPW / 2.0 - 40, kPH - 7, 80, 3);
    set_color(cr, green(0.8f));
    cairo_fill(cr);
    glow_over(c, lines, kGreen, 4, 1.5f);
    return c;
}

// Over the gateway's panel: a recruiting banner across the top and a jump-gate ring.
Canvas gateway_overlay() {
    Canvas c(kPW, kPH);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kPW, 50);
    auto band = linear_gradient(0, 0, 0, 50, {{0.0, rgb(10, 40, 20, 0.85f)}, {1.0, rgb(10, 40, 20, 0.55f)}});
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
    for (int i = -2; i < 30; ++i) {  // hazard chevrons along the banner's lower edge
        const double x = i * 20.0;
        polygon(cr, {{x, 50}, {x + 10, 50}, {x + 16, 44}, {x + 6, 44}});
        set_color(cr, green(0.45f));
        cairo_fill(cr);
    }
    Canvas lines(kPW, kPH);
    cairo_t* lc = lines.cr();
    const double gx = kPW * 0.74, gy = kPH * 0.62;
    for (int k = 0; k < 3; ++k) {
        cairo_save(lc);
        cairo_translate(lc, gx, gy);
        cairo_scale(lc, 1.0, 0.9);
        circle_path(lc, 0, 0, 70.0 - k * 12);
        cairo_restore(lc);
        set_color(lc, green(0.9f - k * 0.25f));
        cairo_set_line_width(lc, k == 0 ? 3 : 1.2);
        cairo_stroke(lc);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_new_path(lc);
        cairo_move_to(lc, gx + 72 * std::cos(a), gy + 65 * std::sin(a));
        cairo_line_to(lc, gx + 84 * std::cos(a), gy + 76 * std::sin(a));
        set_color(lc, kGreen);
        cairo_set_line_width(lc, 3);
        cairo_stroke(lc);
    }
    glow_over(c, lines, kGreen, 5, 1.5f);
    circle_path(cr, gx, gy, 48);
    auto vortex = radial_gradient(gx, gy, 0, 48, {{0.0, rgb(230, 255, 230, 0.7f)}, {1.0, rgb(60, 200, 90, 0)}});
    cairo_set_source(cr, vortex.get());
    cairo_fill(cr);
    return c;
}

// A cone of light standing on its base point (the origin is the bottom centre).
Canvas light_cone() {
    constexpr int kW = 256, kH = 512;
    Canvas c(kW, kH);
    c.shade([](float x, float y) {
        const float up = 1.0f - y / kH;                      // 0 at the base, 1 at the top
        const float half = 8.0f + up * (kW / 2.0f - 10.0f);  // widens upward
        const float across = std::abs(x - kW / 2.0f) / half;
        const float a = (1.0f - smoothstep(0.55f, 1.0f, across)) * std::pow(1.0f - up, 1.4f);
        return RGBA{1, 1, 1, std::clamp(a * 0.9f, 0.0f, 1.0f)};
    });
    return c;
}

// The contact: a helmeted officer, head and shoulders, in hologram green with a
// bright visor and headset.
Canvas contact_portrait() {
    constexpr int kW = 360, kH = 520;
    constexpr double cx = kW / 2.0;
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    auto shoulders = [](cairo_t* p) {
        cairo_new_path(p);
        cairo_move_to(p, 20, kH);
        cairo_curve_to(p, 20, 400, 60, 350, 130, 335);
        cairo_line_to(p, 230, 335);
        cairo_curve_to(p, 300, 350, 340, 400, 340, kH);
        cairo_close_path(p);
    };
    auto suit = linear_gradient(0, 330, 0, kH, {{0.0, rgb(80, 175, 105)}, {1.0, rgb(25, 75, 40)}});
    bevel_fill(cr, shoulders, suit.get(), rgb(170, 255, 190), rgb(0, 20, 5), 4);
    auto neck = [](cairo_t* p) {
        cairo_new_path(p);
        cairo_rectangle(p, cx - 34, 270, 68, 80);
    };
    auto skin = linear_gradient(0, 270, 0, 350, {{0.0, rgb(90, 170, 110)}, {1.0, rgb(30, 80, 45)}});
    bevel_fill(cr, neck, skin.get(), rgb(150, 230, 170), rgb(10, 40, 20), 2);
    auto head = [](cairo_t* p) {
        cairo_new_path(p);
        cairo_save(p);
        cairo_translate(p, cx, 200);
        cairo_scale(p, 0.82, 1.0);
        cairo_arc(p, 0, 0, 110, 0, 2 * kPi);
        cairo_restore(p);
    };
    auto helmet = radial_gradient(cx - 30, 150, 10, 140,
                                  {{0.0, rgb(140, 230, 160)}, {0.6, rgb(60, 140, 80)}, {1.0, rgb(15, 50, 25)}});
    bevel_fill(cr, head, helmet.get(), rgb(210, 255, 220), rgb(5, 30, 10), 5);

    Canvas lines(kW, kH);
    cairo_t* lc = lines.cr();
    // Visor band across the eyes.
    cairo_new_path(lc);
    cairo_move_to(lc, cx - 82, 178);
    cairo_curve_to(lc, cx - 40, 165, cx + 40, 165, cx + 82, 178);
    cairo_line_to(lc, cx + 76, 218);
    cairo_curve_to(lc, cx + 40, 230, cx - 40, 230, cx - 76, 218);
    cairo_close_path(lc);
    set_color(lc, rgb(200, 255, 210, 0.9f));
    cairo_fill(lc);
    // Headset: ear cup and a microphone boom to the mouth.
    circle_path(lc, cx + 92, 210, 18);
    set_color(lc, kGreen);
    cairo_set_line_width(lc, 5);
    cairo_stroke(lc);
    cairo_new_path(lc);
    cairo_move_to(lc, cx + 92, 228);
    cairo_curve_to(lc, cx + 85, 280, cx + 50, 290, cx + 18, 284);
    cairo_set_line_width(lc, 4);
    cairo_stroke(lc);
    // Helmet crest, collar lights and a rank bar.
    cairo_new_path(lc);
    cairo_move_to(lc, cx, 92);
    cairo_line_to(lc, cx, 150);
    cairo_set_line_width(lc, 4);
    cairo_stroke(lc);
    for (int i = 0; i < 3; ++i) {
        circle_path(lc, 90 + i * 18, 372, 4);
        cairo_fill(lc);
    }
    cairo_rectangle(lc, 230, 366, 50, 10);
    cairo_fill(lc);
    cairo_new_path(lc);
    cairo_move_to(lc, 130, 335);
    cairo_line_to(lc, cx, 400);
    cairo_line_to(lc, 230, 335);
    cairo_set_line_width(lc, 3);
    cairo_stroke(lc);
    glow_over(c, lines, kGreen, 6, 1.6f);
    // Baked interlace, so the portrait reads as transmitted even when still.
    c.begin_pixels();
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; ++x) {
            RGBA p = c.get(x, y);
            if (p.a <= 0) continue;
            c.put(x, y, {p.r * 0.7f, p.g * 0.7f, p.b * 0.7f, p.a});
        }
    c.end_pixels();
    return c;
}

}  // namespace

Manifest make_holograms(const AssetWriter& out) {
    Manifest m;
    {
        std::vector<Canvas> v;
        v.push_back(panel_background(0x4E10U, rgb(110, 255, 140)));
        v.push_back(panel_border());
        m.sprites.push_back(out.sprite({"s_holoback", 0, 0, false}, v));
    }
    m.sprites.push_back(out.sprite({"s_holoback1", 0, 0, false}, one(reward_background())));
    m.sprites.push_back(out.sprite({"s_holoback3", 0, 0, false}, one(gateway_overlay())));
    m.sprites.push_back(out.sprite({"sLight", 128, 512, false}, one(light_cone())));
    m.sprites.push_back(out.sprite({"s_contact", 180, 520, false}, one(contact_portrait())));
    return m;
}

}  // namespace assetgen
