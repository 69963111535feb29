// The fight's income: cargo crates dropped by wrecks, the scrap they turn into, and
// the gold coin ship. All of it glows warm gold so loot reads as loot.
#include <cmath>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kLoot = rgb(255, 200, 60);
const Tones kCrateSteel{rgb(190, 196, 206), rgb(110, 116, 130), rgb(44, 48, 60), rgb(250, 250, 255), rgb(16, 18, 26)};
const Tones kCrateOrange{rgb(255, 200, 110), rgb(230, 120, 30), rgb(110, 46, 10), rgb(255, 240, 200), rgb(50, 20, 4)};
const Tones kCrateTeal{rgb(140, 230, 210), rgb(40, 140, 130), rgb(10, 50, 50), rgb(220, 255, 250), rgb(4, 20, 20)};

// Crates alone use this size and centre; the scrap and the coin ship define their own.
constexpr int kCrateS = 80;
constexpr double kM = kCrateS / 2.0;

// Paints slanted dark stripes in the band x0..x1, y0..y1, but only where it overlaps the shape
// that clip traces. The two clips intersect, and the save and restore pair keeps them from
// affecting later drawing.
void hazard_stripes(cairo_t* cr, const PathFn& clip, double x0, double y0, double x1, double y1) {
    cairo_save(cr);
    clip(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    // Stripes are 6 wide with gaps of 6 and lean right by the band's height. Starting one height
    // early fills the top left corner: for the band from 14 to 24 the first stripe starts at x = 4
    // on the bottom edge and reaches x = 14 at the top.
    for (double x = x0 - (y1 - y0); x < x1; x += 12) {
        polygon(cr, {{x, y1}, {x + 6, y1}, {x + 6 + (y1 - y0), y0}, {x + (y1 - y0), y0}});
        set_color(cr, rgb(30, 20, 10, 0.9f));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

Canvas crate(int kind) {
    Canvas c(kCrateS, kCrateS);
    cairo_t* cr = c.cr();
    switch (kind) {
        case 0: {  // hazard-striped steel box
            auto box = poly({{14, 14}, {66, 14}, {66, 66}, {14, 66}});
            plate(cr, box, kCrateOrange, 3.0);
            // Both bands reuse the box outline as their clip and are 10 pixels high, one along the
            // top edge and one along the bottom. They follow the plate so that they lie on its
            // paint.
            hazard_stripes(cr, box, 14, 14, 66, 24);
            hazard_stripes(cr, box, 14, 56, 66, 66);
            plate(cr, poly({{24, 30}, {56, 30}, {56, 50}, {24, 50}}), kCrateSteel, 1.5, 2.0);
            add_light(c, kM, kM, 12, rgb(255, 255, 220, 1.0f), rgb(255, 190, 40, 0.7f));
            break;
        }
        case 1: {  // braced grey crate
            auto box = poly({{12, 16}, {68, 16}, {68, 64}, {12, 64}});
            plate(cr, box, kCrateSteel, 3.0);
            // Each brace is drawn twice, a wide ink line and then a narrower orange one, which
            // leaves 1.5 pixels of outline on either side. As both passes happen per brace, the
            // second brace crosses over the first.
            for (const auto& l : std::vector<std::vector<Pt>>{{{16, 20}, {64, 60}}, {{64, 20}, {16, 60}}}) {
                line(cr, l, 7, kInk);
                line(cr, l, 4, rgb(230, 140, 40));
            }
            // The rivets sit exactly on the brace ends and are drawn afterwards, so they cover
            // them.
            for (double x : {16.0, 64.0})
                for (double y : {20.0, 60.0}) plate(cr, ellipse(x, y, 3.5, 3.5), kCrateOrange, 0.8, 1.5);
            add_light(c, kM, kM, 14, rgb(255, 255, 220, 1.0f), rgb(255, 190, 40, 0.7f));
            break;
        }
        case 2: {  // fuel canister, seen end on
            plate(cr, ellipse(kM, kM, 27, 27), kCrateTeal, 3.0);
            cairo_arc(cr, kM, kM, 19, 0, 2 * kPi);
            set_color(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // Four struts on the diagonals bridge the ring at radius 19 and the canister's edge at
            // 27.
            for (int k = 0; k < 4; ++k) {
                Pt a = polar(kM, kM, 19, k * 90.0 + 45), b = polar(kM, kM, 27, k * 90.0 + 45);
                line(cr, {a, b}, 5, kInk);
            }
            plate(cr, ellipse(kM, kM, 10, 10), kCrateOrange, 1.5, 2.0);
            add_light(c, kM, kM, 16, rgb(255, 255, 220, 1.0f), rgb(255, 190, 40, 0.7f));
            break;
        }
        // Takes kind 3 and any other value not handled above, so an unexpected kind still yields a
        // crate.
        default: {  // hexagonal cargo pod
            std::vector<Pt> hex;
            // The 30 degree offset puts corners at the top and bottom and flat sides at left and
            // right. The inner hexagon uses the same angles, so its edges run parallel.
            for (int k = 0; k < 6; ++k) hex.push_back(polar(kM, kM, 29, k * 60.0 + 30));
            plate(cr, poly(hex), kCrateSteel, 3.0);
            std::vector<Pt> inner;
            for (int k = 0; k < 6; ++k) inner.push_back(polar(kM, kM, 17, k * 60.0 + 30));
            plate(cr, poly(inner), kCrateOrange, 2.0, 2.5);
            add_light(c, kM, kM, 13, rgb(255, 255, 220, 1.0f), rgb(255, 190, 40, 0.7f));
            break;
        }
    }
    // Shared by all four kinds, and applied after the switch so that it surrounds the complete
    // crate.
    halo(c, kLoot, 3, 0.8f);
    return c;
}

// A scrap chunk: a broken cog with a bright glint.
Canvas scrap() {
    constexpr int S = 48;
    constexpr double M = S / 2.0;
    Canvas c(S, S);
    std::vector<Pt> cog;
    // Ten slots of 36 degrees each add two tip points at radius 17 and two valley points at radius
    // 12. The valley ends at +22, just before the next tooth starts at +27.
    for (int k = 0; k < 10; ++k) {
        // A single point at radius 9 replaces the usual four, so the outline dips below the valley
        // level and leaves a ragged notch.
        if (k == 7) {  // the broken-off tooth
            cog.push_back(polar(M, M, 9, k * 36.0));
            continue;
        }
        cog.push_back(polar(M, M, 17, k * 36.0 - 9));
        cog.push_back(polar(M, M, 17, k * 36.0 + 9));
        cog.push_back(polar(M, M, 12, k * 36.0 + 14));
        cog.push_back(polar(M, M, 12, k * 36.0 + 22));
    }
    plate(c.cr(), poly(cog), kGold, 2.0, 2.5);
    plate(c.cr(), ellipse(M, M, 5, 5), kCrateSteel, 1.0, 2.0);
    add_light(c, M - 6, M - 7, 10, rgb(255, 255, 255, 1.0f), rgb(255, 230, 150, 0.5f));
    halo(c, kLoot, 3, 1.0f);
    return c;
}

// The coin ship points up at angle 0 and carries one big coin in its claws.
constexpr int kCoinShipS = 160;
Canvas coin_ship() {
    constexpr double A = kCoinShipS / 2.0;
    Canvas c(kCoinShipS, kCoinShipS);
    cairo_t* cr = c.cr();
    // Layers are painted back to front: claws, hull, coin, star, cockpit, then lights. The coin
    // spans y 56 to 128 and covers the middle of the hull, while the cockpit at y 19 to 41 stays
    // clear of it.
    auto arms = pair_poly({{30, 40}, {62, 58}, {72, 96}, {62, 124}, {50, 118}, {52, 92}, {40, 66}, {22, 60}}, A);
    plate(cr, arms, kGold, 2.5);
    auto hull = sym_poly({{0, 8}, {10, 20}, {18, 50}, {16, 142}, {8, 152}, {0, 150}}, A);
    plate(cr, hull, {rgb(255, 255, 230), rgb(230, 200, 120), rgb(120, 90, 40), rgb(255, 255, 255), rgb(60, 40, 10)},
          2.0);
    // The coin: a rim, a raised star, a glint.
    plate(cr, ellipse(A, 92, 36, 36), kGold, 3.0);
    cairo_arc(cr, A, 92, 28, 0, 2 * kPi);
    set_color(cr, rgb(150, 90, 10, 0.9f));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    std::vector<Pt> star;
    // Ten points at 36 degree steps alternate between radius 20 and 8.5, giving five tips, all
    // inside the engraved circle at 28.
    for (int k = 0; k < 10; ++k) star.push_back(polar(A, 92, k % 2 == 0 ? 20 : 8.5, 90 + k * 36.0));
    plate(cr, poly(star),
          {rgb(255, 255, 220), rgb(255, 220, 80), rgb(180, 110, 10), rgb(255, 255, 255), rgb(90, 50, 0)}, 1.2, 2.0);
    plate(cr, ellipse(A, 30, 6, 11),
          {rgb(200, 240, 255), rgb(40, 90, 160), rgb(8, 16, 40), rgb(255, 255, 255), rgb(0, 0, 10)}, 1.0, 2.0);
    add_light(c, A - 14, 78, 14, rgb(255, 255, 255, 0.9f), rgb(255, 240, 180, 0.4f));
    // Two engine lights sit 8 pixels either side of the axis, near the hull's tail end at y = 152.
    for (double s : {1.0, -1.0}) add_light(c, A + s * 8, 150, 16, rgb(255, 250, 210, 0.95f), rgb(255, 160, 40, 0.6f));
    halo(c, kLoot, 4, 1.0f);
    return c;
}

}  // namespace

Manifest make_pickups(const AssetWriter& out) {
    Manifest m;
    std::vector<Canvas> crates;
    // The kind doubles as the frame index in s_crate, so renumbering the cases in crate reorders
    // the frames.
    for (int k = 0; k < 4; ++k) crates.push_back(crate(k));
    m.sprites.push_back(out.sprite({"s_crate", kM, kM, false}, crates));
    std::vector<Canvas> s;
    s.push_back(scrap());
    // The origin 24, 24 is half of the 48 pixel canvas set inside scrap; change both together or
    // the sprite goes off centre.
    m.sprites.push_back(out.sprite({"s_item_scrap", 24, 24, false}, s));
    std::vector<Canvas> ship;
    ship.push_back(coin_ship());
    m.sprites.push_back(out.sprite({"s_CoinShip", kCoinShipS / 2.0, kCoinShipS / 2.0, true}, ship));
    return m;
}

}  // namespace assetgen
