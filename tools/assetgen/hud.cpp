// The flight HUD: currency and hull icons, the bottom-menu buttons, the steering
// ring and the edge vignette ramp. Interface glow is the terminal's green.
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"

namespace assetgen {
namespace {

Canvas coin_icon() {
    Canvas c(50, 50);
    cairo_t* cr = c.cr();
    const double cx = 25, cy = 25;
    auto rim = [&](cairo_t* p) { circle_path(p, cx, cy, 20); };
    auto gold = radial_gradient(cx - 6, cy - 7, 2, 24,
                                {{0.0, rgb(255, 240, 160)}, {0.55, rgb(240, 180, 40)}, {1.0, rgb(150, 90, 10)}});
    bevel_fill(cr, rim, gold.get(), rgb(255, 250, 210), rgb(110, 60, 0), 2.5);
    // Inner ring and a four-point star stamped in the face.
    circle_path(cr, cx, cy, 14);
    set_color(cr, rgb(160, 100, 15, 0.8f));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    polygon(cr, star_points(cx, cy, 4, 10, 3.5, -kPi / 2));
    set_color(cr, rgb(255, 250, 220));
    cairo_fill_preserve(cr);
    set_color(cr, rgb(150, 90, 10, 0.7f));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return c;
}

Canvas scrap_icon() {
    Canvas c(50, 50);
    cairo_t* cr = c.cr();
    const double cx = 25, cy = 25;
    // A hex nut with a worn bevel: the scrap crates turn into these.
    auto nut = [&](cairo_t* p) {
        cairo_new_path(p);
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3 + kPi / 6;
            cairo_line_to(p, cx + 20 * std::cos(a), cy + 20 * std::sin(a));
        }
        cairo_close_path(p);
        cairo_new_sub_path(p);
        cairo_arc_negative(p, cx, cy, 8, 2 * kPi, 0);
    };
    auto steel =
        linear_gradient(0, 5, 0, 45, {{0.0, rgb(210, 220, 228)}, {0.5, rgb(130, 142, 152)}, {1.0, rgb(60, 66, 74)}});
    bevel_fill(cr, nut, steel.get(), rgb(245, 250, 255), rgb(30, 34, 40), 2.5);
    circle_path(cr, cx, cy, 8);
    set_color(cr, rgb(20, 24, 28));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A rust fleck so it reads as salvage, not a new part.
    circle_path(cr, cx + 11, cy + 9, 3);
    set_color(cr, rgb(170, 90, 40, 0.7f));
    cairo_fill(cr);
    return c;
}

// The glyph of each bottom-menu button, drawn into `lines` around (0, 0).
void menu_glyph(cairo_t* cr, int which) {
    set_color(cr, kGreen);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (which) {
        case 0: {  // home: the parked ship's hangar
            cairo_new_path(cr);
            cairo_move_to(cr, -28, -2);
            cairo_line_to(cr, 0, -28);
            cairo_line_to(cr, 28, -2);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -20, -8);
            cairo_line_to(cr, -20, 24);
            cairo_line_to(cr, 20, 24);
            cairo_line_to(cr, 20, -8);
            cairo_stroke(cr);
            cairo_rectangle(cr, -7, 6, 14, 18);
            cairo_fill(cr);
            break;
        }
        case 1: {  // star map: a ringed planet and two route stars
            circle_path(cr, -4, 4, 14);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, -4, 4);
            cairo_rotate(cr, -0.35);
            cairo_scale(cr, 1.0, 0.32);
            circle_path(cr, 0, 0, 27);
            cairo_restore(cr);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
            for (Pt p : {Pt{22, -22}, Pt{-26, -22}}) {
                circle_path(cr, p.x, p.y, 4);
                cairo_fill(cr);
            }
            break;
        }
        case 2: {  // equipment: a wrench over a gear
            polygon(cr, star_points(0, 0, 8, 26, 20));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            circle_path(cr, 0, 0, 8);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -30, 30);
            cairo_line_to(cr, 8, -8);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 14, -14, 9, -kPi * 0.25 + 0.9, -kPi * 0.25 + 2 * kPi - 0.9);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            break;
        }
        case 4: {  // settings: three sliders, their knobs at different places
            for (auto [y, knob] : {std::pair{-18.0, 10.0}, {0.0, -12.0}, {18.0, 4.0}}) {
                cairo_new_path(cr);
                cairo_move_to(cr, -28, y);
                cairo_line_to(cr, 28, y);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                circle_path(cr, knob, y, 7);
                cairo_fill(cr);
            }
            break;
        }
        default: {  // pause
            cairo_rectangle(cr, -18, -24, 12, 48);
            cairo_rectangle(cr, 6, -24, 12, 48);
            cairo_fill(cr);
            break;
        }
    }
}

Canvas menu_icon(int which) {
    constexpr int kS = 150;
    constexpr double c0 = kS / 2.0;
    Canvas c(kS, kS);
    cairo_t* cr = c.cr();
    // A dark glass disc with a metal rim...
    auto disc = [&](cairo_t* p) { circle_path(p, c0, c0, 56); };
    auto glass =
        radial_gradient(c0 - 14, c0 - 18, 4, 62, {{0.0, rgb(30, 60, 40, 0.95f)}, {1.0, rgb(6, 14, 10, 0.95f)}});
    bevel_fill(cr, disc, glass.get(), rgb(120, 150, 130), rgb(0, 0, 0), 3);
    // ...and everything that glows on it.
    Canvas lines(kS, kS);
    cairo_t* lc = lines.cr();
    circle_path(lc, c0, c0, 50);
    set_color(lc, green(0.8f));
    cairo_set_line_width(lc, 2);
    cairo_stroke(lc);
    for (int i = 0; i < 4; ++i) {  // rim ticks
        const double a = i * kPi / 2 + kPi / 4;
        cairo_new_path(lc);
        cairo_move_to(lc, c0 + 58 * std::cos(a), c0 + 58 * std::sin(a));
        cairo_line_to(lc, c0 + 66 * std::cos(a), c0 + 66 * std::sin(a));
        cairo_set_line_width(lc, 3);
        cairo_stroke(lc);
    }
    cairo_save(lc);
    cairo_translate(lc, c0, c0);
    menu_glyph(lc, which);
    cairo_restore(lc);
    glow_over(c, lines, kGreen, 6, 1.4f);
    // A sheen across the top of the glass.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, c0, c0 - 24);
    cairo_scale(cr, 1.0, 0.45);
    cairo_arc(cr, 0, 0, 40, 0, 2 * kPi);
    cairo_restore(cr);
    auto sheen =
        linear_gradient(0, c0 - 44, 0, c0 - 6, {{0.0, rgb(255, 255, 255, 0.16f)}, {1.0, rgb(255, 255, 255, 0)}});
    cairo_set_source(cr, sheen.get());
    cairo_fill(cr);
    return c;
}

Canvas steering_ring() {
    constexpr int kS = 340;
    constexpr double c0 = kS / 2.0;
    Canvas c(kS, kS);
    Canvas lines(kS, kS);
    cairo_t* cr = lines.cr();
    set_color(cr, rgb(255, 255, 255));
    circle_path(cr, c0, c0, 150);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Four inward chevrons mark the finger's centre without covering it.
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        const double ca = std::cos(a), sa = std::sin(a);
        cairo_new_path(cr);
        cairo_move_to(cr, c0 + 160 * ca - 10 * sa, c0 + 160 * sa + 10 * ca);
        cairo_line_to(cr, c0 + 140 * ca, c0 + 140 * sa);
        cairo_line_to(cr, c0 + 160 * ca + 10 * sa, c0 + 160 * sa - 10 * ca);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Dashed inner ring.
    static const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    circle_path(cr, c0, c0, 128);
    cairo_set_line_width(cr, 1.5);
    set_color(cr, rgb(255, 255, 255, 0.5f));
    cairo_stroke(cr);
    glow_over(c, lines, rgb(255, 255, 255), 5, 1.2f);
    return c;
}

// Full opacity at the top row, none at the bottom: the vignette's edge-to-centre ramp.
Canvas vignette_ramp() {
    Canvas c(4, 64);
    c.shade([](float, float y) {
        const float t = 1.0f - y / 64.0f;
        return RGBA{1, 1, 1, t * t};
    });
    return c;
}

}  // namespace

Manifest make_hud(const AssetWriter& out) {
    Manifest m;
    m.sprites.push_back(out.sprite({"s_gui_coin", 0, 25, false}, one(coin_icon())));
    m.sprites.push_back(out.sprite({"s_gui_scrap", 0, 25, false}, one(scrap_icon())));
    m.sprites.push_back(out.sprite({"s_gui_steer", 170, 170, false}, one(steering_ring())));
    m.sprites.push_back(out.sprite({"s_gui_vignette", 0, 0, false}, one(vignette_ramp())));
    std::vector<Canvas> icons;
    for (int i = 0; i < 5; ++i) icons.push_back(menu_icon(i));
    m.sprites.push_back(out.sprite({"s_icon_menu", 75, 75, false}, icons));
    return m;
}

}  // namespace assetgen
