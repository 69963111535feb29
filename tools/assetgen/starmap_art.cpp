// The navigation screen's art: the map grid behind the terminal display, the star,
// the location icons (drawn white, the game tints them the terminal's green), and
// the wanted poster's pieces on the projected panel.
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

const RGBA kWhiteInk = rgb(255, 255, 255);

// The terminal backdrop less 80 px a side (s_Terminal is 1080 x 860); the 6 x 6 map
// square of the display sits inside it at (150, 40), 620 px a side.
constexpr int kGridW = 920, kGridH = 700;
// The square is centred, as 150 + 620 + 150 = 920 and 40 + 620 + 40 = 700; a change to one of
// these sizes needs the margins worked out again.
constexpr double kMapX = 150, kMapY = 40, kMapS = 620;

Canvas map_grid() {
    Canvas c(kGridW, kGridH);
    Noise n(0x6A1DU);
    c.shade([&](float x, float y) {
        // Offsets run from -1 to 1 across the canvas. Halfway along an edge the vignette is down
        // to 0.2; in the corners the distance is about 1.41, the result would be negative and the
        // clamp holds it at 0.
        const float dx = (x - kGridW / 2.0f) / (kGridW / 2.0f), dy = (y - kGridH / 2.0f) / (kGridH / 2.0f);
        const float vignette = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) * 0.8f, 0.0f, 1.0f);
        const float cloud = n.fbm(x * 0.006f, y * 0.006f, 4) * 0.5f + 0.5f;
        float a = 0.10f + 0.25f * vignette * cloud;
        if (static_cast<int>(y) % 3 == 0) a *= 0.6f;  // scanlines
        return RGBA{0.12f, 0.45f, 0.18f, a};
    });
    // The line work gets a canvas of its own so that the glow at the end is made from the lines
    // and not from the cloudy background.
    Canvas lines(kGridW, kGridH);
    cairo_t* cr = lines.cr();
    // Fine sub-grid over the whole backdrop.
    for (double x = kMapX; x > 0; x -= kMapS / 12) cairo_rectangle(cr, x, 0, 0.6, kGridH);
    // Steps are half a map cell, about 51.7 px, and start from the map's own edge in both
    // directions, so every second line falls on a cell border.
    for (double x = kMapX; x < kGridW; x += kMapS / 12) cairo_rectangle(cr, x, 0, 0.6, kGridH);
    // No upward loop is needed: the map starts 40 px down, less than one step, so no line would
    // fit above it.
    for (double y = kMapY; y < kGridH; y += kMapS / 12) cairo_rectangle(cr, 0, y, kGridW, 0.6);
    set_color(cr, green(0.16f));
    // The whole sub-grid is filled as one path, so the translucent green does not build up where
    // lines cross.
    cairo_fill(cr);
    // The cells of the map.
    for (int i = 0; i <= 6; ++i) {
        // Seven lines bound six cells. Taking off 0.75 centres each 1.5 px bar on its border.
        const double o = kMapX + i * kMapS / 6, p = kMapY + i * kMapS / 6;
        cairo_rectangle(cr, o - 0.75, kMapY, 1.5, kMapS);
        cairo_rectangle(cr, kMapX, p - 0.75, kMapS, 1.5);
    }
    set_color(cr, green(0.45f));
    cairo_fill(cr);
    // Orbit rings round the star at the map's centre.
    const double cx = kMapX + kMapS / 2, cy = kMapY + kMapS / 2;
    for (int k = 1; k <= 3; ++k) {
        // The radii are about 95, 199 and 302. The 8 px taken off keeps the rings from touching
        // the cell borders at the axes, and the largest inside the square's half side of 310.
        circle_path(cr, cx, cy, k * kMapS / 6 - 8);
        set_color(cr, green(0.22f));
        cairo_set_line_width(cr, 1.2);
        double dash[] = {6, 8};
        // The offset grows with k, so the dashes of neighbouring rings start at different points.
        cairo_set_dash(cr, dash, 2, k * 3.0);
        cairo_stroke(cr);
    }
    // The dash pattern stays in the context until it is cleared; without this the brackets below
    // would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Corner brackets of the map square and tick marks along its edges.
    const double b = 28;
    for (int sx = 0; sx < 2; ++sx)
        for (int sy = 0; sy < 2; ++sy) {
            const double x = kMapX + sx * kMapS, y = kMapY + sy * kMapS;
            // dx and dy point into the square from each corner, so one set of points draws all
            // four brackets. At the top left the line goes (178, 34), (144, 34), (144, 68): 6 px
            // outside the square, with arms reaching back past the corner.
            const double dx = sx == 0 ? 1 : -1, dy = sy == 0 ? 1 : -1;
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx * b, y - dy * 6);
            cairo_line_to(cr, x - dx * 6, y - dy * 6);
            cairo_line_to(cr, x - dx * 6, y + dy * b);
            set_color(cr, green(0.9f));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    for (int i = 0; i < 6; ++i) {
        // Ticks mark the middle of each cell, the first about 51.7 px along. They lie between 6
        // and 12 px outside the square, clear of its border.
        const double m = kMapS / 12 + i * kMapS / 6;
        cairo_rectangle(cr, kMapX + m - 1, kMapY - 12, 2, 6);
        cairo_rectangle(cr, kMapX + m - 1, kMapY + kMapS + 6, 2, 6);
        cairo_rectangle(cr, kMapX - 12, kMapY + m - 1, 6, 2);
        cairo_rectangle(cr, kMapX + kMapS + 6, kMapY + m - 1, 6, 2);
    }
    set_color(cr, green(0.7f));
    cairo_fill(cr);
    // Side gauges left and right of the map: stacked bars like a sensor readout.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 40 : kGridW - 90;
        for (int i = 0; i < 14; ++i) {
            // The sine gives uneven but repeatable lengths from 20 to 50 px, and adding side keeps
            // the two gauges from matching.
            const double w = 20 + 30 * std::fabs(std::sin(i * 1.7 + side));
            // Left bars grow rightward from x = 40. Right bars are shifted by 50 - w so that they
            // all end at x = 880, which leaves the same 40 px margin.
            cairo_rectangle(cr, side == 0 ? x : x + 50 - w, 90 + i * 38, w, 14);
        }
        set_color(cr, green(0.28f));
        cairo_fill(cr);
    }
    glow_over(c, lines, kGreen, 3, 1.0f);
    return c;
}

// A white sun with a soft corona and four long rays; tinted green on the map.
Canvas star() {
    constexpr int S = 160;
    constexpr double m = S / 2.0;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    // The corona touches the canvas edges, but its gradient has reached zero alpha there, so no
    // rim shows.
    circle_path(cr, m, m, m);
    auto corona = radial_gradient(m, m, 0, m,
                                  {{0.0, rgb(255, 255, 255, 0.9f)},
                                   {0.25, rgb(255, 255, 255, 0.45f)},
                                   {0.6, rgb(255, 255, 255, 0.1f)},
                                   {1.0, rgb(255, 255, 255, 0)}});
    cairo_set_source(cr, corona.get());
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        // Even steps give the long rays, reaching 76 px along the axes; odd ones give four fainter
        // diagonals of 44 px between them.
        const double a = i * kPi / 4, r = i % 2 == 0 ? m - 4 : m * 0.55;
        cairo_new_path(cr);
        // Each ray is a thin triangle whose base runs through the centre, 5 px to either side at
        // right angles to the ray.
        cairo_move_to(cr, m + 5 * std::cos(a + kPi / 2), m + 5 * std::sin(a + kPi / 2));
        cairo_line_to(cr, m + r * std::cos(a), m + r * std::sin(a));
        cairo_line_to(cr, m + 5 * std::cos(a - kPi / 2), m + 5 * std::sin(a - kPi / 2));
        cairo_close_path(cr);
        set_color(cr, rgb(255, 255, 255, i % 2 == 0 ? 0.85f : 0.5f));
        cairo_fill(cr);
    }
    // The disc is drawn last to cover the point where the ray bases meet.
    circle_path(cr, m, m, 18);
    // The highlight sits up and to the left. The far side of the disc lies beyond the gradient's
    // 20 px radius, where cairo carries on with the last grey.
    auto core = radial_gradient(m - 5, m - 5, 1, 20, {{0.0, kWhiteInk}, {1.0, rgb(225, 225, 225)}});
    cairo_set_source(cr, core.get());
    cairo_fill(cr);
    return c;
}

// Threat icons: a ring with one to four pips round it; frame 4, the gateway, a gate of spokes.
constexpr int kIconS = 72;
constexpr double kIconM = kIconS / 2.0;

Canvas threat_icon(int threat) {
    Canvas c(kIconS, kIconS);
    Canvas lines(kIconS, kIconS);
    cairo_t* cr = lines.cr();
    set_color(cr, kWhiteInk);
    // Values 0 to 3 give one to four pips; 4 or above takes the gate branch.
    if (threat < 4) {
        circle_path(cr, kIconM, kIconM, 22);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        const int pips = threat + 1;
        for (int i = 0; i < pips; ++i) {
            // Pips fan out 36 degrees apart, centred on straight up. With four, i - 1.5 puts them
            // at -54, -18, 18 and 54 degrees from the vertical; a single one points straight up.
            const double a = -kPi / 2 + (i - (pips - 1) / 2.0) * kPi / 5;
            // The angle a follows cairo's sense, clockwise on screen, while polar counts
            // counterclockwise in degrees, hence the minus sign: -pi/2 becomes 90, which is up.
            // The tip at 33 leaves 3 px of canvas for the glow, and the base at 26 stays clear of
            // the ring.
            const Pt tip = polar(kIconM, kIconM, 33, -a / kPi * 180);
            const Pt l = polar(kIconM, kIconM, 26, -(a - 0.18) / kPi * 180);
            const Pt r = polar(kIconM, kIconM, 26, -(a + 0.18) / kPi * 180);
            polygon(cr, {tip, l, r});
            cairo_fill(cr);
        }
    } else {
        for (int k = 0; k < 2; ++k) {
            circle_path(cr, kIconM, kIconM, 30 - k * 9);
            cairo_set_line_width(cr, k == 0 ? 3 : 2);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 8; ++i) {
            // The outer end is turned 20 degrees past the inner one, so the spokes slant like a
            // pinwheel. They start inside the inner ring of 21 and end on the outer one of 30.
            const Pt a = polar(kIconM, kIconM, 14, i * 45), b = polar(kIconM, kIconM, 30, i * 45 + 20);
            cairo_new_path(cr);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    glow_over(c, lines, kWhiteInk, 2, 0.8f);
    return c;
}

// The mining mark: a toothed drill ring round a gem; the map turns it slowly.
Canvas mining_icon() {
    Canvas c(kIconS, kIconS);
    cairo_t* cr = c.cr();
    std::vector<Pt> teeth;
    for (int i = 0; i < 24; ++i) {
        // Corners come in pairs: i = 0 and 1 lie at 34, 2 and 3 at 27, then out again. Four
        // corners make one tooth and gap, so 24 of them give six teeth.
        const double r = (i / 2) % 2 == 0 ? 34 : 27;
        teeth.push_back(polar(kIconM, kIconM, r, i * 15));
    }
    // Under the even-odd rule the inner circle cuts a hole whichever way it is wound.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(cr);
    polygon(cr, teeth);
    // Starting a new sub-path stops cairo from joining the last tooth to the arc with a straight
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, kIconM, kIconM, 21, 0, 2 * kPi);
    set_color(cr, rgb(255, 255, 255, 0.85f));
    cairo_fill(cr);
    // The fill rule belongs to the context, so it is put back before the gem is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    polygon(cr, {{kIconM, kIconM - 11}, {kIconM + 9, kIconM}, {kIconM, kIconM + 11}, {kIconM - 9, kIconM}});
    set_color(cr, kWhiteInk);
    cairo_fill(cr);
    return c;
}

// A white skull, the game tints it red.
Canvas skull() {
    constexpr int W = 44, H = 50;
    constexpr double m = W / 2.0;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    const Tones bone{kWhiteInk, rgb(235, 235, 235), rgb(190, 190, 190), kWhiteInk, rgb(150, 150, 150)};
    // The half outline runs from crown to chin, with x measured from the axis and both ends on it.
    // Its widest point is 20 and the outline adds 1.25, which just fits the 22 px half width.
    plate(cr, sym_smooth({{0, 3}, {14, 6}, {20, 18}, {17, 31}, {12, 36}, {11, 46}, {0, 47}}, m), bone, 1.5, 2.5);
    for (double s : {-1.0, 1.0}) {
        circle_path(cr, m + s * 8, 22, 6);
        set_color(cr, rgb(30, 30, 30));
        cairo_fill(cr);
    }
    // The nose and teeth reuse the dark colour set for the eye sockets, so a colour change placed
    // between them would reach these too.
    polygon(cr, {{m, 29}, {m + 3.5, 35}, {m - 3.5, 35}});
    cairo_fill(cr);
    // Three slits, each 2 px wide, are centred on x = 17, 22 and 27.
    for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, m + i * 5 - 1, 39, 2, 7);
    cairo_fill(cr);
    return c;
}

// The wanted poster's frame behind the texts: a header band for "WANTED" and the
// threat, a reward box on the right; the location text runs below the header.
constexpr int kDisplayW = 960, kDisplayH = 390;
constexpr double kDisplayTop = 200;  // the origin row: the game stands it at y = 980 - height

Canvas bounty_display() {
    Canvas c(kDisplayW, kDisplayH);
    cairo_t* cr = c.cr();
    // Boxes in panel coordinates less the display's place (20, 390).
    auto box = [&](double x0, double y0, double x1, double y1, RGBA fill, RGBA edge, double width) {
        // Subtracting the place turns panel positions into canvas ones: the outer box 24, 394 to
        // 976, 776 becomes 4, 4 to 956, 386, leaving 4 px round it for the edge and glow.
        chamfer_path(cr, x0 - 20, y0 - 390, x1 - 20, y1 - 390, 14);
        set_color(cr, fill);
        // The path is preserved so the same outline can be stroked on top of the fill.
        cairo_fill_preserve(cr);
        set_color(cr, edge);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    };
    box(24, 394, 976, 776, rgb(4, 18, 8, 0.72f), green(0.55f), 2);
    box(36, 404, 700, 510, rgb(60, 6, 6, 0.55f), rgb(255, 70, 60, 0.8f), 2.5);
    box(712, 404, 964, 580, rgb(10, 30, 14, 0.7f), rgb(192, 192, 192, 0.6f), 2);
    // Hazard stripes along the header's lower edge.
    for (int i = 0; i < 34; ++i) {
        // Stripes are 19 px apart, starting at 26 on the canvas. The last starts at 653 and leans
        // out to 668, short of the header's right edge at 680.
        const double x = 46 + i * 19.0 - 20;
        polygon(cr, {{x, 506 - 390}, {x + 9, 506 - 390}, {x + 15, 500 - 390}, {x + 6, 500 - 390}});
    }
    set_color(cr, rgb(255, 80, 60, 0.55f));
    cairo_fill(cr);
    // The glow is taken once the boxes and stripes are finished, so the red header casts green
    // light as well, and it is laid beneath so the art stays crisp.
    Canvas glow = glow_of(c, kGreen, 4, 0.5f);
    draw_under(c, glow);
    return c;
}

// The reticle behind the faction's emblem.
constexpr int kEmblemS = 300;
constexpr double kEmblemM = kEmblemS / 2.0;

Canvas bounty_target() {
    Canvas c(kEmblemS, kEmblemS);
    Canvas lines(kEmblemS, kEmblemS);
    cairo_t* cr = lines.cr();
    const RGBA red = rgb(255, 70, 50);
    circle_path(cr, kEmblemM, kEmblemM, 130);
    set_color(cr, red);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    circle_path(cr, kEmblemM, kEmblemM, 112);
    set_color(cr, rgb(255, 70, 50, 0.5f));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Four bars cross both rings, from 100 out to 148, and stop just inside the 150 px half
        // size.
        const Pt a = polar(kEmblemM, kEmblemM, 100, i * 90), b = polar(kEmblemM, kEmblemM, 148, i * 90);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        set_color(cr, red);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    // The dark disc goes straight onto c, not onto lines, so it casts no glow and lies under the
    // reticle. At 104 it stays inside the thin ring, whose inner edge is at 110.5.
    circle_path(cr, kEmblemM, kEmblemM, 104);
    set_color(cr, rgb(30, 4, 4, 0.6f));
    cairo_fill(cr);
    glow_over(c, lines, red, 6, 1.2f);
    return c;
}

// Faction emblems: 0 the Inferno Syndicate's flame, 1 the Cryo Collective's crystal.
Canvas faction_logo(int faction) {
    Canvas c(kEmblemS, kEmblemS);
    cairo_t* cr = c.cr();
    const double m = kEmblemM;
    // Only 0 gives the flame; any other value gives the crystal.
    if (faction == 0) {
        const Tones flame{rgb(255, 230, 120), rgb(255, 120, 30), rgb(180, 30, 10), rgb(255, 250, 190), rgb(110, 10, 0)};
        plate(cr, sym_smooth({{0, 40}, {30, 95}, {62, 140}, {72, 185}, {55, 235}, {0, 258}}, m), flame, 4, 6);
        const Tones core{rgb(255, 255, 220), rgb(255, 210, 90), rgb(240, 140, 30), rgb(255, 255, 255),
                         rgb(200, 90, 10)};
        // The hot core is a second plate on the same axis, drawn after the flame and within its
        // outline.
        plate(cr, sym_smooth({{0, 130}, {22, 170}, {30, 205}, {18, 235}, {0, 244}}, m), core, 3, 3);
    } else {
        const Tones ice{rgb(220, 250, 255), rgb(90, 200, 255), rgb(20, 90, 180), rgb(255, 255, 255), rgb(10, 40, 110)};
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            // Moving to the centre, turning and moving back makes the arm pivot about the middle
            // of the canvas. The save and restore keep the turns from adding up, so each i * 60
            // degrees counts from upright.
            cairo_translate(cr, m, m);
            cairo_rotate(cr, i * kPi / 3);
            cairo_translate(cr, -m, -m);
            // The arm reaches in to 18 px from the centre, so the disc of 26 drawn afterwards
            // hides the six inner tips. The plate's gradient is set under the rotation, so its lit
            // end turns with each arm.
            plate(cr, sym_poly({{0, 28}, {16, 60}, {10, 118}, {0, 132}}, m), ice, 3, 4);
            cairo_restore(cr);
        }
        circle_path(cr, m, m, 26);
        set_color(cr, rgb(230, 252, 255));
        cairo_fill(cr);
    }
    return c;
}

Canvas coin_large() {
    constexpr int S = 120;
    constexpr double m = S / 2.0;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    // The rim is passed as a path function, the form bevel_fill takes. Its radius of 54 leaves 6
    // px of canvas around the coin.
    auto rim = [&](cairo_t* p) { circle_path(p, m, m, 54); };
    // The gradient's centre sits up and to the left of the coin's, placing the highlight there and
    // the brown on the far side.
    auto gold = radial_gradient(m - 14, m - 16, 4, 60,
                                {{0.0, rgb(255, 244, 170)}, {0.55, rgb(242, 182, 40)}, {1.0, rgb(150, 88, 10)}});
    bevel_fill(cr, rim, gold.get(), rgb(255, 252, 215), rgb(100, 55, 0), 6);
    circle_path(cr, m, m, 38);
    set_color(cr, rgb(160, 100, 15, 0.85f));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    polygon(cr, star_points(m, m, 4, 27, 9, -kPi / 2));
    set_color(cr, rgb(255, 250, 220));
    cairo_fill_preserve(cr);
    set_color(cr, rgb(150, 90, 10, 0.8f));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c;
}

// A glowing green key; the panel stretches it 0.6 wide and 1.2 high.
constexpr int kButtonW = 500, kButtonH = 84;

Canvas button() {
    Canvas c(kButtonW, kButtonH);
    Canvas body(kButtonW, kButtonH);
    cairo_t* cr = body.cr();
    // The 6 px inset leaves room for the glow of radius 5 added at the end.
    chamfer_path(cr, 6, 6, kButtonW - 6, kButtonH - 6, 16);
    auto fill = linear_gradient(0, 6, 0, kButtonH - 6,
                                {{0.0, rgb(40, 120, 60, 0.95f)}, {0.5, rgb(12, 60, 26, 0.95f)}, {1.0, rgb(8, 40, 18)}});
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);
    set_color(cr, rgb(190, 255, 190));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A faint lighter panel over the upper half, from 13 down to 42, gives the key its gloss.
    chamfer_path(cr, 14, 13, kButtonW - 14, kButtonH / 2.0, 10);
    set_color(cr, rgb(220, 255, 220, 0.18f));
    cairo_fill(cr);
    glow_over(c, body, kGreen, 5, 1.0f);
    return c;
}

}  // namespace

Manifest make_starmap_art(const AssetWriter& out) {
    Manifest m;
    // The grid is placed by its top left corner, hence the zero origin; the other sprites here use
    // a centre point, apart from the poster's own row.
    m.sprites.push_back(out.sprite({"s_gui_grid", 0, 0, false}, one(map_grid())));
    // The 80s are half of the size held inside star(), which is not visible here, so resizing the
    // star means changing them as well. The skull's 22, 25 and the coin's 60, 60 follow the same
    // rule.
    m.sprites.push_back(out.sprite({"s_star", 80, 80, false}, one(star())));
    {
        std::vector<Canvas> frames;
        // The frame number is the threat value, so the frames must be added in this order.
        for (int t = 0; t <= 4; ++t) frames.push_back(threat_icon(t));
        m.sprites.push_back(out.sprite({"s_dIcon", kIconM, kIconM, false}, frames));
    }
    m.sprites.push_back(out.sprite({"s_micon", kIconM, kIconM, false}, one(mining_icon())));
    m.sprites.push_back(out.sprite({"s_gui_skull", 22, 25, false}, one(skull())));
    // The origin row is 200, not the middle of the height, which would be 195.
    m.sprites.push_back(out.sprite({"s_bounty_display", kDisplayW / 2.0, kDisplayTop, false}, one(bounty_display())));
    m.sprites.push_back(out.sprite({"s_bounty_target", kEmblemM, kEmblemM, false}, one(bounty_target())));
    {
        std::vector<Canvas> frames;
        // The frame number is the faction number: flame first, then crystal.
        frames.push_back(faction_logo(0));
        frames.push_back(faction_logo(1));
        m.sprites.push_back(out.sprite({"s_faction_logo", kEmblemM, kEmblemM, false}, frames));
    }
    m.sprites.push_back(out.sprite({"s_gui_coin_large", 60, 60, false}, one(coin_large())));
    m.sprites.push_back(out.sprite({"s_gui_button_0", kButtonW / 2.0, kButtonH / 2.0, false}, one(button())));
    return m;
}

}  // namespace assetgen
