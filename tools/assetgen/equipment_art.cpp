// The equipment and customize screens' art: each item's large picture and its blue
// blueprint (one sub-image per item of a slot), the locks, the level ring, the
// company logos, the crew portraits and the ship outline of the page menu.
#include <cmath>
#include <string>
#include <utility>

#include "generators.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const Tones kSilverPlate{rgb(255, 255, 255), rgb(196, 202, 214), rgb(92, 98, 114), rgb(255, 255, 255), rgb(40, 44, 56)};

constexpr int kPicW = 320, kPicH = 440;  // left of the stat panels, above the description
// Indexed by slot. make_equipment_art draws this many sub-images for both the display and the
// blueprint sprite of a slot, so a changed count changes both together.
constexpr int kItemsPerSlot[3] = {2, 4, 1};

// The icon blown up onto a canvas, centred at (cx, cy).
void paint_icon(Canvas& c, int slot, int item, double cx, double cy, double scale, double alpha) {
    Canvas icon = equipment_icon(slot, item);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // This offset is applied before the scale, so it is in canvas pixels and has to use the scaled
    // size: an icon 100 px wide at scale 2.8 centred on 160 starts at 160 - 140 = 20.
    cairo_translate(cr, cx - icon.width() * scale / 2, cy - icon.height() * scale / 2);
    cairo_scale(cr, scale, scale);
    // Cairo fixes a source to the transform in force when it is set, so this must come after the
    // translate and scale. It also installs a new pattern, which is why the filter is set
    // afterwards.
    cairo_set_source_surface(cr, icon.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// The owned item on a lit pedestal with a soft glow.
Canvas display_picture(int slot, int item) {
    Canvas c(kPicW, kPicH);
    cairo_t* cr = c.cr();
    const double cx = kPicW / 2.0;
    // The gradient runs upwards, from alpha 0.35 at the pedestal (y 390) to nothing at y 60, while
    // the beam widens from 220 to 300 px.
    auto beam = linear_gradient(0, 390, 0, 60, {{0, rgb(120, 255, 160, 0.35f)}, {1, rgb(120, 255, 160, 0.0f)}});
    polygon(cr, {{cx - 110, 390}, {cx + 110, 390}, {cx + 150, 60}, {cx - 150, 60}});
    cairo_set_source(cr, beam.get());
    cairo_fill(cr);
    plate(cr, ellipse(cx, 395, 120, 26), kGunmetal, 2.0);
    neon_line(c, {{cx - 100, 388}, {cx + 100, 388}}, 3, rgb(140, 255, 180), 4);
    // The item is drawn alone on a scratch canvas so that the glow is made from its shape and not
    // from the beam and pedestal already on c.
    Canvas glow(kPicW, kPicH);
    paint_icon(glow, slot, item, cx, 215, 2.8, 1);
    Canvas halo_c = glow_of(glow, rgb(140, 255, 190), 10, 0.9f);
    draw_add(c, halo_c, 0.8);
    // Painted again over the added glow, at the same centre and scale, so the item covers the
    // light instead of being washed out by it.
    paint_icon(c, slot, item, cx, 215, 2.8, 1);
    return c;
}

// The item not yet crafted: a blueprint of its silhouette on a grid.
Canvas blue_picture(int slot, int item) {
    Canvas c(kPicW, kPicH);
    cairo_t* cr = c.cr();
    set_color(cr, rgb(20, 70, 150, 0.35f));
    cairo_rectangle(cr, 10, 40, kPicW - 20, kPicH - 60);
    cairo_fill(cr);
    set_color(cr, rgb(120, 190, 255, 0.35f));
    cairo_set_line_width(cr, 1);
    // The half pixel centres each 1 px line on a pixel column instead of smearing it over two. The
    // panel is 300 by 380 px, both multiples of 20, so the first and last lines fall on its edges;
    // a new picture size should keep that.
    for (int x = 10; x <= kPicW - 10; x += 20) {
        cairo_move_to(cr, x + 0.5, 40);
        cairo_line_to(cr, x + 0.5, kPicH - 20);
    }
    for (int y = 40; y <= kPicH - 20; y += 20) {
        cairo_move_to(cr, 10, y + 0.5);
        cairo_line_to(cr, kPicW - 10, y + 0.5);
    }
    // The whole grid is one path with one stroke, so the translucent lines do not get brighter
    // where they cross.
    cairo_stroke(cr);
    set_color(cr, rgb(160, 215, 255, 0.9f));
    cairo_set_line_width(cr, 2);
    // Inset by 1 px so that the 2 px stroke stays within the filled panel: its left side covers x
    // 10 to 12.
    cairo_rectangle(cr, 11, 41, kPicW - 22, kPicH - 62);
    cairo_stroke(cr);
    // The silhouette in blueprint blue, its outline glowing.
    Canvas shape(kPicW, kPicH);
    // Same centre and scale as in display_picture, so the silhouette sits exactly where the
    // finished item appears. Only the two glows made from it reach c, never the icon itself.
    paint_icon(shape, slot, item, kPicW / 2.0, 215, 2.8, 1);
    Canvas ink = glow_of(shape, rgb(150, 210, 255), 1, 1.0f);
    Canvas wide = glow_of(shape, rgb(90, 160, 255), 6, 0.8f);
    draw_add(c, wide, 0.6);
    draw_over(c, ink, 0.55);
    return c;
}

Canvas padlock(double s) {
    const int w = static_cast<int>(100 * s), h = static_cast<int>(124 * s);
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double m = w / 2.0;
    cairo_new_path(cr);
    cairo_arc(cr, m, 50 * s, 28 * s, kPi, 2 * kPi);
    cairo_line_to(cr, m + 28 * s, 60 * s);
    cairo_set_line_width(cr, 12 * s);
    set_color(cr, rgb(200, 206, 220));
    cairo_move_to(cr, m - 28 * s, 60 * s);
    cairo_line_to(cr, m - 28 * s, 50 * s);
    cairo_stroke(cr);
    plate(cr, poly({{m - 44 * s, 58 * s}, {m + 44 * s, 58 * s}, {m + 44 * s, 118 * s}, {m - 44 * s, 118 * s}}), kGold,
          2.5 * s, 3 * s);
    plate(cr, ellipse(m, 82 * s, 8 * s, 8 * s), kGunmetal, 1 * s, 1.5 * s);
    plate(cr, poly({{m - 4 * s, 84 * s}, {m + 4 * s, 84 * s}, {m + 5 * s, 104 * s}, {m - 5 * s, 104 * s}}), kGunmetal,
          1 * s, 1.5 * s);
    halo(c, rgb(0, 0, 0), static_cast<int>(3 * s) + 1, 0.6f);
    return c;
}

Canvas level_ring() {
    constexpr int S = 120;
    Canvas c(S, S);
    Canvas g(S, S);
    // The same ring goes on both canvases, 4 px wide on c and 8 px on g, which is later blurred
    // and laid underneath as the glow. The ticks are drawn on c alone and cast none.
    for (Canvas* k : {&c, &g}) {
        circle_path(k->cr(), S / 2.0, S / 2.0, 48);
        set_color(k->cr(), rgb(255, 255, 255));
        cairo_set_line_width(k->cr(), k == &c ? 4 : 8);
        cairo_stroke(k->cr());
    }
    for (int t = 0; t < 24; ++t) {
        const double a = t * 15.0;
        line(c.cr(), {polar(S / 2.0, S / 2.0, 54, a), polar(S / 2.0, S / 2.0, 58, a)}, 2, rgb(255, 255, 255, 0.8f));
    }
    blur(g, 5);
    draw_under(c, g, 0.7);
    return c;
}

constexpr int kLogo = 120;
// Eight company marks: a shape, a colour pair and an emblem each.
Canvas logo(int n) {
    Canvas c(kLogo, kLogo);
    cairo_t* cr = c.cr();
    const double m = kLogo / 2.0;
    static const RGBA kA[8] = {rgb(255, 120, 40),  rgb(60, 200, 255), rgb(120, 255, 140), rgb(255, 210, 60),
                               rgb(210, 110, 255), rgb(255, 80, 110), rgb(240, 240, 250), rgb(40, 230, 210)};
    const RGBA a = kA[n % 8], b = scaled(a, 0.45f);
    const Tones t{mix(a, rgb(255, 255, 255), 0.4f), a, b, mix(a, rgb(255, 255, 255), 0.7f), scaled(a, 0.2f)};
    std::vector<Pt> outline;
    const int sides = 3 + n % 4;  // triangle, square, pentagon, hexagon
    for (int k = 0; k < sides; ++k) outline.push_back(polar(m, m, 50, 90 + 360.0 * k / sides));
    plate(cr, poly(outline), t, 4, 3);
    std::vector<Pt> inner;
    if (n < 4) {
        for (int k = 0; k < 10; ++k) inner.push_back(polar(m, m, k % 2 ? 10 : 24, 90 + 36.0 * k));  // a star
    } else {
        for (int k = 0; k < 3; ++k) inner.push_back(polar(m, m, 22, -90 + 120.0 * k));  // a chevron
        inner.push_back({m, m + 6});
    }
    plate(cr, poly(inner), kSilverPlate, 2, 2);
    add_light(c, m - 16, m - 18, 18, rgb(255, 255, 255, 0.5f), rgb(255, 255, 255, 0.0f));
    return c;
}

constexpr int kCrewW = 120, kCrewH = 160;
// Eight crew portraits: head and shoulders, each with its own skin, hair and suit.
Canvas crew(int n) {
    Canvas c(kCrewW, kCrewH);
    cairo_t* cr = c.cr();
    const double m = kCrewW / 2.0;
    static const RGBA kSkin[4] = {rgb(250, 214, 180), rgb(198, 140, 100), rgb(120, 80, 56), rgb(170, 220, 200)};
    static const RGBA kHair[4] = {rgb(40, 30, 26), rgb(220, 190, 90), rgb(190, 60, 40), rgb(230, 230, 240)};
    static const RGBA kSuit[4] = {rgb(60, 90, 160), rgb(150, 60, 50), rgb(60, 130, 90), rgb(110, 110, 130)};
    // Skin repeats after four portraits, so the other two indices are shifted to keep the pairs
    // distinct. Portraits 0 and 4 share skin 0, but take hair 0 and 1 and suits 0 and 2.
    const RGBA skin = kSkin[n % 4], hair = kHair[(n + n / 4) % 4], suit = kSuit[(n / 2 + n) % 4];
    auto bg = linear_gradient(0, 0, 0, kCrewH, {{0, rgb(20, 40, 60)}, {1, rgb(6, 12, 24)}});
    cairo_rectangle(cr, 0, 0, kCrewW, kCrewH);
    cairo_set_source(cr, bg.get());
    cairo_fill(cr);
    auto tones = [](RGBA x) {
        return Tones{mix(x, rgb(255, 255, 255), 0.3f), x, scaled(x, 0.6f), mix(x, rgb(255, 255, 255), 0.5f),
                     scaled(x, 0.3f)};
    };
    // The shoulders run to y 162, past the 160 px canvas, so their lower edge is cut off. From
    // here the order matters: neck, head, hair and eyes each overlap what was drawn before.
    plate(cr, sym_smooth({{0, 116}, {30, 118}, {52, 134}, {58, 162}, {0, 162}}, m), tones(suit), 2, 2);
    plate(cr, poly({{m - 10, 96}, {m + 10, 96}, {m + 12, 122}, {m - 12, 122}}), tones(skin), 1, 2);
    plate(cr, ellipse(m, 70, 26, 32), tones(skin), 2, 2.5);
    if (n % 2 == 0) {
        plate(cr, sym_smooth({{0, 34}, {24, 40}, {30, 62}, {22, 54}, {0, 48}}, m), tones(hair), 1.5, 2);
    } else {
        plate(cr, sym_smooth({{0, 32}, {28, 40}, {32, 96}, {24, 70}, {0, 46}}, m), tones(hair), 1.5, 2);
    }
    for (double s : {-1.0, 1.0}) plate(cr, ellipse(m + s * 10, 70, 3.5, 4), tones(rgb(30, 30, 40)), 0.5, 1);
    line(cr, {{m - 8, 88}, {m, 91}, {m + 8, 88}}, 2, scaled(skin, 0.55f));
    // A collar light in the suit's colour: captains and engineers wear their rank.
    add_light(c, m, 132, 10, rgb(255, 255, 255, 0.9f), mix(suit, rgb(255, 255, 255), 0.3f));
    cairo_rectangle(cr, 1.5, 1.5, kCrewW - 3, kCrewH - 3);
    set_color(cr, rgb(140, 210, 255, 0.6f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

// The hero hull as a white line drawing; the terminal tints it.
Canvas rocket_outline() {
    constexpr int W = 300, H = 400;
    Canvas c(W, H);
    const double m = W / 2.0;
    const std::vector<Pt> hull =
        mirrored({{0, 20}, {22, 80}, {34, 160}, {120, 270}, {126, 330}, {40, 300}, {30, 350}, {0, 360}}, m);
    std::vector<std::vector<Pt>> lines;
    std::vector<Pt> closed = hull;
    closed.push_back(hull.front());
    lines.push_back(closed);
    lines.push_back({{m, 60}, {m, 340}});
    lines.push_back({{m - 34, 160}, {m - 40, 300}});
    lines.push_back({{m + 34, 160}, {m + 40, 300}});
    lines.push_back({{m - 12, 100}, {m, 80}, {m + 12, 100}, {m + 10, 140}, {m - 10, 140}, {m - 12, 100}});
    neon_lines(c, lines, 3, rgb(255, 255, 255), 4);
    return c;
}

}  // namespace

Manifest make_equipment_art(const AssetWriter& out) {
    Manifest m;
    for (int slot = 0; slot < 3; ++slot) {
        std::vector<Canvas> display, blue;
        for (int item = 0; item < kItemsPerSlot[slot]; ++item) {
            // Both pictures are pushed in the same pass, so one sub-image index means the same
            // item in either sprite.
            display.push_back(display_picture(slot, item));
            blue.push_back(blue_picture(slot, item));
        }
        m.sprites.push_back(out.sprite({"s_equipDisplay_" + std::to_string(slot), 0, 0, false}, display));
        m.sprites.push_back(out.sprite({"s_equipBlue_" + std::to_string(slot), 0, 0, false}, blue));
    }
    for (const auto& [name, scale] : {std::pair{"s_gui_lock", 1.2}, std::pair{"s_lock", 0.45}}) {
        auto v = one(padlock(scale));
        // The centre is read from the finished canvas because padlock() rounds its size down.
        m.sprites.push_back(out.sprite({name, v[0].width() / 2.0, v[0].height() / 2.0, false}, v));
    }
    // Half of the size S inside level_ring(), to be changed along with it.
    m.sprites.push_back(out.sprite({"s_gui_circle_0", 60, 60, false}, one(level_ring())));
    {
        std::vector<Canvas> v;
        for (int n = 0; n < 8; ++n) v.push_back(logo(n));
        m.sprites.push_back(out.sprite({"spr_logo", 0, 0, false}, v));
    }
    {
        std::vector<Canvas> v;
        for (int n = 0; n < 8; ++n) v.push_back(crew(n));
        m.sprites.push_back(out.sprite({"spr_crew", 0, 0, false}, v));
    }
    m.sprites.push_back(out.sprite({"s_gui_rocketoutline", 0, 0, false}, one(rocket_outline())));
    return m;
}

}  // namespace assetgen
