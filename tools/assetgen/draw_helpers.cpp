#include "draw_helpers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

void set_color(cairo_t* cr, RGBA c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

namespace {
void add_stops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const auto& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
}
}  // namespace

// The returned PatternPtr owns the pattern; callers lend cairo the raw pointer with get().
PatternPtr linear_gradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
    add_stops(p.get(), stops);
    return p;
}

// Both circles share one centre, so the stops run evenly outwards from r0 to r1.
PatternPtr radial_gradient(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
    PatternPtr p(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
    add_stops(p.get(), stops);
    return p;
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

// Without the new path, cairo_arc would join the old current point to the circle with a line.
void circle_path(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// Steps by half a tip, with even points on the outer radius and odd ones on the inner. Five tips
// give ten points, 36 degrees apart.
std::vector<Pt> star_points(double cx, double cy, int tips, double r_outer, double r_inner, double start) {
    std::vector<Pt> pts;
    for (int i = 0; i < 2 * tips; ++i) {
        const double a = i * kPi / tips + start, r = i % 2 == 0 ? r_outer : r_inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Expects x0 < x1 and y0 < y1, with `cut` at most half the shorter side; beyond that the edges
// cross.
void chamfer_path(cairo_t* cr, double x0, double y0, double x1, double y1, double cut) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + cut, y0);
    cairo_line_to(cr, x1 - cut, y0);
    cairo_line_to(cr, x1, y0 + cut);
    cairo_line_to(cr, x1, y1 - cut);
    cairo_line_to(cr, x1 - cut, y1);
    cairo_line_to(cr, x0 + cut, y1);
    cairo_line_to(cr, x0, y1 - cut);
    cairo_line_to(cr, x0, y0 + cut);
    cairo_close_path(cr);
}

// Each span between neighbours becomes one Bezier curve. Its control points sit a sixth of the way
// along the chord between the points on either side, so adjoining spans share a tangent and the
// outline has no corners. Fewer than three points leave the path empty.
void smooth_closed(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_path(cr);
    const std::size_t n = pts.size();
    if (n < 3) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at i = 0.
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0, p2.x - (p3.x - p1.x) / 6.0,
                       p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// Walks down the right side, then back up the left, so the points form one continuous loop. With
// the axis at 100, (0,10), (5,20), (0,30) become (100,10), (105,20), (100,30), (95,20).
std::vector<Pt> mirrored(const std::vector<Pt>& right_half, double axis_x) {
    std::vector<Pt> out;
    out.reserve(right_half.size() * 2);
    for (const auto& p : right_half) out.push_back({axis_x + p.x, p.y});
    for (auto it = right_half.rbegin(); it != right_half.rend(); ++it)
        if (it->x != 0.0) out.push_back({axis_x - it->x, it->y});  // points on the axis appear once
    return out;
}

void bevel_fill(cairo_t* cr, const PathFn& path, cairo_pattern_t* fill, RGBA light, RGBA dark, double width) {
    double x0, y0, x1, y1;
    cairo_save(cr);
    path(cr);
    // Measured before cairo_clip, which consumes the path; the extents anchor the rim gradient
    // from the upper left corner to the lower right.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The rim: the outline stroked at twice the width, clipped to the inside.
    auto rim = linear_gradient(x0, y0, x1, y1, {{0.0, light}, {0.45, mix(light, dark, 0.5f)}, {1.0, dark}});
    // The clip used up the first path, so the callback runs again and must yield the same outline
    // both times.
    path(cr);
    cairo_set_line_width(cr, width * 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source(cr, rim.get());
    cairo_stroke(cr);
    cairo_restore(cr);
}

void bevel_fill(cairo_t* cr, const PathFn& path, RGBA fill, RGBA light, RGBA dark, double width) {
    PatternPtr p(cairo_pattern_create_rgba(fill.r, fill.g, fill.b, fill.a));
    bevel_fill(cr, path, p.get(), light, dark, width);
}

namespace {

// One box pass over a line of `n` float pixels (4 channels) with clamped edges.
void box_line(const float* in, float* out, int n, int stride, int r) {
    // The sum slides along the line, dropping one pixel and adding one, so the cost doesn't grow
    // with r. For r = 1 and values 3, 6, 9 the sums are 12, 18, 24 and the output 4, 6, 8. Input
    // behind the current position is read again, so `in` and `out` must not overlap.
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int c = 0; c < 4; ++c) {
        auto px = [&](int i) { return in[static_cast<std::ptrdiff_t>(std::clamp(i, 0, n - 1)) * stride + c]; };
        float sum = 0;
        for (int i = -r; i <= r; ++i) sum += px(i);
        for (int i = 0; i < n; ++i) {
            out[static_cast<std::ptrdiff_t>(i) * stride + c] = sum * inv;
            sum += px(i + r + 1) - px(i - r);
        }
    }
}

}  // namespace

void blur(Canvas& canvas, int radius, int passes) {
    if (radius <= 0) return;
    const int w = canvas.width(), h = canvas.height();
    std::vector<float> a(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4), b(a.size());
    canvas.begin_pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = canvas.row(y)[x];
            float* d =
                &a[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            d[0] = static_cast<float>(p >> 24);
            d[1] = static_cast<float>((p >> 16) & 0xFFU);
            d[2] = static_cast<float>((p >> 8) & 0xFFU);
            d[3] = static_cast<float>(p & 0xFFU);
        }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            std::size_t off = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
            box_line(&a[off], &b[off], w, 4, radius);
        }
        for (int x = 0; x < w; ++x) {
            std::size_t off = static_cast<std::size_t>(x) * 4;
            box_line(&b[off], &a[off], h, w * 4, radius);
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float* d =
                &a[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
            std::uint32_t al = q(d[0]);
            auto ch = [&](float v) { return std::min(q(v), al); };  // stay valid premultiplied
            canvas.row(y)[x] = (al << 24) | (ch(d[1]) << 16) | (ch(d[2]) << 8) | ch(d[3]);
        }
    canvas.end_pixels();
}

// Only the alpha of `src` counts, as it serves as a mask, and `strength` takes the place of the
// tint's own alpha.
Canvas glow_of(Canvas& src, RGBA tint, int radius, float strength) {
    Canvas g(src.width(), src.height());
    cairo_t* cr = g.cr();
    set_color(cr, {tint.r, tint.g, tint.b, std::min(1.0f, strength)});
    cairo_mask_surface(cr, src.surface(), 0, 0);
    blur(g, radius);
    if (strength > 1.0f) {
        // Strong glows: stack the blurred copy instead of saturating the silhouette.
        Canvas extra(g.width(), g.height());
        // The copy keeps g from being both source and target of one paint. A strength of 1.5 adds
        // it back at half opacity; cairo caps opacity at 1, so strengths above 2 gain nothing
        // more.
        draw_over(extra, g);
        draw_add(g, extra, static_cast<double>(strength - 1.0f));
    }
    return g;
}

namespace {
void composite(Canvas& dst, const Canvas& src, cairo_operator_t op, double opacity) {
    cairo_t* cr = dst.cr();
    cairo_save(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, src.surface(), 0, 0);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}
}  // namespace

void draw_under(Canvas& dst, const Canvas& src, double opacity) {
    composite(dst, src, CAIRO_OPERATOR_DEST_OVER, opacity);
}
void draw_over(Canvas& dst, const Canvas& src, double opacity) {
    composite(dst, src, CAIRO_OPERATOR_OVER, opacity);
}
void draw_add(Canvas& dst, const Canvas& src, double opacity) {
    composite(dst, src, CAIRO_OPERATOR_ADD, opacity);
}

// The glow goes down first so the crisp lines stay on top of it.
void glow_over(Canvas& dst, Canvas& lines, RGBA tint, int radius, float strength) {
    Canvas glow = glow_of(lines, tint, radius, strength);
    draw_add(dst, glow, 0.9);
    draw_over(dst, lines);
}

void fade(Canvas& canvas, float k) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // DEST_IN scales what is already there by the source's alpha, so the black has no effect on
    // the colour.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgba(cr, 0, 0, 0, k);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
