// Overlap tests between instances and shapes: bounding boxes first, then per-pixel
// masks where a sprite asks for precise collisions.
#include <algorithm>
#include <cmath>

#include "runtime/world.hpp"

namespace zv {
namespace {

struct Placed {
    const SpriteInfo* s = nullptr;
    double x = 0, y = 0, xs = 1, ys = 1, c = 1, sn = 0;  // position, scale, cos/sin of the angle
    int frame = 0;
    Rect box;  // world-space bounding box

    // World point to frame pixel; false when outside the frame's mask/bbox.
    bool solid_at(double wx, double wy) const {
        const double dx = wx - x, dy = wy - y;
        // Inverse of world = pos + rotate(scale * (local - origin)), counter-clockwise on a y-down screen.
        const double lx = (dx * c - dy * sn) / xs + s->xorig;
        const double ly = (dx * sn + dy * c) / ys + s->yorig;
        if (lx < s->bbox.left || ly < s->bbox.top || lx >= s->bbox.right || ly >= s->bbox.bottom) return false;
        if (!s->precise || s->masks.empty()) return true;
        const auto& m = s->masks[static_cast<size_t>(frame) % s->masks.size()];
        return m.at(static_cast<int>(std::floor(lx)), static_cast<int>(std::floor(ly)));
    }
    bool precise() const { return s->precise && !s->masks.empty(); }
};

bool intersect(const Rect& a, const Rect& b, Rect& out) {
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    return out.left < out.right && out.top < out.bottom;
}

bool place(const World& w, const Instance& i, double x, double y, Placed& p) {
    const SpriteIndex mi = i.mask_index != kNoAsset ? i.mask_index : i.sprite_index;
    p.s = w.assets().sprite_info(mi);
    if (!p.s || p.s->bbox.right <= p.s->bbox.left || i.image_xscale == 0 || i.image_yscale == 0) return false;
    p.x = x, p.y = y, p.xs = i.image_xscale, p.ys = i.image_yscale;
    const double a = i.image_angle * Instance::kDegToRad;
    p.c = std::cos(a), p.sn = std::sin(a);
    p.frame = p.s->frames > 0 ? static_cast<int>(std::floor(i.image_index)) % p.s->frames : 0;
    if (p.frame < 0) p.frame += p.s->frames;
    const double lx[2] = {p.s->bbox.left - p.s->xorig, p.s->bbox.right - p.s->xorig};
    const double ly[2] = {p.s->bbox.top - p.s->yorig, p.s->bbox.bottom - p.s->yorig};
    double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
    for (double u : lx) {
        for (double v : ly) {
            const double sx = u * p.xs, sy = v * p.ys;
            const double wx = x + sx * p.c + sy * p.sn, wy = y - sx * p.sn + sy * p.c;
            minx = std::min(minx, wx), maxx = std::max(maxx, wx);
            miny = std::min(miny, wy), maxy = std::max(maxy, wy);
        }
    }
    p.box = {static_cast<float>(minx), static_cast<float>(miny), static_cast<float>(maxx), static_cast<float>(maxy)};
    return true;
}

bool axis_aligned(const Placed& p) {
    return std::abs(p.sn) < 1e-9;
}

// Pixel centres of the overlap where both shapes are solid.
template <class A, class B>
bool sample(const Rect& r, A&& in_a, B&& in_b) {
    for (double py = std::floor(r.top) + 0.5; py < r.bottom; py += 1) {
        if (py < r.top) continue;
        for (double px = std::floor(r.left) + 0.5; px < r.right; px += 1) {
            if (px < r.left) continue;
            if (in_a(px, py) && in_b(px, py)) return true;
        }
    }
    return false;
}

bool placed_overlap(const Placed& a, const Placed& b) {
    Rect r;
    if (!intersect(a.box, b.box, r)) return false;
    if (!a.precise() && !b.precise() && axis_aligned(a) && axis_aligned(b)) return true;
    return sample(
        r, [&](double px, double py) { return a.solid_at(px, py); },
        [&](double px, double py) { return b.solid_at(px, py); });
}

}  // namespace

std::optional<Rect> World::bbox(const Instance& i) const {
    Placed p;
    if (!place(*this, i, i.x, i.y, p)) return std::nullopt;
    return p.box;
}

bool World::overlaps(const Instance& a, const Instance& b) const {
    Placed pa, pb;
    return place(*this, a, a.x, a.y, pa) && place(*this, b, b.x, b.y, pb) && placed_overlap(pa, pb);
}

InstanceId World::instance_place(const Instance& self, double x, double y, const ObjectType& t) const {
    Placed pa;
    if (!place(*this, self, x, y, pa)) return InstanceId::none();
    for (const auto& i : instances_) {
        if (i.get() == &self || !active(*i) || !i->is_a(t)) continue;
        Placed pb;
        if (place(*this, *i, i->x, i->y, pb) && placed_overlap(pa, pb)) return i->id();
    }
    return InstanceId::none();
}

bool World::place_meeting(const Instance& self, double x, double y, const ObjectType& t) const {
    return static_cast<bool>(instance_place(self, x, y, t));
}

namespace {
// The first active instance of t (not notme) whose placed shape passes test.
template <class Test>
InstanceId first_hit(const World& w, const std::vector<std::unique_ptr<Instance>>& all, const ObjectType& t,
                     InstanceId notme, Test&& test) {
    for (const auto& i : all) {
        if (!i->alive() || !i->is_a(t) || i->id() == notme || !w.exists(i->id())) continue;
        Placed p;
        if (place(w, *i, i->x, i->y, p) && test(p)) return i->id();
    }
    return InstanceId::none();
}
}  // namespace

InstanceId World::collision_point(double x, double y, const ObjectType& t, bool precise, InstanceId notme) const {
    return first_hit(*this, instances_, t, notme, [&](const Placed& p) {
        if (x < p.box.left || x >= p.box.right || y < p.box.top || y >= p.box.bottom) return false;
        return !precise || p.solid_at(x, y);
    });
}

InstanceId World::collision_rectangle(double x1, double y1, double x2, double y2, const ObjectType& t, bool precise,
                                      InstanceId notme) const {
    const Rect q{static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                 static_cast<float>(std::max(x1, x2)), static_cast<float>(std::max(y1, y2))};
    return first_hit(*this, instances_, t, notme, [&](const Placed& p) {
        Rect r;
        if (!intersect(q, p.box, r)) return false;
        if (!precise) return true;
        return sample(
            r, [](double, double) { return true; }, [&](double px, double py) { return p.solid_at(px, py); });
    });
}

InstanceId World::collision_circle(double cx, double cy, double rad, const ObjectType& t, bool precise,
                                   InstanceId notme) const {
    const Rect q{static_cast<float>(cx - rad), static_cast<float>(cy - rad), static_cast<float>(cx + rad),
                 static_cast<float>(cy + rad)};
    return first_hit(*this, instances_, t, notme, [&](const Placed& p) {
        Rect r;
        if (!intersect(q, p.box, r)) return false;
        auto in_circle = [&](double px, double py) {
            return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= rad * rad;
        };
        if (!precise) {
            // Nearest point of the box to the centre.
            const double nx = std::clamp(cx, static_cast<double>(p.box.left), static_cast<double>(p.box.right));
            const double ny = std::clamp(cy, static_cast<double>(p.box.top), static_cast<double>(p.box.bottom));
            return in_circle(nx, ny);
        }
        return sample(r, in_circle, [&](double px, double py) { return p.solid_at(px, py); });
    });
}

InstanceId World::collision_line(double x1, double y1, double x2, double y2, const ObjectType& t, bool precise,
                                 InstanceId notme) const {
    return first_hit(*this, instances_, t, notme, [&](const Placed& p) {
        // Clip the segment to the box (Liang-Barsky).
        double t0 = 0, t1 = 1;
        const double dx = x2 - x1, dy = y2 - y1;
        const double pq[4][2] = {
            {-dx, x1 - p.box.left}, {dx, p.box.right - x1}, {-dy, y1 - p.box.top}, {dy, p.box.bottom - y1}};
        for (const auto& e : pq) {
            if (e[0] == 0) {
                if (e[1] < 0) return false;
                continue;
            }
            const double r = e[1] / e[0];
            if (e[0] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            if (t0 > t1) return false;
        }
        if (!precise) return true;
        const double len = std::hypot(dx, dy) * (t1 - t0);
        const int steps = std::max(1, static_cast<int>(std::ceil(len)));
        for (int k = 0; k <= steps; ++k) {
            const double u = t0 + (t1 - t0) * k / steps;
            if (p.solid_at(x1 + dx * u, y1 + dy * u)) return true;
        }
        return false;
    });
}

}  // namespace zv
