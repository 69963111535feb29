// Faction 0, the Inferno Syndicate: five hulls in red and orange that fly nose
// down. Each one has its own outline so a player tells them apart at a glance:
// the arrowhead fighter, the round laser bug, the wide gunship, the hexagonal
// carrier and the horned boss crown that sits on the carrier's hull.
#include <cmath>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kEngineCore = rgb(255, 250, 210, 0.95f);
const RGBA kEngineEdge = rgb(255, 120, 30, 0.6f);
const RGBA kEyeCore = rgb(255, 255, 200, 1.0f);
const RGBA kEyeEdge = rgb(255, 170, 40, 0.8f);
const RGBA kAccent = rgb(255, 150, 40);
const RGBA kHaloTint = rgb(255, 70, 30);

// Dark seams across a plate, clipped to it.
void seams(cairo_t* cr, const PathFn& clip, const std::vector<std::vector<Pt>>& lines) {
    cairo_save(cr);
    clip(cr);
    cairo_clip(cr);
    for (const auto& l : lines) line(cr, l, 1.6, rgb(40, 6, 10, 0.85f));
    cairo_restore(cr);
}

void eye(Canvas& c, double x, double y, double rx, double ry) {
    plate(c.cr(), ellipse(x, y, rx, ry),
          {rgb(255, 240, 160), rgb(255, 140, 30), rgb(140, 30, 10), rgb(255, 255, 230), rgb(90, 20, 6)}, 1.2, 2.0);
    add_light(c, x, y, std::max(rx, ry) * 2.2, kEyeCore, kEyeEdge);
}

void barrel(cairo_t* cr, double x, double y0, double y1, double w) {
    plate(cr, poly({{x - w / 2, y0}, {x + w / 2, y0}, {x + w / 2, y1}, {x - w / 2, y1}}), kGunmetal, 1.2, 2.5);
    plate(cr, poly({{x - w / 2 - 2, y1 - 6}, {x + w / 2 + 2, y1 - 6}, {x + w / 2 + 2, y1}, {x - w / 2 - 2, y1}}),
          kInfernoArmor, 1.0, 2.0);
}

// --- fighter: an arrowhead with forward prongs; image 1 folds the wings back to dive.
Canvas fighter(bool diving) {
    constexpr int W = 168, H = 168;
    constexpr double A = W / 2.0;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    auto fins = pair_poly({{8, 34}, {30, 10}, {34, 16}, {20, 46}}, A);
    plate(cr, fins, kInfernoPlate, 1.5);
    PathFn wings = diving ? sym_poly({{10, 44}, {44, 18}, {56, 16}, {50, 34}, {26, 96}, {12, 104}}, A)
                          : sym_poly({{10, 50}, {62, 88}, {74, 126}, {62, 124}, {46, 108}, {14, 106}}, A);
    plate(cr, wings, kInfernoHull, 2.5);
    seams(cr, wings,
          diving ? std::vector<std::vector<Pt>>{{{A + 22, 60}, {A + 44, 30}}, {{A - 22, 60}, {A - 44, 30}}}
                 : std::vector<std::vector<Pt>>{{{A + 18, 70}, {A + 58, 100}}, {{A - 18, 70}, {A - 58, 100}}});
    auto hull = sym_poly({{0, 18}, {12, 30}, {17, 70}, {14, 118}, {6, 146}, {0, 158}}, A);
    plate(cr, hull, kInfernoArmor, 2.0);
    seams(cr, hull, {{{A - 16, 60}, {A + 16, 60}}, {{A - 14, 96}, {A + 14, 96}}});
    // Wing-tip guns point down like the nose.
    if (!diving)
        for (double s : {1.0, -1.0}) barrel(cr, A + s * 64, 104, 134, 7);
    eye(c, A, 112, 7, 13);
    for (double s : {1.0, -1.0}) add_light(c, A + s * 8, 28, diving ? 22 : 14, kEngineCore, kEngineEdge);
    if (diving) add_light(c, A, 24, 24, kEngineCore, kEngineEdge);
    neon_line(c, diving ? std::vector<Pt>{{A + 14, 86}, {A + 40, 30}} : std::vector<Pt>{{A + 16, 64}, {A + 62, 100}},
              2.0, kAccent, 2);
    neon_line(c, diving ? std::vector<Pt>{{A - 14, 86}, {A - 40, 30}} : std::vector<Pt>{{A - 16, 64}, {A - 62, 100}},
              2.0, kAccent, 2);
    halo(c, kHaloTint, 4, 0.9f);
    return c;
}

// --- laser bug: round segmented carapace, six legs, mandibles round the emitter.
Canvas laser_bug() {
    constexpr int W = 210, H = 210;
    constexpr double A = W / 2.0;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // Veined wings, spread behind the body.
    for (double s : {1.0, -1.0}) {
        cairo_save(cr);
        cairo_translate(cr, A + s * 44, 48);
        cairo_rotate(cr, s * 0.55);
        auto wing = ellipse(0, 0, 20, 46);
        wing(cr);
        set_color(cr, rgb(255, 170, 120, 0.35f));
        cairo_fill_preserve(cr);
        set_color(cr, rgb(255, 200, 150, 0.8f));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        line(cr, {{0, -40}, {0, 40}}, 1.5, rgb(255, 210, 170, 0.7f));
        cairo_restore(cr);
    }
    // Jointed legs: thigh out, shin down.
    const double legs[3][4] = {{70, 40, 92, 22}, {86, 90, 100, 112}, {74, 128, 90, 158}};
    for (const auto& l : legs)
        for (double s : {1.0, -1.0}) {
            line(cr, {{A + s * 30, (l[1] + 90) / 2}, {A + s * l[0], l[1]}, {A + s * l[2], l[3]}}, 9, kInk);
            line(cr, {{A + s * 30, (l[1] + 90) / 2}, {A + s * l[0], l[1]}, {A + s * l[2], l[3]}}, 5, rgb(170, 40, 30));
            line(cr, {{A + s * l[0], l[1]}, {A + s * l[2], l[3]}}, 1.5, rgb(255, 150, 100));
        }
    auto abdomen = ellipse(A, 78, 50, 58);
    plate(cr, abdomen, kInfernoHull, 3.0);
    seams(cr, abdomen,
          {{{A - 50, 52}, {A, 60}, {A + 50, 52}},
           {{A - 50, 80}, {A, 90}, {A + 50, 80}},
           {{A - 50, 108}, {A, 118}, {A + 50, 108}}});
    // Mandibles: two hooked blades meeting under the emitter.
    auto mand = pair_poly({{10, 150}, {34, 156}, {30, 184}, {12, 200}, {18, 180}, {12, 166}}, A);
    plate(cr, mand, kGunmetal, 1.5);
    auto head = ellipse(A, 142, 32, 26);
    plate(cr, head, kInfernoArmor, 2.0);
    for (double s : {1.0, -1.0}) eye(c, A + s * 15, 136, 6, 5);
    eye(c, A, 172, 8, 9);  // the laser lens the column is fired from
    add_light(c, A, 184, 26, rgb(255, 255, 220, 0.9f), rgb(255, 90, 30, 0.5f));
    halo(c, kHaloTint, 4, 0.9f);
    return c;
}

// --- gunship: a long wing bar carrying four guns at 0, 100, 284 and 364 px from the
// left edge; the gun at 364 is the heavy one that fires from 50 px lower.
constexpr int kGunshipW = 364, kGunshipH = 240;
Canvas gunship() {
    constexpr double A = kGunshipW / 2.0, Y = kGunshipH / 2.0;
    Canvas c(kGunshipW, kGunshipH);
    cairo_t* cr = c.cr();
    auto wing = sym_poly({{0, Y - 44}, {140, Y - 34}, {178, Y - 20}, {180, Y + 14}, {150, Y + 30}, {40, Y + 26}}, A);
    plate(cr, wing, kInfernoPlate, 2.5);
    seams(cr, wing, {{{20, Y - 6}, {344, Y - 6}}, {{60, Y - 36}, {60, Y + 26}}, {{304, Y - 36}, {304, Y + 26}}});
    // The guns, in the order they fire.
    const double gx[4] = {9, 100, 284, 355};
    const double muzzle[4] = {Y + 50, Y + 50, Y + 50, Y + 100};
    for (int k = 0; k < 4; ++k) {
        double w = k == 3 ? 16 : 10;
        plate(cr, poly({{gx[k] - w, Y - 40}, {gx[k] + w, Y - 40}, {gx[k] + w + 2, Y + 18}, {gx[k] - w - 2, Y + 18}}),
              kInfernoHull, 2.0, 2.5);
        barrel(cr, gx[k], Y + 10, muzzle[k], k == 3 ? 12 : 7);
        add_light(c, gx[k], Y - 18, 12, kEyeCore, kEyeEdge);
    }
    auto body = sym_poly({{0, 14}, {30, 26}, {48, 70}, {50, 150}, {34, 196}, {12, 214}, {0, 226}}, A);
    plate(cr, body, kInfernoArmor, 2.5);
    seams(cr, body, {{{A - 44, 90}, {A + 44, 90}}, {{A - 46, 140}, {A + 46, 140}}, {{A, 26}, {A, 80}}});
    plate(cr, sym_poly({{0, 100}, {24, 112}, {22, 150}, {0, 160}}, A), kInfernoPlate, 1.5);
    eye(c, A, 190, 9, 14);
    for (double s : {1.0, -1.0}) add_light(c, A + s * 20, 30, 16, kEngineCore, kEngineEdge);
    neon_line(c, {{40, Y - 20}, {140, Y - 14}}, 2.5, kAccent, 2);
    neon_line(c, {{324, Y - 20}, {224, Y - 14}}, 2.5, kAccent, 2);
    halo(c, kHaloTint, 4, 0.85f);
    return c;
}

// --- carrier: a hexagonal deck with engine row above, mine bay below, and twin
// cannons 220 px either side of its centre line, on the centre row.
constexpr int kCarrierW = 600, kCarrierH = 420;
void carrier_hull(Canvas& c) {
    constexpr double A = kCarrierW / 2.0, Y = kCarrierH / 2.0;
    cairo_t* cr = c.cr();
    // Cannon sponsons out on the flanks.
    auto sponson =
        pair_poly({{170, Y - 90}, {262, Y - 70}, {282, Y - 20}, {270, Y + 30}, {200, Y + 50}, {170, Y + 20}}, A);
    plate(cr, sponson, kInfernoPlate, 3.0);
    for (double s : {1.0, -1.0})
        for (double d : {-14.0, 14.0}) barrel(cr, A + s * 220 + d, Y - 10, Y + 56, 10);
    for (double s : {1.0, -1.0}) plate(cr, ellipse(A + s * 220, Y - 30, 34, 30), kInfernoHull, 2.5);
    for (double s : {1.0, -1.0}) eye(c, A + s * 220, Y - 30, 10, 10);
    auto deck = sym_poly({{0, 18}, {110, 24}, {184, 90}, {190, 250}, {130, 356}, {60, 392}, {0, 400}}, A);
    plate(cr, deck, kInfernoHull, 4.0);
    seams(cr, deck,
          {{{A - 180, 120}, {A + 180, 120}},
           {{A - 186, 200}, {A + 186, 200}},
           {{A - 170, 280}, {A + 170, 280}},
           {{A - 90, 24}, {A - 90, 380}},
           {{A + 90, 24}, {A + 90, 380}}});
    // Armoured spine with the bridge near the front.
    auto spine = sym_poly({{0, 30}, {56, 40}, {70, 150}, {60, 300}, {30, 350}, {0, 356}}, A);
    plate(cr, spine, kInfernoArmor, 3.0);
    seams(cr, spine, {{{A - 66, 110}, {A + 66, 110}}, {{A - 66, 190}, {A + 66, 190}}, {{A - 62, 260}, {A + 62, 260}}});
    // Side plates on the deck.
    plate(cr, pair_poly({{100, 140}, {170, 150}, {172, 240}, {104, 250}}, A), kInfernoPlate, 2.0);
    plate(cr, pair_poly({{96, 280}, {150, 280}, {110, 340}, {80, 344}}, A), kInfernoPlate, 2.0);
    // Mine bay: a dark slot with a hot glow at its mouth.
    plate(cr, sym_poly({{0, 300}, {30, 304}, {26, 342}, {0, 346}}, A),
          {rgb(60, 20, 20), rgb(20, 6, 8), rgb(6, 2, 4), rgb(120, 40, 30), rgb(0, 0, 0)}, 2.0);
    add_light(c, A, 330, 40, rgb(255, 220, 120, 0.8f), rgb(255, 80, 20, 0.5f));
    eye(c, A, 200, 18, 26);
    for (double x : {-150.0, -90.0, -30.0, 30.0, 90.0, 150.0}) add_light(c, A + x, 36, 24, kEngineCore, kEngineEdge);
    std::vector<std::vector<Pt>> lights;
    for (double s : {1.0, -1.0}) {
        lights.push_back({{A + s * 74, 60}, {A + s * 178, 100}, {A + s * 182, 240}});
        lights.push_back({{A + s * 40, 372}, {A + s * 120, 340}});
    }
    neon_lines(c, lights, 3.0, kAccent, 3);
}

Canvas carrier() {
    Canvas c(kCarrierW, kCarrierH);
    carrier_hull(c);
    halo(c, kHaloTint, 6, 0.9f);
    return c;
}

// --- boss: a horned crown over the carrier's hull (drawn on top of it, same centre):
// a reactor eye in an armoured shield, two horns sweeping down past the cannons.
constexpr int kBossW = 720, kBossH = 480;
Canvas boss() {
    constexpr double A = kBossW / 2.0, Y = kBossH / 2.0;
    Canvas c(kBossW, kBossH);
    cairo_t* cr = c.cr();
    auto horns = pair_poly({{120, Y - 160},
                            {250, Y - 150},
                            {330, Y - 60},
                            {352, Y + 90},
                            {346, Y + 200},
                            {318, Y + 120},
                            {280, Y + 10},
                            {220, Y - 70},
                            {130, Y - 90}},
                           A);
    plate(cr, horns, kInfernoArmor, 3.5);
    seams(cr, horns, {{{A + 250, Y - 140}, {A + 320, Y + 40}}, {{A - 250, Y - 140}, {A - 320, Y + 40}}});
    // Spikes along the crown's top edge.
    for (double s : {1.0, -1.0})
        for (int k = 0; k < 3; ++k) {
            double x = 60 + 60 * k;
            plate(cr, poly({{A + s * x, Y - 150}, {A + s * (x + 26), Y - 220 + 14 * k}, {A + s * (x + 40), Y - 140}}),
                  kInfernoHull, 2.0);
        }
    auto shield =
        sym_smooth({{0, Y - 200}, {100, Y - 170}, {170, Y - 80}, {150, Y + 40}, {80, Y + 130}, {0, Y + 170}}, A);
    plate(cr, shield, kInfernoHull, 4.0);
    auto inner = sym_smooth({{0, Y - 150}, {70, Y - 120}, {110, Y - 40}, {90, Y + 50}, {40, Y + 100}, {0, Y + 118}}, A);
    plate(cr, inner, kInfernoPlate, 3.0);
    seams(cr, shield, {{{A - 150, Y - 90}, {A - 100, Y - 40}}, {{A + 150, Y - 90}, {A + 100, Y - 40}}});
    // Side cannons in the horns.
    for (double s : {1.0, -1.0}) barrel(cr, A + s * 300, Y + 40, Y + 150, 14);
    // The reactor eye: layered rings round a white-hot core.
    plate(cr, ellipse(A, Y - 20, 56, 56), kGunmetal, 3.0);
    plate(cr, ellipse(A, Y - 20, 42, 42),
          {rgb(255, 250, 200), rgb(255, 120, 20), rgb(150, 20, 10), rgb(255, 255, 240), rgb(90, 10, 0)}, 3.0);
    add_light(c, A, Y - 20, 110, rgb(255, 255, 230, 1.0f), rgb(255, 110, 20, 0.7f));
    std::vector<std::vector<Pt>> lights;
    for (double s : {1.0, -1.0}) {
        eye(c, A + s * 60, Y + 70, 9, 7);
        lights.push_back({{A + s * 90, Y - 150}, {A + s * 146, Y - 80}, {A + s * 128, Y + 30}});
        lights.push_back({{A + s * 260, Y - 120}, {A + s * 322, Y - 20}, {A + s * 340, Y + 140}});
    }
    neon_lines(c, lights, 3.2, kAccent, 3);
    halo(c, rgb(255, 90, 20), 7, 1.1f);
    return c;
}

}  // namespace

Manifest make_enemies_inferno(const AssetWriter& out) {
    Manifest m;
    {
        std::vector<Canvas> f;
        f.push_back(fighter(false));
        f.push_back(fighter(true));
        m.sprites.push_back(out.sprite({"s_enemy_0_0", 84, 84, true}, f));
    }
    m.sprites.push_back(out.sprite({"s_enemy_0_1", 105, 105, true}, one(laser_bug())));
    m.sprites.push_back(out.sprite({"s_enemy_0_2", kGunshipW / 2.0, kGunshipH / 2.0, true}, one(gunship())));
    m.sprites.push_back(out.sprite({"s_enemy_0_3", kCarrierW / 2.0, kCarrierH / 2.0, true}, one(carrier())));
    m.sprites.push_back(out.sprite({"s_enemy_0_4", kBossW / 2.0, kBossH / 2.0, true}, one(boss())));
    return m;
}

}  // namespace assetgen
