// The holographic terminal frame at the bottom of the screen. The game draws its
// screens first and this frame over them, so the screen opening stays see-through:
// only a faint glass sheen, scanlines and an inner green glow sit over the content.
#include <algorithm>
#include <cmath>

#include "draw_helpers.hpp"
#include "generators.hpp"
#include "noise.hpp"

namespace assetgen {
namespace {

constexpr int kW = 1080, kH = 860, kInset = 120;
// The opening shows this much more than the screen rectangle, so controls that
// sit on the screen's edge (the notes panel's button reaches 10 px past it) stay
// whole; the trims around it step out by the same amount.
constexpr double kLip = 16, kStep = kLip - 6;
constexpr double kSx0 = kInset, kSy0 = kInset, kSx1 = kW - kInset, kSy1 = kH - kInset;

void rounded(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
    cairo_arc(cr, x0 + r, y0 + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void body(Canvas& c) {
    cairo_t* cr = c.cr();
    // Metal plate with the screen cut out (even-odd fill).
    auto plate = [](cairo_t* p) {
        chamfer_path(p, 6, 6, kW - 6, kH - 6, 54);
        rounded(p, kSx0 - kLip, kSy0 - kLip, kSx1 + kLip, kSy1 + kLip, 18);
        cairo_set_fill_rule(p, CAIRO_FILL_RULE_EVEN_ODD);
    };
    auto metal = linear_gradient(0, 0, 0, kH, {{0.0, rgb(46, 52, 58)}, {0.5, rgb(28, 32, 38)}, {1.0, rgb(16, 18, 22)}});
    plate(cr);
    set_color(cr, rgb(6, 8, 10));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    bevel_fill(cr, plate, metal.get(), rgb(120, 132, 140), rgb(4, 6, 8), 4);

    // Brushed texture: faint horizontal streaks on the metal only.
    Noise streaks(0x7E41U);
    c.begin_pixels();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            RGBA p = c.get(x, y);
            if (p.a < 0.99f) continue;
            bool screen = x >= kSx0 - kLip && x < kSx1 + kLip && y >= kSy0 - kLip && y < kSy1 + kLip;
            if (screen) continue;
            float n = streaks.fbm(static_cast<float>(x) * 0.004f, static_cast<float>(y) * 0.6f, 3) * 0.035f;
            c.put(x, y, {p.r + n, p.g + n, p.b + n * 1.1f, 1});
        }
    c.end_pixels();

    // A raised inner frame around the opening, then the recess lip.
    auto inner = [](cairo_t* p) {
        cairo_new_path(p);
        rounded(p, kSx0 - 34 - kStep, kSy0 - 34 - kStep, kSx1 + 34 + kStep, kSy1 + 34 + kStep, 30);
        rounded(p, kSx0 - kLip, kSy0 - kLip, kSx1 + kLip, kSy1 + kLip, 18);
        cairo_set_fill_rule(p, CAIRO_FILL_RULE_EVEN_ODD);
    };
    auto frame_metal =
        linear_gradient(0, kSy0 - 34 - kStep, 0, kSy1 + 34 + kStep, {{0.0, rgb(62, 70, 78)}, {1.0, rgb(26, 30, 36)}});
    bevel_fill(cr, inner, frame_metal.get(), rgb(150, 162, 170), rgb(8, 10, 12), 3);
    cairo_new_path(cr);
    rounded(cr, kSx0 - kLip, kSy0 - kLip, kSx1 + kLip, kSy1 + kLip, 18);
    set_color(cr, rgb(4, 6, 6));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);

    // Panel seams and bolts on the outer plate.
    for (double x : {240.0, 540.0, 840.0}) {
        for (double y : {38.0, kH - 38.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 5, 0, 2 * kPi);
            auto bolt = radial_gradient(x - 1.5, y - 1.5, 0, 6, {{0.0, rgb(150, 160, 168)}, {1.0, rgb(30, 34, 38)}});
            cairo_set_source(cr, bolt.get());
            cairo_fill(cr);
        }
    }
    for (double y : {kSy0 + 90, kSy1 - 90}) {
        for (double x : {44.0, kW - 44.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 5, 0, 2 * kPi);
            auto bolt = radial_gradient(x - 1.5, y - 1.5, 0, 6, {{0.0, rgb(150, 160, 168)}, {1.0, rgb(30, 34, 38)}});
            cairo_set_source(cr, bolt.get());
            cairo_fill(cr);
        }
    }
    // Vents on the lower corners.
    for (int i = 0; i < 6; ++i)
        for (double side : {0.0, 1.0}) {
            double x = side == 0.0 ? 70.0 + i * 12.0 : kW - 70.0 - i * 12.0 - 6;
            cairo_new_path(cr);
            cairo_rectangle(cr, x, kH - 78, 6, 30);
            set_color(cr, rgb(6, 8, 10));
            cairo_fill(cr);
            cairo_rectangle(cr, x + 6, kH - 78, 1.5, 30);
            set_color(cr, rgb(90, 100, 108, 0.6f));
            cairo_fill(cr);
        }
}

// Everything that glows green: drawn crisp into `lines`, then blurred underneath.
void trims(cairo_t* cr) {
    set_color(cr, kGreen);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Trim line around the opening, on the raised frame.
    cairo_new_path(cr);
    rounded(cr, kSx0 - 20 - kStep, kSy0 - 20 - kStep, kSx1 + 20 + kStep, kSy1 + 20 + kStep, 24);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Corner brackets just outside the frame.
    const double b = 70, o = 48 + kStep;
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            double x = cx == 0 ? kSx0 - o : kSx1 + o, y = cy == 0 ? kSy0 - o : kSy1 + o;
            double dx = cx == 0 ? 1 : -1, dy = cy == 0 ? 1 : -1;
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx * b, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy * b);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
    // Outer trim: a line along the chamfered edge, broken at the middle of each side.
    cairo_save(cr);
    chamfer_path(cr, 20, 20, kW - 20, kH - 20, 44);
    static const double dash[] = {300, 60};
    cairo_set_dash(cr, dash, 2, 80);
    cairo_set_line_width(cr, 2);
    set_color(cr, green(0.7f));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Tick marks up the side bezels.
    for (int i = 0; i < 9; ++i) {
        double y = kSy0 + 60 + i * 62;
        double len = i % 4 == 0 ? 22 : 12;
        for (double side : {0.0, 1.0}) {
            double x = side == 0.0 ? 62 : kW - 62;
            double d = side == 0.0 ? 1 : -1;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + d * len, y);
            cairo_set_line_width(cr, 2);
            set_color(cr, green(0.6f));
            cairo_stroke(cr);
        }
    }
    // Status lights along the bottom bezel; a couple are amber.
    for (int i = 0; i < 7; ++i) {
        double x = kW / 2.0 - 150 + i * 50, y = kH - 58;
        RGBA col = (i == 2 || i == 5) ? rgb(255, 190, 80) : kGreen;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, i == 3 ? 7 : 5, 0, 2 * kPi);
        set_color(cr, col);
        cairo_fill(cr);
    }
    // A long slot light on the top bezel.
    cairo_new_path(cr);
    rounded(cr, kW / 2.0 - 120, 44, kW / 2.0 + 120, 52, 4);
    set_color(cr, green(0.85f));
    cairo_fill(cr);
}

void screen_glass(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    rounded(cr, kSx0 - kLip, kSy0 - kLip, kSx1 + kLip, kSy1 + kLip, 18);
    cairo_clip(cr);
    // Inner glow from the trim, falling off over 40 px.
    const double edge = 40;
    auto side = [&](double x0, double y0, double x1, double y1, double gx0, double gy0, double gx1, double gy1) {
        auto g = linear_gradient(gx0, gy0, gx1, gy1, {{0.0, green(0.22f)}, {1.0, green(0)}});
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    };
    const double l = kLip;
    side(kSx0 - l, kSy0 - l, kSx1 + l, kSy0 + edge, 0, kSy0 - l, 0, kSy0 + edge);
    side(kSx0 - l, kSy1 - edge, kSx1 + l, kSy1 + l, 0, kSy1 + l, 0, kSy1 - edge);
    side(kSx0 - l, kSy0 - l, kSx0 + edge, kSy1 + l, kSx0 - l, 0, kSx0 + edge, 0);
    side(kSx1 - edge, kSy0 - l, kSx1 + l, kSy1 + l, kSx1 + l, 0, kSx1 - edge, 0);
    // Faint scanlines and a tint, light enough that text below stays crisp.
    set_color(cr, green(0.025f));
    cairo_paint(cr);
    for (double y = kSy0 - kLip; y < kSy1 + kLip; y += 4) {
        cairo_rectangle(cr, kSx0 - kLip, y, kSx1 - kSx0 + 2 * kLip, 1);
    }
    set_color(cr, rgb(0, 0, 0, 0.12f));
    cairo_fill(cr);
    // Glass sheen across the upper left.
    auto sheen = linear_gradient(
        kSx0, kSy0, kSx0 + 380, kSy0 + 300,
        {{0.0, rgb(220, 255, 220, 0.07f)}, {0.5, rgb(220, 255, 220, 0.03f)}, {1.0, rgb(220, 255, 220, 0)}});
    cairo_set_source(cr, sheen.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

Manifest make_terminal(const AssetWriter& out) {
    Canvas c(kW, kH);
    body(c);
    Canvas lines(kW, kH);
    trims(lines.cr());
    Canvas glow = glow_of(lines, kGreen, 6, 1.6f);
    draw_add(c, glow, 0.8);
    draw_over(c, lines);
    // A white-hot centre line on the main trims.
    Canvas cores(kW, kH);
    {
        cairo_t* cr = cores.cr();
        cairo_new_path(cr);
        rounded(cr, kSx0 - 20 - kStep, kSy0 - 20 - kStep, kSx1 + 20 + kStep, kSy1 + 20 + kStep, 24);
        set_color(cr, rgb(230, 255, 230, 0.8f));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    draw_over(c, cores);
    screen_glass(c.cr());

    std::vector<Canvas> frames;
    frames.push_back(std::move(c));
    Manifest m;
    m.sprites.push_back(out.sprite({"s_Terminal", 0, 0, false}, frames));
    return m;
}

}  // namespace assetgen
