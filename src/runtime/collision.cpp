// Overlap tests between instances and shapes. Each instance's placed mask is kept
// until it moves, turns, scales or changes mask; boxes decide for upright masks,
// the exact rotated box for turned ones, and pixels only where a sprite asks for a
// precise mask. The collision pass files the listened-for families in uniform grids.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "maths/maths.hpp"
#include "runtime/world.hpp"

namespace zv {
namespace {

// A shape frozen for one test, built by placed() from a solid cache entry, so the sprite is
// non-null and both scales are non-zero. Positive angles turn counter-clockwise on a screen whose
// y grows downward.
struct Placed {
    const SpriteInfo* s = nullptr;
    double x = 0, y = 0, xs = 1, ys = 1, c = 1, sn = 0;  // position, scale, cos/sin of the angle
    int frame = 0;
    Rect box;  // world-space bounding box

    // World point in the mask's own axes, scaled to world units, origin at the instance.
    void to_local(double wx, double wy, double& u, double& v) const {
        // Undoes the rotation only. At 90 degrees c is 0 and sn is 1, so a point 10 above the
        // instance (dy = -10) gives u = 10, v = 0.
        const double dx = wx - x, dy = wy - y;
        u = dx * c - dy * sn;
        v = dx * sn + dy * c;
    }
    void extents(double& ulo, double& uhi, double& vlo, double& vhi) const {
        const double u0 = (s->bbox.left - s->xorig) * xs, u1 = (s->bbox.right - s->xorig) * xs;
        const double v0 = (s->bbox.top - s->yorig) * ys, v1 = (s->bbox.bottom - s->yorig) * ys;
        // A negative scale swaps the ends, hence the sorting: a box from 0 to 32 with origin 8 and
        // scale -2 gives 16 and -48, stored as -48 to 16.
        ulo = std::min(u0, u1), uhi = std::max(u0, u1), vlo = std::min(v0, v1), vhi = std::max(v0, v1);
    }
    // World point to frame pixel; false when outside the frame's mask/bbox.
    bool solid_at(double wx, double wy) const {
        double u = 0, v = 0;
        to_local(wx, wy, u, v);
        // Dividing by the scale turns world units back into sprite pixels; the solid flag in the
        // cache keeps zero scales from getting here.
        const double lx = u / xs + s->xorig, ly = v / ys + s->yorig;
        // Left and top belong to the box, right and bottom do not, so a box from 0 to 32 covers
        // pixels 0 to 31.
        if (lx < s->bbox.left || ly < s->bbox.top || lx >= s->bbox.right || ly >= s->bbox.bottom) return false;
        if (!precise()) return true;
        // The remainder keeps the index in range when there are fewer masks than frames; a single
        // mask then serves them all.
        const auto& m = s->masks[static_cast<size_t>(frame) % s->masks.size()];
        return m.at(static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly)));
    }
    bool precise() const { return s->precise && !s->masks.empty(); }
    // The tolerance lets a half turn count as upright although its computed sine is not exactly
    // zero. A quarter turn does not count and takes the rotated tests.
    bool axis_aligned() const { return std::abs(sn) < 1e-9; }
    void corners(double out[4][2]) const {
        double ulo = 0, uhi = 0, vlo = 0, vhi = 0;
        extents(ulo, uhi, vlo, vhi);
        // Corners go round the box in order, and the lines below apply the inverse of to_local().
        const double us[4] = {ulo, uhi, uhi, ulo}, vs[4] = {vlo, vlo, vhi, vhi};
        for (int k = 0; k < 4; ++k) {
            out[k][0] = x + us[k] * c + vs[k] * sn;
            out[k][1] = y - us[k] * sn + vs[k] * c;
        }
    }
};

void fill_shape(const SpriteInfo* s, SpriteIndex mi, const Instance& i, double x, double y, ShapeCache& k) {
    k.valid = true;
    k.sprite = s, k.mask = mi;
    k.x = x, k.y = y, k.xs = i.image_xscale, k.ys = i.image_yscale, k.angle = i.image_angle;
    k.solid = s && s->bbox.right > s->bbox.left && i.image_xscale != 0 && i.image_yscale != 0;
    if (!k.solid) return;
    const double a = i.image_angle * Instance::kDegToRad;
    k.c = maths::cos(a), k.sn = maths::sin(a);
    const double lx[2] = {s->bbox.left - s->xorig, s->bbox.right - s->xorig};
    const double ly[2] = {s->bbox.top - s->yorig, s->bbox.bottom - s->yorig};
    double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
    for (double u : lx) {
        for (double v : ly) {
            const double sx = u * k.xs, sy = v * k.ys;
            const double wx = x + sx * k.c + sy * k.sn, wy = y - sx * k.sn + sy * k.c;
            minx = std::min(minx, wx), maxx = std::max(maxx, wx);
            miny = std::min(miny, wy), maxy = std::max(maxy, wy);
        }
    }
    k.box = {static_cast<float>(minx), static_cast<float>(miny), static_cast<float>(maxx), static_cast<float>(maxy)};
}

Placed placed(const ShapeCache& k, const Instance& i) {
    Placed p;
    p.s = k.sprite;
    p.x = k.x, p.y = k.y, p.xs = k.xs, p.ys = k.ys, p.c = k.c, p.sn = k.sn;
    p.box = k.box;
    // The frame is read from the instance at each test and is not part of the cache key, so
    // animation alone does not rebuild the shape.
    p.frame = p.s->frames > 0 ? static_cast<int>(std::floor(i.image_index)) % p.s->frames : 0;
    // The remainder of a negative index is negative: -1 with 4 frames stays -1 and becomes 3 here.
    if (p.frame < 0) p.frame += p.s->frames;
    return p;
}

bool boxes_meet(const Rect& a, const Rect& b) {
    // Strict comparison, so boxes that only share an edge, such as 0 to 10 and 10 to 20, do not
    // meet.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool intersect(const Rect& a, const Rect& b, Rect& out) {
    // The output is written even when the answer is false and may then be inside out; use it only
    // after true.
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    return out.left < out.right && out.top < out.bottom;
}

// Separating axes between two convex quads given by their corners and edge axes.
bool quads_meet(const double a[4][2], const double b[4][2], const double axes[4][2]) {
    // Projects both quads on each axis; one axis with a gap proves them apart. The axes need no
    // unit length, as both projections scale alike. Touching ends count as a gap, in keeping with
    // boxes_meet().
    for (int k = 0; k < 4; ++k) {
        double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
        for (int q = 0; q < 4; ++q) {
            const double pa = a[q][0] * axes[k][0] + a[q][1] * axes[k][1];
            const double pb = b[q][0] * axes[k][0] + b[q][1] * axes[k][1];
            amin = std::min(amin, pa), amax = std::max(amax, pa);
            bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
        }
        if (amax <= bmin || bmax <= amin) return false;
    }
    return true;
}

bool rotated_boxes_meet(const Placed& a, const Placed& b) {
    double ca[4][2], cb[4][2];
    a.corners(ca);
    b.corners(cb);
    // Opposite sides of a rectangle are parallel, so two axes from each box are enough.
    const double axes[4][2] = {{a.c, -a.sn}, {a.sn, a.c}, {b.c, -b.sn}, {b.sn, b.c}};
    return quads_meet(ca, cb, axes);
}

bool rect_meets_rotated_box(const Rect& q, const Placed& p) {
    const double cq[4][2] = {{q.left, q.top}, {q.right, q.top}, {q.right, q.bottom}, {q.left, q.bottom}};
    double cp[4][2];
    p.corners(cp);
    // The first pair is the upright rectangle's own axes, the second the turned box's.
    const double axes[4][2] = {{1, 0}, {0, 1}, {p.c, -p.sn}, {p.sn, p.c}};
    return quads_meet(cq, cp, axes);
}

// Pixel centres of the overlap where both shapes are solid.
template <class A, class B>
bool sample(const Rect& r, A&& in_a, B&& in_b) {
    // Starts at the centre of the pixel holding the edge and skips it if it lies before the edge.
    // An overlap from 0.6 to 1.4 holds no centre, so it counts as no hit.
    for (double py = std::floor(r.top) + 0.5; py < r.bottom; py += 1) {
        if (py < r.top) continue;
        for (double px = std::floor(r.left) + 0.5; px < r.right; px += 1) {
            if (px < r.left) continue;
            if (in_a(px, py) && in_b(px, py)) return true;
        }
    }
    return false;
}

// The pixel centres sample() visits in r, by column and by row.
void sample_points(const Rect& r, std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear(), ys.clear();
    // Bounds and skips must stay the same as in sample(), or the split path and the plain path
    // would give different answers.
    for (double py = std::floor(r.top) + 0.5; py < r.bottom; py += 1)
        if (py >= r.top) ys.push_back(py);
    for (double px = std::floor(r.left) + 0.5; px < r.right; px += 1)
        if (px >= r.left) xs.push_back(px);
}

// A shape that is not turned at all maps columns and rows to mask pixels on their
// own, so solid_at over a grid of points splits into one lookup per column and per
// row, each worked out with solid_at's own arithmetic (a zero sine adds only zeros).
struct Separable {
    const FrameMask* mask = nullptr;  // null: the box alone decides
    // No floored coordinate inside a sprite box comes near this value, so it can mark "outside"
    // without clashing with a pixel.
    static constexpr int kOut = std::numeric_limits<int>::min();
    std::vector<int> col, row;  // mask pixel per point, kOut outside the box
    bool any_row = false;

    static bool fits(const Placed& p, const Rect& r) {
        // Asks for a sine of exactly zero, stricter than axis_aligned(): with even a tiny sine a
        // column's result would depend on the row. Values that are not finite are left to the
        // plain path.
        return p.sn == 0 && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.c) && std::isfinite(r.left) &&
               std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
    }
    void prepare(const Placed& p, const std::vector<double>& xs, const std::vector<double>& ys) {
        const SpriteInfo& s = *p.s;
        mask = p.precise() ? &s.masks[static_cast<size_t>(p.frame) % s.masks.size()] : nullptr;
        col.resize(xs.size()), row.resize(ys.size());
        for (std::size_t k = 0; k < xs.size(); ++k) {
            // The same steps as to_local() and solid_at() with the sine terms dropped, in the same
            // order so that rounding at pixel edges agrees.
            const double lx = ((xs[k] - p.x) * p.c) / p.xs + s.xorig;
            col[k] = lx < s.bbox.left || lx >= s.bbox.right ? kOut : static_cast<int>(std::floor(lx));
        }
        any_row = false;
        for (std::size_t k = 0; k < ys.size(); ++k) {
            const double ly = ((ys[k] - p.y) * p.c) / p.ys + s.yorig;
            row[k] = ly < s.bbox.top || ly >= s.bbox.bottom ? kOut : static_cast<int>(std::floor(ly));
            // Lets callers stop before the pixel loop when every row misses the box.
            any_row |= row[k] != kOut;
        }
    }
    // The caller must have ruled out kOut for r: with no mask only the column is checked here.
    bool solid(std::size_t cx, int r) const { return col[cx] != kOut && (!mask || mask->at(col[cx], r)); }
};

bool placed_overlap(const Placed& a, const Placed& b) {
    Rect r;
    if (!intersect(a.box, b.box, r)) return false;
    // Without pixel masks the boxes decide. For two upright shapes the overlap found above is
    // already the answer; if either is turned, the exact box test follows.
    if (!a.precise() && !b.precise()) return (a.axis_aligned() && b.axis_aligned()) || rotated_boxes_meet(a, b);
    // The answer is whether any point is solid in both, so any order of points and
    // of the two tests gives it; the cheap split lookups go first.
    const bool sa = Separable::fits(a, r), sb = Separable::fits(b, r);
    if (!sa && !sb)
        return sample(
            r, [&](double px, double py) { return a.solid_at(px, py); },
            [&](double px, double py) { return b.solid_at(px, py); });
    // Scratch storage kept between calls, so the vectors need not grow again for each pair. Each
    // use refills them before reading.
    thread_local std::vector<double> xs, ys;
    thread_local Separable first, second;
    sample_points(r, xs, ys);
    // p is a shape that fits the split lookups; q may be either kind and is asked through
    // solid_at() if it does not fit.
    const Placed& p = sa ? a : b;
    const Placed& q = sa ? b : a;
    first.prepare(p, xs, ys);
    if (!first.any_row) return false;
    const bool both = sa && sb;
    if (both) {
        second.prepare(q, xs, ys);
        if (!second.any_row) return false;
    }
    for (std::size_t ry = 0; ry < ys.size(); ++ry) {
        const int r1 = first.row[ry];
        if (r1 == Separable::kOut) continue;
        // The 0 only means "not ruled out" when q has no row table; it is never used as a pixel
        // then.
        const int r2 = both ? second.row[ry] : 0;
        if (r2 == Separable::kOut) continue;
        for (std::size_t cx = 0; cx < xs.size(); ++cx) {
            if (!first.solid(cx, r1)) continue;
            if (both ? second.solid(cx, r2) : q.solid_at(xs[cx], ys[ry])) return true;
        }
    }
    return false;
}

// Whether any pixel centre of r is solid in p: the split lookups when p is upright.
bool any_solid(const Placed& p, const Rect& r) {
    // A turned shape goes through sample() with a first test that passes each point, leaving
    // solid_at() to decide.
    if (!Separable::fits(p, r))
        return sample(
            r, [](double, double) { return true; }, [&](double px, double py) { return p.solid_at(px, py); });
    thread_local std::vector<double> xs, ys;
    thread_local Separable sp;
    sample_points(r, xs, ys);
    sp.prepare(p, xs, ys);
    if (!sp.any_row) return false;
    for (std::size_t ry = 0; ry < ys.size(); ++ry) {
        if (sp.row[ry] == Separable::kOut) continue;
        for (std::size_t cx = 0; cx < xs.size(); ++cx)
            if (sp.solid(cx, sp.row[ry])) return true;
    }
    return false;
}

// Liang-Barsky: clips the segment p + t d, t in [t0, t1], to [lo, hi] on both axes.
bool clip_segment(const double p[2], const double d[2], const double lo[2], const double hi[2], double& t0,
                  double& t1) {
    t0 = 0, t1 = 1;
    for (int ax = 0; ax < 2; ++ax) {
        // Each pair is the movement toward one side and the room left before it. From -5 with a
        // step of 20 against 0 to 10, the pairs give 0.25 for entering and 0.75 for leaving.
        const double pq[2][2] = {{-d[ax], p[ax] - lo[ax]}, {d[ax], hi[ax] - p[ax]}};
        for (const auto& e : pq) {
            // The segment runs parallel to this side, so it is either wholly beyond it or not
            // limited by it; the division must be skipped.
            if (e[0] == 0) {
                if (e[1] < 0) return false;
                continue;
            }
            const double r = e[1] / e[0];
            if (e[0] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            // Only a strict crossing fails, so a segment that just touches the box counts as a
            // hit.
            if (t0 > t1) return false;
        }
    }
    return true;
}

}  // namespace

const ShapeCache* World::shape(const Instance& i) const {
    // An explicit mask takes the place of the drawn sprite for collisions.
    const SpriteIndex mi = i.mask_index != kNoAsset ? i.mask_index : i.sprite_index;
    const SpriteInfo* s = assets().sprite_info(mi);
    ShapeCache& k = i.shape_;
    // The entry is checked against all its inputs on use, so code that moves, turns or scales an
    // instance need not invalidate anything.
    if (!k.valid || k.sprite != s || k.mask != mi || k.x != i.x || k.y != i.y || k.xs != i.image_xscale ||
        k.ys != i.image_yscale || k.angle != i.image_angle)
        fill_shape(s, mi, i, i.x, i.y, k);
    // Null means there is nothing to collide with: no sprite, an empty box or a zero scale.
    // Callers must test for it.
    return k.solid ? &k : nullptr;
}

std::optional<Rect> World::bbox(const Instance& i) const {
    const ShapeCache* k = shape(i);
    if (!k) return std::nullopt;
    return k->box;
}

bool World::overlaps(const Instance& a, const Instance& b) const {
    const ShapeCache* ka = shape(a);
    const ShapeCache* kb = shape(b);
    // The cheap box test goes first, so most of the work is skipped for pairs that are far apart.
    return ka && kb && boxes_meet(ka->box, kb->box) && placed_overlap(placed(*ka, a), placed(*kb, b));
}

InstanceId World::instance_place(const Instance& self, double x, double y, const ObjectType& t) const {
    // A trial position is built in this local entry, so the instance's own cached shape stays
    // valid for where it really is.
    ShapeCache there;
    const ShapeCache* ka = nullptr;
    if (x == self.x && y == self.y) {
        ka = shape(self);
    } else {
        const SpriteIndex mi = self.mask_index != kNoAsset ? self.mask_index : self.sprite_index;
        fill_shape(assets().sprite_info(mi), mi, self, x, y, there);
        ka = there.solid ? &there : nullptr;
    }
    if (!ka) return InstanceId::none();
    const Placed pa = placed(*ka, self);
    for (const Instance* i : members(t)) {
        // An instance never meets itself, even when t covers its own type. The first hit in member
        // order is returned, not the nearest.
        if (i == &self || !active(*i)) continue;
        const ShapeCache* kb = shape(*i);
        if (kb && boxes_meet(ka->box, kb->box) && placed_overlap(pa, placed(*kb, *i))) return i->id();
    }
    return InstanceId::none();
}

bool World::place_meeting(const Instance& self, double x, double y, const ObjectType& t) const {
    return static_cast<bool>(instance_place(self, x, y, t));
}

// The first active instance of t (not notme) whose placed shape passes test.
template <class Test>
InstanceId World::first_hit(const ObjectType& t, InstanceId notme, Test&& test) const {
    for (const Instance* i : members(t)) {
        if (i->id() == notme || !active(*i)) continue;
        const ShapeCache* k = shape(*i);
        if (k && test(placed(*k, *i))) return i->id();
    }
    return InstanceId::none();
}

InstanceId World::collision_point(double x, double y, const ObjectType& t, bool precise, InstanceId notme) const {
    return first_hit(t, notme, [&](const Placed& p) {
        // Edges are half-open as in solid_at(), so a point on the border of two adjoining boxes
        // belongs to one of them.
        if (x < p.box.left || x >= p.box.right || y < p.box.top || y >= p.box.bottom) return false;
        // Without precise, the upright world box answers even for a turned sprite.
        return !precise || p.solid_at(x, y);
    });
}

InstanceId World::collision_rectangle(double x1, double y1, double x2, double y2, const ObjectType& t, bool precise,
                                      InstanceId notme) const {
    // The corners may come in either order; sorting them gives intersect() a proper rectangle.
    const Rect q{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                 static_cast<float>(std::max(x1, x2)), static_cast<float>(std::max(y1, y2))};
    return first_hit(t, notme, [&](const Placed& p) {
        Rect r;
        if (!intersect(q, p.box, r)) return false;
        if (!precise) return true;
        if (!p.precise()) return p.axis_aligned() || rect_meets_rotated_box(q, p);
        // Only the part shared with the query is sampled, since pixels elsewhere cannot matter.
        return any_solid(p, r);
    });
}

InstanceId World::collision_circle(double cx, double cy, double rad, const ObjectType& t, bool precise,
                                   InstanceId notme) const {
    // The circle's bounding square throws out distant shapes before any distance is worked out.
    const Rect q{static_cast<float>(cx - rad), static_cast<float>(cy - rad), static_cast<float>(cx + rad),
                 static_cast<float>(cy + rad)};
    return first_hit(t, notme, [&](const Placed& p) {
        Rect r;
        if (!intersect(q, p.box, r)) return false;
        auto in_circle = [&](double px, double py) {
            return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= rad * rad;
        };
        if (!precise) {
            // Nearest point of the box to the centre.
            const double nx = std::clamp(cx, static_cast<double>(p.box.left), static_cast<double>(p.box.right));
            const double ny = std::clamp(cy, static_cast<double>(p.box.top), static_cast<double>(p.box.bottom));
            // With a box from 0 to 10 on both axes, centre (13, 14) and radius 5, the nearest
            // point is (10, 10) and 9 + 16 = 25 still counts as a hit.
            return in_circle(nx, ny);
        }
        if (!p.precise()) {
            // Nearest point of the (rotated) box, in the box's own axes.
            double u = 0, v = 0, ulo = 0, uhi = 0, vlo = 0, vhi = 0;
            p.to_local(cx, cy, u, v);
            p.extents(ulo, uhi, vlo, vhi);
            // Local axes keep world lengths because to_local() does not divide by the scale, so
            // the radius can be compared directly.
            const double du = u - std::clamp(u, ulo, uhi), dv = v - std::clamp(v, vlo, vhi);
            return du * du + dv * dv <= rad * rad;
        }
        return sample(r, in_circle, [&](double px, double py) { return p.solid_at(px, py); });
    });
}

InstanceId World::collision_line(double x1, double y1, double x2, double y2, const ObjectType& t, bool precise,
                                 InstanceId notme) const {
    return first_hit(t, notme, [&](const Placed& p) {
        const double from[2] = {x1, y1}, d[2] = {x2 - x1, y2 - y1};
        const double lo[2] = {p.box.left, p.box.top}, hi[2] = {p.box.right, p.box.bottom};
        double t0 = 0, t1 = 1;
        if (!clip_segment(from, d, lo, hi, t0, t1)) return false;
        if (!precise || (!p.precise() && p.axis_aligned())) return true;
        if (!p.precise()) {
            double a[2], b[2], elo[2], ehi[2];
            p.to_local(x1, y1, a[0], a[1]);
            p.to_local(x2, y2, b[0], b[1]);
            p.extents(elo[0], ehi[0], elo[1], ehi[1]);
            const double ld[2] = {b[0] - a[0], b[1] - a[1]};
            return clip_segment(a, ld, elo, ehi, t0, t1);
        }
        const double len = maths::hypot(d[0], d[1]) * (t1 - t0);
        const int steps = std::max(1, static_cast<int>(std::ceil(len)));
        for (int k = 0; k <= steps; ++k) {
            const double u = t0 + (t1 - t0) * k / steps;
            if (p.solid_at(x1 + d[0] * u, y1 + d[1] * u)) return true;
        }
        return false;
    });
}

}  // namespace zv
