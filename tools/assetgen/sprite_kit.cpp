/*
 * Builds vector shapes as deferred path functions and paints them through cairo in a shared set of
 * metal, ice and gold tones. The shape builders keep their own copy of the geometry, so plate can
 * run the same path more than once: to measure and outline it, then to fill it with a bevel. The
 * glow effects draw on a scratch canvas of the same size and composite it over or under the
 * target. Coordinates are canvas pixels with y pointing down, and symmetric shapes give x as a
 * distance from their axis.
 */
#include "sprite_kit.hpp"

#include <cmath>

namespace assetgen {

// The extern declarations in the included header give these constants external linkage; a const at
// namespace scope would otherwise be private to this file.
const RGBA kInk = rgb(18, 10, 14);
const Tones kInfernoHull{rgb(255, 120, 70), rgb(196, 40, 28), rgb(74, 12, 16), rgb(255, 210, 150), rgb(40, 4, 8)};
const Tones kInfernoPlate{rgb(150, 46, 40), rgb(96, 22, 26), rgb(40, 8, 14), rgb(240, 120, 90), rgb(20, 2, 6)};
const Tones kInfernoArmor{rgb(255, 190, 80), rgb(236, 110, 24), rgb(120, 36, 10), rgb(255, 240, 180), rgb(60, 14, 4)};
const Tones kGunmetal{rgb(150, 150, 160), rgb(84, 80, 92), rgb(34, 30, 40), rgb(220, 220, 230), rgb(14, 12, 18)};
const Tones kCryoHull{rgb(200, 250, 255), rgb(60, 170, 220), rgb(16, 50, 110), rgb(240, 255, 255), rgb(6, 20, 50)};
const Tones kCryoPlate{rgb(70, 120, 190), rgb(30, 64, 130), rgb(10, 22, 60), rgb(160, 220, 255), rgb(4, 10, 30)};
const Tones kGold{rgb(255, 244, 170), rgb(240, 180, 40), rgb(130, 76, 10), rgb(255, 255, 230), rgb(70, 36, 4)};

void plate(cairo_t* cr, const PathFn& path, const Tones& t, double bevel, double outline) {
    double x0, y0, x1, y1;
    path(cr);
    // The extents must be read before the stroke, which consumes the path. They ignore line width,
    // so the gradient spans the bare shape.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The stroke is centred on the edge and painted first, so the fill hides its inner half: an
    // outline of 3 shows about 1.5 px.
    if (outline > 0) {
        set_color(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    auto fill = linear_gradient(x0, y0, x1, y1, {{0.0, t.hi}, {0.45, t.mid}, {1.0, t.lo}});
    bevel_fill(cr, path, fill.get(), t.bevel_light, t.bevel_dark, bevel);
}

namespace {

std::vector<Pt> mirrored_down(const std::vector<Pt>& right_half, double axis_x, double dy) {
    std::vector<Pt> pts;
    for (const auto& p : right_half) pts.push_back({p.x, p.y + dy});
    return mirrored(pts, axis_x);
}

}  // namespace

PathFn sym_poly(const std::vector<Pt>& right_half, double axis_x, double dy) {
    // The mirrored points are worked out once and moved into the closure, so the caller's vector
    // may be gone when the path is drawn.
    return [all = mirrored_down(right_half, axis_x, dy)](cairo_t* cr) { polygon(cr, all); };
}

PathFn sym_smooth(const std::vector<Pt>& right_half, double axis_x, double dy) {
    return [all = mirrored_down(right_half, axis_x, dy)](cairo_t* cr) { smooth_closed(cr, all); };
}

PathFn pair_poly(const std::vector<Pt>& right_shape, double axis_x, double dy) {
    return [right_shape, axis_x, dy](cairo_t* cr) {
        cairo_new_path(cr);
        // On an axis at 50, x = 10 lands at 60 and then at 40. Both copies form one path, so plate
        // shades the pair across their joint extents.
        for (double side : {1.0, -1.0}) {
            cairo_new_sub_path(cr);
            for (const auto& p : right_shape) cairo_line_to(cr, axis_x + side * p.x, p.y + dy);
            cairo_close_path(cr);
        }
    };
}

PathFn poly(const std::vector<Pt>& pts) {
    return [pts](cairo_t* cr) { polygon(cr, pts); };
}

PathFn ellipse(double cx, double cy, double rx, double ry) {
    return [=](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // A unit circle is scaled into the ellipse, and the restore comes before any stroke so
        // that line width is not stretched. Neither radius may be zero: cairo rejects such a
        // matrix and the context stays in error.
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    };
}

void add_light(Canvas& c, double x, double y, double r, RGBA core, RGBA edge) {
    Canvas light(c.width(), c.height());
    RGBA out = edge;
    // The rim keeps the edge colour and loses only its alpha, so the light fades out without
    // shifting hue.
    out.a = 0;
    auto g = radial_gradient(x, y, 0, r, {{0.0, core}, {0.35, edge}, {1.0, out}});
    cairo_set_source(light.cr(), g.get());
    cairo_arc(light.cr(), x, y, r, 0, 2 * kPi);
    cairo_fill(light.cr());
    draw_add(c, light);
}

void line(cairo_t* cr, const std::vector<Pt>& pts, double width, RGBA color) {
    cairo_new_path(cr);
    // With no current point, cairo treats the first line_to as a move_to.
    for (const auto& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_color(cr, color);
    cairo_stroke(cr);
}

void neon_lines(Canvas& c, const std::vector<std::vector<Pt>>& lines, double width, RGBA color, int blur_radius) {
    Canvas glow(c.width(), c.height());
    for (const auto& pts : lines) line(glow.cr(), pts, width * 2.5, color);
    blur(glow, blur_radius);
    draw_add(c, glow);
    for (const auto& pts : lines) {
        line(c.cr(), pts, width, color);
        // The bright centre is 0.4 of the width but at least 1 px, so thin lines keep it.
        line(c.cr(), pts, std::max(1.0, width * 0.4), mix(color, rgb(255, 255, 255), 0.7f));
    }
}

void neon_line(Canvas& c, const std::vector<Pt>& pts, double width, RGBA color, int blur_radius) {
    neon_lines(c, {pts}, width, color, blur_radius);
}

void halo(Canvas& c, RGBA tint, int radius, float strength) {
    Canvas g = glow_of(c, tint, radius, strength);
    draw_under(c, g);
}

Pt polar(double cx, double cy, double r, double deg) {
    const double a = deg * kPi / 180.0;
    // Subtracting the sine makes angles run counterclockwise on screen: 90 degrees is straight up,
    // at (cx, cy - r).
    return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

}  // namespace assetgen
