// Combat GUI marks: the laser cannon's target reticle and its arrows, and the
// icons above the status bars. White, so the game's blend colour tints them.
#include <cmath>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kWhite = rgb(255, 255, 255);
const RGBA kShade = rgb(150, 156, 170);

constexpr int kCircleS = 180;
// Everything is placed around the centre M, which is also the sprite's origin in make_combat_gui,
// so the reticle stays centred on its target.
Canvas target_circle() {
    constexpr double M = kCircleS / 2.0;
    Canvas c(kCircleS, kCircleS);
    cairo_t* cr = c.cr();
    // The arcs span 66 degrees and leave 24-degree gaps on the axes: k = 0 runs from 12 to 78, k =
    // 1 from 102 to 168. The round caps eat slightly into those gaps.
    for (int k = 0; k < 4; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, M, M, 80, (k * 90.0 + 12) * kPi / 180.0, (k * 90.0 + 78) * kPi / 180.0);
        set_color(cr, kWhite);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // No cairo_new_path is needed here, because the last stroke emptied the path; a leftover point
    // would be joined to this ring by a line.
    cairo_arc(cr, M, M, 66, 0, 2 * kPi);
    set_color(cr, rgb(255, 255, 255, 0.5f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The ticks sit at 45, 135, 225 and 315 degrees, the middle of the arcs, and cross the thin
    // ring at radius 66 from 58 to 72.
    for (int k = 0; k < 4; ++k) line(cr, {polar(M, M, 58, k * 90.0 + 45), polar(M, M, 72, k * 90.0 + 45)}, 3, kWhite);
    // The glow is made from the finished drawing, so marks added after this line would have none.
    Canvas g = glow_of(c, kWhite, 3, 0.6f);
    draw_under(c, g);
    return c;
}

Canvas target_arrow() {
    constexpr int S = 40;
    Canvas c(S, S);
    // The arrow points along +x with its tip at x 34 and is symmetric about y 20, so rotating it
    // about its origin keeps it on its axis.
    polygon(c.cr(), {{34, 20}, {8, 6}, {14, 20}, {8, 34}});
    set_color(c.cr(), kWhite);
    cairo_fill(c.cr());
    Canvas g = glow_of(c, kWhite, 2, 0.5f);
    draw_under(c, g);
    return c;
}

constexpr int kIconS = 56;
constexpr double kM = kIconS / 2.0;
const Tones kIconTones{kWhite, rgb(230, 232, 238), kShade, kWhite, rgb(90, 94, 110)};

// The boss bar's mark: a horned skull.
Canvas boss_icon() {
    Canvas c(kIconS, kIconS);
    cairo_t* cr = c.cr();
    // The horns go first so that the skull covers their inner ends.
    plate(cr, pair_poly({{10, 16}, {24, 4}, {20, 14}, {16, 22}}, kM), kIconTones, 1.0, 2.0);
    auto skull = sym_smooth({{0, 10}, {14, 14}, {19, 26}, {15, 38}, {9, 46}, {0, 48}}, kM);
    plate(cr, skull, kIconTones, 1.5, 2.0);
    for (double s : {1.0, -1.0}) {
        ellipse(kM + s * 7, 28, 4.5, 5)(cr);
        set_color(cr, rgb(20, 20, 30));
        cairo_fill(cr);
    }
    polygon(cr, {{kM, 34}, {kM + 2.5, 39}, {kM - 2.5, 39}});
    set_color(cr, rgb(20, 20, 30));
    cairo_fill(cr);
    for (double x : {-5.0, 0.0, 5.0}) line(cr, {{kM + x, 42}, {kM + x, 47}}, 1.5, rgb(20, 20, 30));
    return c;
}

// Waves left: three stacked chevrons pointing down, like a formation coming in.
Canvas waves_icon() {
    Canvas c(kIconS, kIconS);
    cairo_t* cr = c.cr();
    for (int k = 0; k < 3; ++k) {
        // The tops are at y 10, 23 and 36. The last chevron's tip reaches 36 + 18 = 54, just
        // inside the 56 px icon, so a fourth would not fit at this spacing.
        double y = 10 + k * 13;
        plate(cr, poly({{kM - 20, y}, {kM, y + 11}, {kM + 20, y}, {kM + 20, y + 7}, {kM, y + 18}, {kM - 20, y + 7}}),
              kIconTones, 1.0, 2.0);
    }
    return c;
}

// Hull: a small ship silhouette with a repair cross.
Canvas hp_icon() {
    Canvas c(kIconS, kIconS);
    cairo_t* cr = c.cr();
    auto ship = sym_poly({{0, 4}, {6, 16}, {8, 28}, {22, 42}, {22, 48}, {8, 46}, {5, 52}, {0, 52}}, kM);
    plate(cr, ship, kIconTones, 1.5, 2.0);
    polygon(cr, {{kM - 3, 22},
                 {kM + 3, 22},
                 {kM + 3, 28},
                 {kM + 9, 28},
                 {kM + 9, 34},
                 {kM + 3, 34},
                 {kM + 3, 40},
                 {kM - 3, 40},
                 {kM - 3, 34},
                 {kM - 9, 34},
                 {kM - 9, 28},
                 {kM - 3, 28}});
    set_color(cr, rgb(20, 20, 30));
    cairo_fill(cr);
    return c;
}

}  // namespace

Manifest make_combat_gui(const AssetWriter& out) {
    Manifest m;
    m.sprites.push_back(
        out.sprite({"s_gui_target_circle", kCircleS / 2.0, kCircleS / 2.0, false}, one(target_circle())));
    // The origin 20, 20 is half of S in target_arrow, which is local there; change both together.
    m.sprites.push_back(out.sprite({"s_gui_target_arrow", 20, 20, false}, one(target_arrow())));
    m.sprites.push_back(out.sprite({"s_gui_boss", kM, kM, false}, one(boss_icon())));
    m.sprites.push_back(out.sprite({"s_gui_waves", kM, kM, false}, one(waves_icon())));
    m.sprites.push_back(out.sprite({"s_gui_hp", kM, kM, false}, one(hp_icon())));
    return m;
}

}  // namespace assetgen
