#pragma once
// Shared strokes for the combat sprites: outlined, bevelled plates in a faction's
// tones, additive lights and the soft glow that lifts a sprite off the backdrop.
#include <vector>

#include "draw_helpers.hpp"

namespace assetgen {

// Three tones per plate plus its bevel: lit edge, body, shadow side.
struct Tones {
    RGBA hi, mid, lo;
    RGBA bevel_light, bevel_dark;
};

extern const RGBA kInk;  // the dark outline every plate sits in
extern const Tones kInfernoHull, kInfernoPlate, kInfernoArmor, kGunmetal, kCryoHull, kCryoPlate, kGold;

// Light comes from the upper left across the shape's own extents.
void plate(cairo_t* cr, const PathFn& path, const Tones& t, double bevel = 2.0, double outline = 3.0);

// Paths in canvas pixels.
PathFn sym_poly(const std::vector<Pt>& right_half, double axis_x, double dy = 0);
PathFn sym_smooth(const std::vector<Pt>& right_half, double axis_x, double dy = 0);
// Two mirrored copies of one shape given on the right of the axis.
PathFn pair_poly(const std::vector<Pt>& right_shape, double axis_x, double dy = 0);
PathFn poly(const std::vector<Pt>& pts);
PathFn ellipse(double cx, double cy, double rx, double ry);

// A radial light added onto the canvas (engines, eyes, muzzles).
void add_light(Canvas& c, double x, double y, double r, RGBA core, RGBA edge);
// Stroke of a polyline with round caps.
void line(cairo_t* cr, const std::vector<Pt>& pts, double width, RGBA color);
// A glowing line: blurred copy added under a crisp core.
void neon_line(Canvas& c, const std::vector<Pt>& pts, double width, RGBA color, int blur_radius = 3);
// Several at once: one blur for all of them.
void neon_lines(Canvas& c, const std::vector<std::vector<Pt>>& lines, double width, RGBA color, int blur_radius = 3);

// Tinted blurred copy of the whole sprite drawn under it.
void halo(Canvas& c, RGBA tint, int radius, float strength);

// Pixels in canvas coordinates of a point at (r, angle degrees) from a centre.
Pt polar(double cx, double cy, double r, double deg);

}  // namespace assetgen
