// The bottom-menu icons, which the pause menu's home button shares: home, star map,
// equipment and pause, each a white glyph in a ring so the game's blend tints it.
#include <cmath>
#include <utility>
#include <vector>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

constexpr int kS = 160;
constexpr double kM = kS / 2.0;
const RGBA kWhite = rgb(255, 255, 255);
const RGBA kDark = rgb(18, 20, 30);
const Tones kGlyph{kWhite, rgb(232, 234, 242), rgb(176, 182, 198), kWhite, rgb(120, 126, 146)};

// The ring every icon sits in: a faint disc, a crisp rim and a soft glow.
void ring(Canvas& c) {
    // The rim reaches 68 + 2.5 = 70.5 pixels from the centre, which leaves 9.5 pixels to the
    // canvas edge for the glow.
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, kM, kM, 68, 0, 2 * kPi);
    auto fill =
        radial_gradient(kM - 18, kM - 22, 4, 80, {{0, rgb(255, 255, 255, 0.22f)}, {1, rgb(255, 255, 255, 0.06f)}});
    cairo_set_source(cr, fill.get());
    // Keeping the path lets the rim stroke follow the same circle as the fill.
    cairo_fill_preserve(cr);
    set_color(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Cairo's y axis points down, so 200 to 290 degrees runs along the upper left: a thin
    // highlight just inside the rim.
    cairo_arc(cr, kM, kM, 60, 200 * kPi / 180, 290 * kPi / 180);
    set_color(cr, rgb(255, 255, 255, 0.55f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Must come last, because the glow is taken from the finished drawing and then laid beneath it.
Canvas finish(Canvas c) {
    Canvas g = glow_of(c, kWhite, 4, 0.55f);
    draw_under(c, g);
    return c;
}

Canvas home() {
    Canvas c(kS, kS);
    ring(c);
    cairo_t* cr = c.cr();
    plate(cr, sym_poly({{0, 38}, {34, 70}, {24, 70}, {24, 112}, {0, 112}}, kM), kGlyph, 2.0, 3.0);
    // The slanted base follows the roof, which falls from 38 to 70 over 34 pixels. At offset 12
    // the roof is at about 49.3 and the base at 51, so no gap shows.
    plate(cr, poly({{kM + 12, 44}, {kM + 22, 44}, {kM + 22, 60}, {kM + 12, 51}}), kGlyph, 1.0, 2.0);  // chimney
    polygon(cr, {{kM - 9, 112}, {kM - 9, 88}, {kM + 9, 88}, {kM + 9, 112}});
    set_color(cr, kDark);
    cairo_fill(cr);
    return finish(std::move(c));
}

Canvas star_map() {
    Canvas c(kS, kS);
    ring(c);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, kM, kM);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.42);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 46, 0, 2 * kPi);
    cairo_restore(cr);
    set_color(cr, rgb(255, 255, 255, 0.8f));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    std::vector<Pt> star;
    // Radii alternate between 30 and 9 every 45 degrees, which gives a star with four points.
    for (int k = 0; k < 8; ++k) star.push_back(polar(kM, kM, k % 2 == 0 ? 30 : 9, k * 45.0 + 90));
    plate(cr, poly(star), kGlyph, 1.5, 2.5);
    for (const Pt& p : {Pt{kM + 40, kM - 30}, Pt{kM - 38, kM + 28}}) {
        ellipse(p.x, p.y, 6, 6)(cr);
        set_color(cr, kWhite);
        cairo_fill(cr);
    }
    return finish(std::move(c));
}

Canvas equipment() {
    Canvas c(kS, kS);
    ring(c);
    cairo_t* cr = c.cr();
    std::vector<Pt> gear;
    constexpr int kTeeth = 8;
    // Teeth sit 45 degrees apart. Each spans 28 degrees at its base and 18 at its tip, leaving a
    // 17 degree valley before the next.
    for (int k = 0; k < kTeeth; ++k) {
        const double a = k * 360.0 / kTeeth;
        gear.push_back(polar(kM, kM, 30, a - 14));
        gear.push_back(polar(kM, kM, 42, a - 9));
        gear.push_back(polar(kM, kM, 42, a + 9));
        gear.push_back(polar(kM, kM, 30, a + 14));
    }
    plate(cr, poly(gear), kGlyph, 2.0, 3.0);
    // The hub is a dark disc painted over the gear, not a hole, so it has to follow the plate.
    ellipse(kM, kM, 13, 13)(cr);
    set_color(cr, kDark);
    cairo_fill(cr);
    return finish(std::move(c));
}

Canvas pause() {
    Canvas c(kS, kS);
    ring(c);
    cairo_t* cr = c.cr();
    // These are left edges. With a width of 18 the bars cover -26 to -8 and 8 to 26 around the
    // centre, so the pair is balanced with a gap of 16.
    for (double x : {kM - 26, kM + 8}) {
        auto bar = [x](cairo_t* p) {
            constexpr double w = 18, h = 64, r = 5, top = kM - 32;
            // Only the corners are drawn; cairo joins each arc to the end of the previous one with
            // a straight line, so the arcs must run in order round the bar.
            cairo_new_path(p);
            cairo_arc(p, x + w - r, top + r, r, -kPi / 2, 0);
            cairo_arc(p, x + w - r, top + h - r, r, 0, kPi / 2);
            cairo_arc(p, x + r, top + h - r, r, kPi / 2, kPi);
            cairo_arc(p, x + r, top + r, r, kPi, 3 * kPi / 2);
            cairo_close_path(p);
        };
        plate(cr, bar, kGlyph, 2.0, 3.0);
    }
    return finish(std::move(c));
}

}  // namespace

Manifest make_menu_icons(const AssetWriter& out) {
    Manifest m;
    std::vector<Canvas> frames;
    // The push order sets the frame order within the sprite: home 0, star map 1, equipment 2,
    // pause 3. Reordering these lines changes which icon an index shows.
    frames.push_back(home());
    frames.push_back(star_map());
    frames.push_back(equipment());
    frames.push_back(pause());
    m.sprites.push_back(out.sprite({"s_icon_menu", kM, kM, false}, frames));
    return m;
}

}  // namespace assetgen
