// What the hero carries: the shield bubble, the laser's muzzle flash, the
// equipment (one image per item of a slot, 100 px: the equipment grid's cell, and
// the pods the launcher and the Bolter show on the ship, whose bolts leave 45 px
// either side), the shield button, and the force field the Cryo generator throws
// over its allies.
#include <cmath>

#include "generators.hpp"
#include "noise.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kWhite = rgb(255, 255, 255);
const RGBA kHeroBlue = rgb(90, 180, 255);
const Tones kSilver{rgb(255, 255, 255), rgb(196, 202, 214), rgb(92, 98, 114), rgb(255, 255, 255), rgb(40, 44, 56)};
const Tones kGlass{rgb(170, 230, 255), rgb(40, 110, 200), rgb(8, 20, 60), rgb(240, 250, 255), rgb(0, 8, 30)};

constexpr int kShieldS = 300;
// Layers are painted from back to front: the gradient body, the lattice, the crescent, then the
// blurred rim added as light. The middle stays almost clear so that the ship shows through.
Canvas shield() {
    constexpr double M = kShieldS / 2.0, R = 132;
    Canvas c(kShieldS, kShieldS);
    cairo_t* cr = c.cr();
    auto body = radial_gradient(M, M, 0, R,
                                {{0.0, rgb(120, 200, 255, 0.0f)},
                                 {0.7, rgb(120, 200, 255, 0.12f)},
                                 {0.93, rgb(170, 230, 255, 0.45f)},
                                 {1.0, rgb(230, 250, 255, 0.9f)}});
    cairo_arc(cr, M, M, R, 0, 2 * kPi);
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    // Faint hexagonal lattice, strongest towards the rim.
    cairo_save(cr);
    // The lattice is larger than the bubble, so it is clipped to the disc. The restore after the
    // loops lifts the clip again for the crescent.
    cairo_arc(cr, M, M, R, 0, 2 * kPi);
    cairo_clip(cr);
    // h is the distance from a cell's centre to its corner and w its flat-to-flat width, about
    // 38.1 px. Rows are 1.5 h = 33 px apart and odd rows shift by w / 2, which makes the cells
    // share edges.
    const double h = 22, w = h * std::sqrt(3.0);
    for (int row = -8; row <= 8; ++row)
        for (int col = -5; col <= 5; ++col) {
            // The test is row % 2 != 0 because C++ gives -1 for negative odd rows; comparing with
            // 1 would leave the upper odd rows unshifted.
            double x = M + col * w + (row % 2 != 0 ? w / 2 : 0), y = M + row * h * 1.5;
            double d = std::hypot(x - M, y - M) / R;
            std::vector<Pt> hex;
            for (int k = 0; k < 6; ++k) hex.push_back(polar(x, y, h, k * 60.0 + 30));
            polygon(cr, hex);
            // Opacity follows the square of the cell centre's distance: 0.05 in the middle, 0.125
            // halfway out and 0.35 at the rim. Neighbouring cells both stroke a shared edge, so it
            // looks stronger than one stroke.
            set_color(cr, rgb(200, 240, 255, static_cast<float>(0.05 + 0.3 * d * d)));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    // Specular crescent on the lit side.
    cairo_new_path(cr);
    // Cairo's y axis points down, so 189 to 261 degrees lies at the upper left.
    cairo_arc(cr, M, M, R - 12, kPi * 1.05, kPi * 1.45);
    set_color(cr, rgb(255, 255, 255, 0.7f));
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The rim has its own canvas so that the blur softens only this line and not the lattice or
    // the crescent.
    Canvas rim(kShieldS, kShieldS);
    cairo_arc(rim.cr(), M, M, R, 0, 2 * kPi);
    set_color(rim.cr(), rgb(140, 210, 255));
    cairo_set_line_width(rim.cr(), 4);
    cairo_stroke(rim.cr());
    blur(rim, 4);
    draw_add(c, rim);
    return c;
}

// The laser cannon's flash, standing on the ship's nose.
constexpr int kFlashW = 72, kFlashH = 96;
// A is the vertical axis and B the base line, 8 px above the bottom edge. make_hero_gear uses the
// same point as origin, so the flash grows upward from the muzzle; the 8 px leave room for the
// blur below.
Canvas muzzle_flash() {
    constexpr double A = kFlashW / 2.0, B = kFlashH - 8;
    Canvas c(kFlashW, kFlashH);
    Canvas g(kFlashW, kFlashH);
    // The outline runs down the right side and back up the left, mirrored about A. Keep the points
    // in matching pairs or the flash will lean.
    std::vector<Pt> spikes = {{A, 4},     {A + 7, B - 40}, {A + 30, B - 30}, {A + 10, B - 14}, {A + 26, B},
                              {A, B - 6}, {A - 26, B},     {A - 10, B - 14}, {A - 30, B - 30}, {A - 7, B - 40}};
    polygon(g.cr(), spikes);
    set_color(g.cr(), rgb(120, 180, 255));
    cairo_fill(g.cr());
    // The blurred copy goes down first and the sharp spikes are painted over it, so the glow shows
    // mainly around them.
    blur(g, 5);
    draw_add(c, g);
    polygon(c.cr(), spikes);
    auto body =
        linear_gradient(0, 0, 0, B, {{0.0, rgb(160, 200, 255, 0.6f)}, {0.6, rgb(220, 235, 255)}, {1.0, kWhite}});
    cairo_set_source(c.cr(), body.get());
    cairo_fill(c.cr());
    add_light(c, A, B - 10, 26, rgb(255, 255, 255, 1.0f), rgb(160, 210, 255, 0.8f));
    return c;
}

constexpr int kIcon = 100;
constexpr double kIA = kIcon / 2.0;

// The seven equipment icons call this last, when their shapes and lights are on the canvas, so
// they share one blue edge glow. The shield button does not use it.
void icon_finish(Canvas& c) {
    halo(c, rgb(120, 190, 255), 3, 0.8f);
}

// A pod on each side of the axis, nose up.
void side_pods(cairo_t* cr, double dx, double top, double bottom, double half_w) {
    for (double s : {1.0, -1.0}) {
        double x = kIA + s * dx;
        plate(cr, sym_poly({{0, top}, {half_w, top + 10}, {half_w, bottom}, {0, bottom + 4}}, x), kSilver, 1.5, 2.5);
    }
}

Canvas laser_cannon() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    plate(cr, sym_poly({{0, 56}, {30, 62}, {34, 86}, {0, 92}}, kIA), kGunmetal, 2.0);
    plate(cr, sym_poly({{0, 10}, {9, 14}, {10, 70}, {0, 72}}, kIA), kSilver, 1.5);
    // The glass rings are wider than the barrel, 15 px against 10 from the axis, and are plated
    // after it so that they wrap across its front.
    for (double y : {30.0, 42.0, 54.0})
        plate(cr, sym_poly({{0, y}, {15, y}, {15, y + 6}, {0, y + 6}}, kIA), kGlass, 1.0, 2.0);
    add_light(c, kIA, 12, 14, rgb(255, 255, 255, 1.0f), rgb(120, 190, 255, 0.8f));
    icon_finish(c);
    return c;
}

Canvas laser_beam() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    plate(cr, pair_poly({{14, 22}, {30, 14}, {36, 60}, {22, 84}, {14, 70}}, kIA), kSilver, 1.5);
    plate(cr, sym_poly({{0, 34}, {14, 40}, {16, 88}, {0, 94}}, kIA), kGunmetal, 1.5);
    plate(cr, ellipse(kIA, 40, 11, 11), kGlass, 1.5, 2.5);
    add_light(c, kIA, 38, 30, rgb(255, 255, 255, 1.0f), rgb(120, 190, 255, 0.8f));
    // The beam starts at y 30, inside the lens, and ends at y 4. It is drawn after the lens so
    // that it appears to leave it.
    neon_line(c, {{kIA, 30}, {kIA, 4}}, 3, kHeroBlue, 3);
    icon_finish(c);
    return c;
}

Canvas missiles() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    side_pods(cr, 38, 18, 82, 11);
    for (double s : {1.0, -1.0})
        for (double d : {-5.0, 5.0}) {
            // The missiles stand at x 7, 17, 83 and 93, two to a pod. Their noses start at y 12, 6
            // px above the pods' tops, and they are plated after the pods to stay visible.
            double x = kIA + s * 38 + d;
            plate(cr, sym_poly({{0, 12}, {3.5, 20}, {3.5, 40}, {0, 40}}, x), kGlass, 0.8, 1.5);
        }
    plate(cr, sym_poly({{0, 54}, {28, 50}, {28, 62}, {0, 66}}, kIA), kGunmetal, 1.5);
    icon_finish(c);
    return c;
}

Canvas shotgun() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    plate(cr, sym_poly({{0, 46}, {40, 40}, {44, 66}, {0, 80}}, kIA), kGunmetal, 2.0);
    // Five short barrels fanned like the pellets.
    for (int k = -2; k <= 2; ++k) {
        cairo_save(cr);
        // Moving the origin to the barrel's foot makes it turn about that foot; the outer barrels
        // lean by 0.18 radians.
        cairo_translate(cr, kIA + k * 15, 56);
        cairo_rotate(cr, k * 0.09);
        plate(cr, poly({{-5, -40}, {5, -40}, {5, 0}, {-5, 0}}), kSilver, 1.2, 2.0);
        cairo_restore(cr);
        // The light is placed in canvas coordinates after the restore, so the lean is worked out
        // by hand: a 40 px barrel turned by 0.09 k moves its muzzle about 3.6 k sideways. For k =
        // 2 the muzzle is near x 87, y 17. Change the barrel's length or angle and this must
        // follow.
        add_light(c, kIA + k * 15 + k * 3.5, 17, 8, rgb(255, 255, 255, 0.9f), rgb(120, 190, 255, 0.6f));
    }
    icon_finish(c);
    return c;
}

Canvas bolter() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    for (double s : {1.0, -1.0}) {
        // The 45 px offset matches where the bolts leave the ship, which puts the pods at x 5 and
        // 95; it is not free spacing.
        double x = kIA + s * 45;
        plate(cr, sym_poly({{0, 20}, {4, 20}, {4, 60}, {0, 60}}, x), kGunmetal, 1.0, 2.0);
        plate(cr, sym_poly({{0, 44}, {7, 48}, {7, 84}, {0, 88}}, x), kSilver, 1.5, 2.5);
        plate(cr, ellipse(x, 62, 4, 6), kGlass, 1.0, 1.5);
        add_light(c, x, 20, 10, rgb(255, 255, 255, 1.0f), rgb(120, 190, 255, 0.7f));
    }
    plate(cr, sym_poly({{0, 62}, {40, 60}, {40, 70}, {0, 72}}, kIA), kGunmetal, 1.2);
    icon_finish(c);
    return c;
}

Canvas rail_gun() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    plate(cr, pair_poly({{6, 6}, {13, 10}, {13, 80}, {6, 80}}, kIA), kSilver, 1.2, 2.0);
    plate(cr, sym_poly({{0, 62}, {24, 66}, {24, 92}, {0, 96}}, kIA), kGunmetal, 1.5);
    // The rails leave a 12 px gap on the axis, and these 8 px coils sit inside it without touching
    // either rail.
    for (double y : {20.0, 36.0, 52.0}) neon_line(c, {{kIA - 4, y}, {kIA + 4, y}}, 2, kHeroBlue, 2);
    icon_finish(c);
    return c;
}

Canvas shield_item() {
    Canvas c(kIcon, kIcon);
    cairo_t* cr = c.cr();
    auto crest = sym_smooth({{0, 10}, {24, 16}, {36, 22}, {32, 56}, {16, 80}, {0, 90}}, kIA);
    plate(cr, crest, kGlass, 3.0);
    auto inner = sym_smooth({{0, 24}, {14, 28}, {22, 32}, {20, 54}, {10, 70}, {0, 76}}, kIA);
    plate(cr, inner, kSilver, 2.0, 2.0);
    add_light(c, kIA, 48, 20, rgb(255, 255, 255, 0.9f), rgb(140, 210, 255, 0.5f));
    icon_finish(c);
    return c;
}

constexpr int kHudS = 150;
Canvas shield_button() {
    constexpr double M = kHudS / 2.0;
    Canvas c(kHudS, kHudS);
    cairo_t* cr = c.cr();
    // The gradient's centre is shifted 20 px up and left to suggest light from there. Parts of the
    // disc beyond its 68 px radius keep the dark end colour, as cairo pads gradients by default.
    auto disc = radial_gradient(M - 20, M - 20, 4, 68, {{0.0, rgb(40, 80, 130)}, {1.0, rgb(6, 14, 30)}});
    cairo_arc(cr, M, M, 64, 0, 2 * kPi);
    cairo_set_source(cr, disc.get());
    cairo_fill(cr);
    neon_line(
        c,
        [&] {
            std::vector<Pt> ring;
            // k runs to 72 inclusive, so the last point falls on the first at 360 degrees and
            // closes the ring.
            for (int k = 0; k <= 72; ++k) ring.push_back(polar(M, M, 64, k * 5.0));
            return ring;
        }(),
        3.5, rgb(110, 200, 255), 3);
    auto crest = sym_smooth({{0, 34}, {22, 40}, {34, 46}, {30, 78}, {16, 100}, {0, 112}}, M);
    plate(cr, crest, kSilver, 2.5);
    auto inner = sym_smooth({{0, 48}, {12, 52}, {20, 56}, {18, 76}, {9, 90}, {0, 96}}, M);
    plate(cr, inner, kGlass, 1.5, 2.0);
    return c;
}

// The generator's field: a cyan hex dome whose bright band sweeps down frame by frame.
constexpr int kFieldS = 300, kFieldFrames = 8;
// Each pixel is computed from its offset to the centre in units of R, so d is 0 in the middle and
// 1 at the rim. Only phase differs between frames; it moves the band and the shimmer while the
// cells stay put.
Canvas force_field(int frame) {
    constexpr double M = kFieldS / 2.0, R = 136;
    Canvas c(kFieldS, kFieldS);
    // The fixed seed gives all frames the same noise field, so the shimmer drifts through it
    // instead of jumping at random.
    Noise noise(0xFF1EU);
    const float phase = static_cast<float>(frame) / kFieldFrames;
    c.shade([&](float x, float y) -> RGBA {
        float dx = (x - static_cast<float>(M)) / static_cast<float>(R),
              dy = (y - static_cast<float>(M)) / static_cast<float>(R);
        float d = std::sqrt(dx * dx + dy * dy);
        if (d >= 1.0f) return {0, 0, 0, 0};
        // Hex cell edges from three families of stripes.
        float u = dx * 9.0f, v = dy * 9.0f;
        // The value is 0.5 on a whole number and 0 midway between two: v = 2 gives 0.5, v = 2.5
        // gives 0. Adding 100 keeps the argument positive, as fabs alone would mirror the stripes
        // about the centre. The next two lines repeat this along directions 60 degrees apart.
        float e1 = std::fabs(std::fmod(std::fabs(v + 100.0f), 1.0f) - 0.5f);
        float e2 = std::fabs(std::fmod(std::fabs(0.866f * u + 0.5f * v + 100.0f), 1.0f) - 0.5f);
        float e3 = std::fabs(std::fmod(std::fabs(0.866f * u - 0.5f * v + 100.0f), 1.0f) - 0.5f);
        // Taking the largest of the three draws an edge wherever any family has one.
        float edge = smoothstep(0.38f, 0.5f, std::max({e1, e2, e3}));
        // The band moves 0.3 per frame, from -1.2 above the dome through 0 at frame 4 to 0.9 at
        // frame 7. The next step would be 1.2, below the dome, so the loop restarts with the
        // band's centre off the dome.
        float band_pos = -1.2f + 2.4f * phase;
        float band = std::exp(-(dy - band_pos) * (dy - band_pos) * 18.0f);
        float shimmer = 0.5f + 0.5f * noise.fbm(dx * 3.0f, dy * 3.0f, phase * 6.0f, 3);
        // The rim brightens from d = 0.82 outward, then the second factor dims the last few
        // hundredths to 0.4, which softens the outline.
        float rim = smoothstep(0.82f, 1.0f, d) * (1.0f - smoothstep(0.97f, 1.0f, d) * 0.6f);
        // The 0.08 keeps the cell interiors faintly visible. The band lifts the edge weight from
        // 0.25 to 0.75, and the sum can pass 1, hence the clamp.
        float a = std::clamp(0.08f + edge * (0.25f + 0.5f * band) * shimmer + rim * 0.8f + band * 0.12f, 0.0f, 1.0f);
        RGBA col = mix(rgb(60, 200, 255), rgb(220, 255, 255), std::clamp(band + rim * 0.5f, 0.0f, 1.0f));
        return {col.r, col.g, col.b, a};
    });
    return c;
}

// All points are fractions of size, so the notched arrowhead scales freely. It points along +x.
Canvas triangle(int size) {
    Canvas c(size, size);
    const double m = size / 2.0;
    polygon(c.cr(), {{m + size * 0.36, m},
                     {m - size * 0.3, m - size * 0.32},
                     {m - size * 0.18, m},
                     {m - size * 0.3, m + size * 0.32}});
    set_color(c.cr(), kWhite);
    cairo_fill(c.cr());
    return c;
}

}  // namespace

// Cases must follow the frame order of s_equip_0 and s_equip_1 in make_hero_gear. Out-of-range
// values still give a picture: a nonzero item in slot 0 is the beam, an unlisted item in slot 1
// the rail gun, and other slots the shield, whatever the item.
Canvas equipment_icon(int slot, int item) {
    if (slot == 0) return item == 0 ? laser_cannon() : laser_beam();
    if (slot == 1) {
        switch (item) {
            case 0:
                return missiles();
            case 1:
                return shotgun();
            case 2:
                return bolter();
            default:
                return rail_gun();
        }
    }
    return shield_item();
}

Manifest make_hero_gear(const AssetWriter& out) {
    Manifest m;
    m.sprites.push_back(out.sprite({"s_shield", kShieldS / 2.0, kShieldS / 2.0, false}, one(shield())));
    m.sprites.push_back(out.sprite({"s_muzzleflash", kFlashW / 2.0, kFlashH - 8.0, false}, one(muzzle_flash())));
    {
        // The position in this list is the item number, so new items belong at the end, here and
        // in equipment_icon.
        std::vector<Canvas> f;
        f.push_back(laser_cannon());
        f.push_back(laser_beam());
        m.sprites.push_back(out.sprite({"s_equip_0", kIA, kIA, false}, f));
    }
    {
        std::vector<Canvas> f;
        f.push_back(missiles());
        f.push_back(shotgun());
        f.push_back(bolter());
        f.push_back(rail_gun());
        m.sprites.push_back(out.sprite({"s_equip_1", kIA, kIA, false}, f));
    }
    m.sprites.push_back(out.sprite({"s_equip_2", kIA, kIA, false}, one(shield_item())));
    m.sprites.push_back(out.sprite({"s_equip_2_HUD", kHudS / 2.0, kHudS / 2.0, false}, one(shield_button())));
    {
        std::vector<Canvas> f;
        for (int k = 0; k < kFieldFrames; ++k) f.push_back(force_field(k));
        m.sprites.push_back(out.sprite({"s_forcefield_1", kFieldS / 2.0, kFieldS / 2.0, false}, f));
    }
    // The origin 18 is half of the size passed to triangle; change them together.
    m.sprites.push_back(out.sprite({"s_triangle", 18, 18, false}, one(triangle(36))));
    return m;
}

}  // namespace assetgen
