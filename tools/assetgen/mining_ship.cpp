// The miner ship and its drill, the two power-up icons, their on-screen slots and
// the breaker's direction arrows. The miner is a stubby work craft in hazard yellow
// so it never reads as the silver hero; the interface pieces glow terminal green.
#include <cmath>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const Tones kHazard{rgb(255, 236, 140), rgb(236, 180, 30), rgb(120, 80, 8), rgb(255, 250, 210), rgb(60, 36, 2)};
const Tones kSteel{rgb(220, 224, 232), rgb(140, 146, 160), rgb(56, 60, 74), rgb(255, 255, 255), rgb(20, 22, 30)};
const Tones kGlass{rgb(200, 250, 255), rgb(40, 120, 170), rgb(8, 24, 50), rgb(255, 255, 255), rgb(0, 8, 20)};
const RGBA kUi = rgb(90, 255, 140);

constexpr int kMinerW = 96, kMinerH = 120;

// Pointing up: a broad cab between two thruster pods, clamp arms at the nose.
Canvas miner() {
    Canvas c(kMinerW, kMinerH);
    cairo_t* cr = c.cr();
    constexpr double A = kMinerW / 2.0;
    plate(cr, pair_poly({{26, 22}, {36, 14}, {40, 30}, {32, 44}}, A), kSteel, 1.5, 2.5);  // clamp arms
    plate(cr, pair_poly({{28, 46}, {44, 52}, {46, 100}, {40, 112}, {28, 110}, {26, 60}}, A), kSteel, 2.0);  // pods
    auto body = sym_poly({{0, 18}, {16, 22}, {26, 40}, {28, 96}, {20, 108}, {0, 110}}, A);
    plate(cr, body, kHazard, 2.5);
    // Hazard chevrons across the lower body.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    for (double y = 74; y < 104; y += 14) {
        polygon(cr, {{A - 30, y}, {A, y - 10}, {A + 30, y}, {A + 30, y + 6}, {A, y - 4}, {A - 30, y + 6}});
        set_color(cr, rgb(30, 22, 10, 0.85f));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    plate(cr, sym_smooth({{0, 30}, {10, 34}, {14, 48}, {10, 60}, {0, 62}}, A), kGlass, 1.5, 2.5);  // canopy
    add_light(c, A - 4, 40, 6, rgb(255, 255, 255, 0.9f), rgb(160, 230, 255, 0.3f));
    for (double s : {-1.0, 1.0}) {
        add_light(c, A + s * 36, 112, 9, rgb(255, 250, 220, 1.0f), rgb(255, 150, 40, 0.7f));  // engines
        add_light(c, A + s * 22, 50, 4, rgb(255, 255, 200, 0.9f), rgb(255, 180, 40, 0.4f));   // work lamps
    }
    halo(c, rgb(255, 200, 60), 3, 0.6f);
    return c;
}

constexpr int kDrillW = 44, kDrillH = 60;

// A fluted cone pointing up from its collar; the origin is the collar's centre.
Canvas drill_bit() {
    Canvas c(kDrillW, kDrillH);
    cairo_t* cr = c.cr();
    constexpr double A = kDrillW / 2.0;
    plate(cr, sym_poly({{0, 4}, {6, 16}, {14, 44}, {16, 50}, {0, 50}}, A), kSteel, 1.5, 2.5);
    // Spiral flutes.
    for (double y = 16; y < 48; y += 8)
        line(cr, {{A - (y - 4) * 0.3, y + 4}, {A + (y - 4) * 0.3, y - 2}}, 2.0, rgb(40, 44, 60));
    plate(cr, poly({{A - 18, 48}, {A + 18, 48}, {A + 18, 58}, {A - 18, 58}}), kHazard, 1.5, 2.0);
    add_light(c, A, 6, 5, rgb(255, 255, 255, 0.8f), rgb(200, 230, 255, 0.3f));
    return c;
}

constexpr int kIcon = 64;

// 0 explosive: a charge with a lit fuse; 1 breaker: a ram with chevrons to both sides.
Canvas powerup_icon(int kind) {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    constexpr double M = kIcon / 2.0;
    if (kind == 0) {
        const Tones kCharge{rgb(255, 150, 120), rgb(210, 40, 30), rgb(90, 8, 10), rgb(255, 220, 200), rgb(40, 0, 4)};
        std::vector<Pt> burst;
        for (int k = 0; k < 16; ++k) burst.push_back(polar(M, M + 3, k % 2 == 0 ? 29 : 20, k * 22.5));
        plate(cr, poly(burst), kHazard, 1.5, 2.0);
        plate(cr, ellipse(M, M + 4, 15, 15), kCharge, 2.0, 2.5);
        line(cr, {{M + 6, M - 9}, {M + 12, M - 18}, {M + 18, M - 20}}, 3.0, rgb(60, 50, 40));
        add_light(c, M + 18, M - 21, 7, rgb(255, 255, 220, 1.0f), rgb(255, 160, 40, 0.8f));
        add_light(c, M - 5, M, 5, rgb(255, 255, 255, 0.6f), rgb(255, 200, 200, 0.2f));
        halo(c, rgb(255, 110, 40), 3, 0.8f);
    } else {
        const Tones kRam{rgb(200, 255, 255), rgb(40, 180, 230), rgb(8, 50, 100), rgb(255, 255, 255), rgb(0, 20, 40)};
        plate(cr, poly({{M - 10, M - 14}, {M + 10, M - 14}, {M + 10, M + 14}, {M - 10, M + 14}}), kSteel, 1.5, 2.5);
        for (double s : {-1.0, 1.0}) {
            plate(cr, poly({{M + s * 12, M - 14}, {M + s * 28, M}, {M + s * 12, M + 14}, {M + s * 18, M}}), kRam, 1.5,
                  2.0);
        }
        halo(c, rgb(60, 200, 255), 3, 0.8f);
    }
    return c;
}

constexpr int kSlot = 150;

// A holographic bracket frame; the two slots differ by their number of pips.
Canvas slot_frame(int slot) {
    Canvas c(kSlot, kSlot);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 10, 10, kSlot - 20, kSlot - 20);
    set_color(cr, rgb(10, 40, 24, 0.55f));
    cairo_fill(cr);
    const double a = 12, b = kSlot - 12, arm = 34;
    std::vector<std::vector<Pt>> brackets = {
        {{a, a + arm}, {a, a}, {a + arm, a}},
        {{b - arm, a}, {b, a}, {b, a + arm}},
        {{b, b - arm}, {b, b}, {b - arm, b}},
        {{a + arm, b}, {a, b}, {a, b - arm}},
    };
    neon_lines(c, brackets, 4, kUi, 4);
    cairo_rectangle(cr, 18, 18, kSlot - 36, kSlot - 36);
    set_color(cr, rgb(90, 255, 140, 0.35f));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int k = 0; k <= slot; ++k) {
        cairo_arc(cr, kSlot - 26 - k * 12, kSlot - 26, 3.5, 0, 2 * kPi);
        set_color(cr, kUi);
        cairo_fill(cr);
    }
    return c;
}

constexpr int kArrow = 80;

// 0 points left, 1 right: a double chevron.
Canvas arrow(int side) {
    Canvas c(kArrow, kArrow);
    const double s = side == 0 ? -1.0 : 1.0, M = kArrow / 2.0;
    std::vector<std::vector<Pt>> chevrons;
    for (double off : {-10.0, 10.0})
        chevrons.push_back({{M - s * 12 + s * off, M - 20}, {M + s * 8 + s * off, M}, {M - s * 12 + s * off, M + 20}});
    neon_lines(c, chevrons, 7, rgb(90, 220, 255), 5);
    return c;
}

}  // namespace

Manifest make_mining_craft(const AssetWriter& out) {
    Manifest m;
    std::vector<Canvas> ship;
    ship.push_back(miner());
    m.sprites.push_back(out.sprite({"s_miner", kMinerW / 2.0, kMinerH / 2.0, false}, ship));
    std::vector<Canvas> bit;
    bit.push_back(drill_bit());
    m.sprites.push_back(out.sprite({"s_drill", kDrillW / 2.0, 54, false}, bit));
    std::vector<Canvas> icons;
    for (int k = 0; k < 2; ++k) icons.push_back(powerup_icon(k));
    m.sprites.push_back(out.sprite({"s_powerups", kIcon / 2.0, kIcon / 2.0, false}, icons));
    std::vector<Canvas> slots;
    for (int k = 0; k < 2; ++k) slots.push_back(slot_frame(k));
    m.sprites.push_back(out.sprite({"s_powerup_ui", kSlot / 2.0, kSlot / 2.0, false}, slots));
    std::vector<Canvas> arrows;
    for (int k = 0; k < 2; ++k) arrows.push_back(arrow(k));
    m.sprites.push_back(out.sprite({"s_arrows", kArrow / 2.0, kArrow / 2.0, false}, arrows));
    return m;
}

}  // namespace assetgen
