// Faction 1, the Cryo Collective: a grown, not built, species. Soft membranes in
// deep blue carry faceted ice crystals and cyan light; every hull faces down.
// The snarer is a round jellyfish, the sniper a turret on a ring base, the
// generator a pylon of crystals, the carrier a wide manta with an ice crown, the
// boss a great eye in a crystal star.
#include <cmath>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kIce = rgb(150, 240, 255);
const RGBA kIceCore = rgb(240, 255, 255, 1.0f);
const RGBA kIceEdge = rgb(60, 200, 255, 0.7f);
const RGBA kHaloTint = rgb(60, 190, 255);
const Tones kMembrane{rgb(90, 150, 220), rgb(34, 70, 150), rgb(10, 20, 60), rgb(170, 220, 255), rgb(4, 8, 30)};

// A crystal shard from `base` to `tip`: a lit facet and a shadowed facet either
// side of its spine.
void crystal(cairo_t* cr, Pt base, Pt tip, double half_w) {
    const double dx = tip.x - base.x, dy = tip.y - base.y, len = std::hypot(dx, dy);
    const double nx = -dy / len * half_w, ny = dx / len * half_w;
    const Pt l{base.x + dx * 0.25 + nx, base.y + dy * 0.25 + ny}, r{base.x + dx * 0.25 - nx, base.y + dy * 0.25 - ny};
    polygon(cr, {base, l, tip, r});
    set_color(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    const bool left_lit = nx + ny < 0;  // the facet facing the upper left catches the light
    polygon(cr, {base, l, tip});
    set_color(cr, left_lit ? rgb(220, 250, 255) : rgb(60, 150, 210));
    cairo_fill(cr);
    polygon(cr, {base, r, tip});
    set_color(cr, left_lit ? rgb(60, 150, 210) : rgb(220, 250, 255));
    cairo_fill(cr);
    line(cr, {base, tip}, 1.2, rgb(255, 255, 255, 0.8f));
}

void orb_eye(Canvas& c, double x, double y, double r) {
    plate(c.cr(), ellipse(x, y, r, r),
          {rgb(230, 255, 255), rgb(80, 210, 255), rgb(10, 60, 140), rgb(255, 255, 255), rgb(0, 20, 60)}, 1.5, 2.5);
    add_light(c, x, y, r * 2.4, kIceCore, kIceEdge);
}

void vein(Canvas& c, std::vector<Pt> pts) {
    neon_line(c, pts, 2.0, kIce, 2);
}

// --- snarer: a round bell with trailing tendrils and an orb under it.
Canvas snarer() {
    constexpr int S = 170;
    constexpr double A = S / 2.0;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    for (int k = -2; k <= 2; ++k) {
        const double x = A + k * 17;
        std::vector<Pt> t = {
            {x, 90}, {x + 8 * std::sin(k * 1.3), 118}, {x - 5 * std::sin(k * 1.7 + 1), 140}, {x + k * 4.0, 160}};
        line(cr, t, 7, kInk);
        line(cr, t, 4, rgb(60, 130, 210));
        line(cr, t, 1.5, rgb(170, 230, 255));
    }
    auto bell = sym_smooth({{0, 16}, {36, 22}, {60, 46}, {66, 78}, {50, 98}, {24, 92}, {0, 100}}, A);
    plate(cr, bell, kMembrane, 3.0);
    for (double s : {1.0, -1.0}) crystal(cr, {A + s * 30, 40}, {A + s * 72, 14}, 9);
    crystal(cr, {A, 34}, {A, 4}, 8);
    vein(c, {{A - 44, 70}, {A - 20, 56}, {A, 62}, {A + 20, 56}, {A + 44, 70}});
    orb_eye(c, A, 78, 16);
    halo(c, kHaloTint, 4, 0.9f);
    return c;
}

// --- sniper: image 0 is the turret the game turns (its muzzle 75 px below the
// centre at angle 0), image 1 the ring base that does not turn.
constexpr int kSniperS = 190;
Canvas sniper_turret() {
    constexpr double A = kSniperS / 2.0;
    Canvas c(kSniperS, kSniperS);
    cairo_t* cr = c.cr();
    plate(cr, sym_poly({{0, A + 10}, {7, A + 14}, {6, A + 72}, {0, A + 78}}, A), kCryoHull, 1.5, 2.5);
    for (double y : {A + 34, A + 54})
        plate(cr, sym_poly({{0, y}, {11, y + 2}, {11, y + 8}, {0, y + 10}}, A), kMembrane, 1.0, 2.0);
    auto head = sym_smooth({{0, A - 46}, {30, A - 36}, {40, A - 6}, {26, A + 24}, {0, A + 30}}, A);
    plate(cr, head, kMembrane, 2.5);
    for (double s : {1.0, -1.0}) crystal(cr, {A + s * 20, A - 30}, {A + s * 38, A - 66}, 8);
    orb_eye(c, A, A - 4, 13);
    add_light(c, A, A + 76, 14, kIceCore, kIceEdge);
    halo(c, kHaloTint, 3, 0.8f);
    return c;
}

Canvas sniper_base() {
    constexpr double A = kSniperS / 2.0;
    Canvas c(kSniperS, kSniperS);
    cairo_t* cr = c.cr();
    // A solid disc: the turret stands on its dark middle.
    plate(cr, ellipse(A, A, 62, 62), kCryoPlate, 2.5);
    plate(cr, ellipse(A, A, 44, 44),
          {rgb(30, 60, 110), rgb(12, 26, 60), rgb(4, 8, 24), rgb(90, 150, 220), rgb(0, 0, 10)}, 2.0, 2.5);
    for (int k = 0; k < 6; ++k) {
        const double a = k * 60.0 + 30;
        crystal(cr, polar(A, A, 56, a), polar(A, A, 86, a), 8);
    }
    for (int k = 0; k < 6; ++k) {
        Pt p = polar(A, A, 53, k * 60.0);
        add_light(c, p.x, p.y, 8, kIceCore, kIceEdge);
    }
    halo(c, kHaloTint, 3, 0.8f);
    return c;
}

// --- generator: a pylon of crystals round a field core, the gun 100 px below.
Canvas generator() {
    constexpr int W = 280, H = 260;
    constexpr double A = W / 2.0, Y = H / 2.0;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // Field rings behind it.
    for (double r : {112.0, 92.0}) {
        circle_path(cr, A, Y - 10, r);
        set_color(cr, rgb(120, 220, 255, 0.25f));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    auto body = sym_smooth({{0, 20}, {50, 34}, {80, 80}, {74, 150}, {40, 196}, {0, 206}}, A);
    plate(cr, body, kMembrane, 3.0);
    for (double s : {1.0, -1.0}) {
        crystal(cr, {A + s * 56, 70}, {A + s * 128, 30}, 14);
        crystal(cr, {A + s * 60, 130}, {A + s * 124, 150}, 12);
        crystal(cr, {A + s * 26, 40}, {A + s * 44, 2}, 10);
    }
    // The gun: a short crystal spike pointing down to the muzzle.
    crystal(cr, {A, 176}, {A, Y + 100}, 12);
    plate(cr, ellipse(A, Y - 10, 40, 40), kCryoPlate, 2.5);
    orb_eye(c, A, Y - 10, 26);
    vein(c, {{A - 70, 100}, {A - 40, 120}, {A - 30, 170}});
    vein(c, {{A + 70, 100}, {A + 40, 120}, {A + 30, 170}});
    halo(c, kHaloTint, 5, 1.0f);
    return c;
}

// --- carrier: image 0 the manta hull; image 1 the glowing wing veil drawn under
// it. Missiles leave 200 px either side, 150 below; the laser 200 below.
constexpr int kCarrierW = 620, kCarrierH = 460;
Canvas carrier_hull() {
    constexpr double A = kCarrierW / 2.0, Y = kCarrierH / 2.0;
    Canvas c(kCarrierW, kCarrierH);
    cairo_t* cr = c.cr();
    auto wings = sym_smooth(
        {{0, 60}, {120, 70}, {250, 120}, {300, 200}, {250, 230}, {200, Y + 150}, {150, 290}, {80, 340}, {0, 380}}, A);
    plate(cr, wings, kMembrane, 4.0);
    // Missile pods under the wings.
    for (double s : {1.0, -1.0}) {
        plate(cr, sym_smooth({{0, Y + 70}, {20, Y + 84}, {22, Y + 130}, {0, Y + 150}}, A + s * 200), kCryoPlate, 2.0);
        add_light(c, A + s * 200, Y + 146, 16, kIceCore, kIceEdge);
    }
    auto spine = sym_smooth({{0, 30}, {50, 60}, {70, 150}, {56, 300}, {30, 400}, {0, 430}}, A);
    plate(cr, spine, kCryoPlate, 3.0);
    // The ice crown along its back.
    for (int k = 0; k < 4; ++k) {
        const double x = 60 + 60 * k;
        for (double s : {1.0, -1.0}) crystal(cr, {A + s * x, 110.0 + 14 * k}, {A + s * (x + 40), 40.0 + 20 * k}, 13);
    }
    crystal(cr, {A, 90}, {A, 8}, 16);
    // The laser lens at the tail.
    crystal(cr, {A, 380}, {A, Y + 204}, 18);
    orb_eye(c, A, 180, 30);
    for (double s : {1.0, -1.0}) {
        vein(c, {{A + s * 70, 160}, {A + s * 160, 170}, {A + s * 250, 210}});
        vein(c, {{A + s * 50, 290}, {A + s * 130, 280}});
    }
    halo(c, kHaloTint, 6, 1.0f);
    return c;
}

Canvas carrier_veil() {
    constexpr double A = kCarrierW / 2.0;
    Canvas c(kCarrierW, kCarrierH);
    Canvas v(kCarrierW, kCarrierH);
    auto veil = sym_smooth({{0, 50}, {150, 70}, {270, 130}, {290, 230}, {230, 320}, {120, 390}, {0, 430}}, A);
    veil(v.cr());
    auto g = radial_gradient(A, 200, 40, 320, {{0.0, rgb(120, 230, 255, 0.7f)}, {1.0, rgb(30, 90, 220, 0.25f)}});
    cairo_set_source(v.cr(), g.get());
    cairo_fill(v.cr());
    blur(v, 6);
    draw_over(c, v);
    for (int k = 0; k < 5; ++k) {
        const double r = 120 + k * 36;
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), A, 200, r, 0.15 * kPi, 0.85 * kPi);
        set_color(c.cr(), rgb(200, 250, 255, 0.35f));
        cairo_set_line_width(c.cr(), 2);
        cairo_stroke(c.cr());
    }
    return c;
}

// --- boss: a great eye set in a six-pointed crystal star; its beam leaves the eye.
Canvas boss() {
    constexpr int S = 320;
    constexpr double M = S / 2.0;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    for (int k = 0; k < 6; ++k) {
        const double a = k * 60.0 + 90;
        crystal(cr, polar(M, M, 50, a), polar(M, M, k == 0 || k == 3 ? 150 : 128, a), 26);
    }
    for (int k = 0; k < 6; ++k) {
        const double a = k * 60.0 + 120;
        crystal(cr, polar(M, M, 50, a), polar(M, M, 92, a), 14);
    }
    auto lid = sym_smooth({{0, M - 70}, {56, M - 44}, {78, M}, {56, M + 44}, {0, M + 70}}, M);
    plate(cr, lid, kMembrane, 3.5);
    plate(cr, ellipse(M, M, 48, 40),
          {rgb(250, 255, 255), rgb(170, 230, 255), rgb(60, 110, 180), rgb(255, 255, 255), rgb(20, 40, 80)}, 2.0, 3.0);
    orb_eye(c, M, M, 22);
    circle_path(cr, M, M, 9);
    set_color(cr, rgb(0, 20, 50));
    cairo_fill(cr);
    add_light(c, M - 8, M - 8, 8, rgb(255, 255, 255, 1.0f), rgb(200, 240, 255, 0.5f));
    halo(c, kHaloTint, 6, 1.1f);
    return c;
}

}  // namespace

Manifest make_enemies_cryo(const AssetWriter& out) {
    Manifest m;
    m.sprites.push_back(out.sprite({"s_enemy_1_0", 85, 85, true}, one(snarer())));
    {
        std::vector<Canvas> f;
        f.push_back(sniper_turret());
        f.push_back(sniper_base());
        m.sprites.push_back(out.sprite({"s_enemy_1_1", kSniperS / 2.0, kSniperS / 2.0, true}, f));
    }
    m.sprites.push_back(out.sprite({"s_enemy_1_2", 140, 130, true}, one(generator())));
    {
        std::vector<Canvas> f;
        f.push_back(carrier_hull());
        f.push_back(carrier_veil());
        m.sprites.push_back(out.sprite({"s_enemy_1_3", kCarrierW / 2.0, kCarrierH / 2.0, true}, f));
    }
    m.sprites.push_back(out.sprite({"s_enemy_1_4", 160, 160, true}, one(boss())));
    return m;
}

}  // namespace assetgen
