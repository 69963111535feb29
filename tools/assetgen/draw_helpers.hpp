#pragma once
// The handful of techniques that make code-drawn art look deliberate: gradients,
// a lighter bevel edge inside a shape, soft glows made by blurring a copy, and
// additive light.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "canvas.hpp"

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

// The interface's hologram green, at full strength or another opacity.
inline const RGBA kGreen = rgb(150, 250, 150);
inline RGBA green(float a) {
    return {kGreen.r, kGreen.g, kGreen.b, a};
}

struct Pt {
    double x = 0, y = 0;
};
struct Stop {
    double offset;
    RGBA color;
};

void set_color(cairo_t* cr, RGBA c);
PatternPtr linear_gradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
PatternPtr radial_gradient(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);

// Paths (the current path is replaced).
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
// Closed Catmull-Rom curve through the points: lumpy, organic outlines.
void smooth_closed(cairo_t* cr, const std::vector<Pt>& pts);
// A symmetric outline from its right half (top to bottom, x measured from the axis).
std::vector<Pt> mirrored(const std::vector<Pt>& right_half, double axis_x);
void circle_path(cairo_t* cr, double x, double y, double r);
// A star's outline: `tips` points at r_outer alternating with notches at r_inner,
// the first tip at angle `start` (radians, clockwise from +x on screen).
std::vector<Pt> star_points(double cx, double cy, int tips, double r_outer, double r_inner, double start = 0);
// The rectangle with its corners cut off at 45 degrees, cut px along each side.
void chamfer_path(cairo_t* cr, double x0, double y0, double x1, double y1, double cut);

using PathFn = std::function<void(cairo_t*)>;

// Fills the shape with `fill`, then a rim of `width` px inside it that is lighter
// towards the upper left (the light) and darker towards the lower right.
void bevel_fill(cairo_t* cr, const PathFn& path, cairo_pattern_t* fill, RGBA light, RGBA dark, double width);
void bevel_fill(cairo_t* cr, const PathFn& path, RGBA fill, RGBA light, RGBA dark, double width);

// Separable box blur (three passes approximate a Gaussian) on premultiplied pixels.
void blur(Canvas& canvas, int radius, int passes = 3);

// A tinted, blurred copy of `src`'s silhouette, for glows under shapes.
Canvas glow_of(Canvas& src, RGBA tint, int radius, float strength);

void draw_under(Canvas& dst, const Canvas& src, double opacity = 1.0);  // dst over src
void draw_over(Canvas& dst, const Canvas& src, double opacity = 1.0);
void draw_add(Canvas& dst, const Canvas& src, double opacity = 1.0);  // light adds up
// Crisp lines over a blurred copy of themselves, the interface's glow.
void glow_over(Canvas& dst, Canvas& lines, RGBA tint, int radius, float strength);

// Multiplies every pixel's alpha (and premultiplied colour) by `k`.
void fade(Canvas& canvas, float k);

// 0 below e0, 1 above e1, an S-curve between.
inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace assetgen
