// The collision event pass. Every listened-for family is filed in a uniform grid of
// the boxes it has at the pass's start, so a listener tests only what lies near it.
// Handlers may move instances while the pass runs: whatever a handler could reach
// (self, other, anything found by id) and whose box has changed since is kept aside
// and tested by every later listener, so the events, and their order, are those of
// testing every listener against every instance of its families in creation order.
#include <algorithm>
#include <cmath>
#include <span>

#include "runtime/world.hpp"

namespace zv {
namespace {

bool same_box(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class FamilyGrid {
public:
    const ObjectType* family = nullptr;
    std::vector<Instance*> members;  // active at the pass's start, creation order
    std::vector<Rect> filed;         // the box each member was filed under
    std::vector<char> has_box;

    // boxes[k] is members[k]'s box, or null without a mask.
    void build(const std::vector<const Rect*>& boxes) {
        const auto n = members.size();
        filed.assign(n, Rect{});
        has_box.assign(n, 0);
        moved_flag_.assign(n, 0);
        moved_.clear();
        stamp_.assign(n, 0);
        double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300, size = 0;
        int solid = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (!boxes[k]) continue;
            const Rect& b = *boxes[k];
            filed[k] = b, has_box[k] = 1, ++solid;
            minx = std::min(minx, static_cast<double>(b.left)), maxx = std::max(maxx, static_cast<double>(b.right));
            miny = std::min(miny, static_cast<double>(b.top)), maxy = std::max(maxy, static_cast<double>(b.bottom));
            size += std::max(b.right - b.left, b.bottom - b.top);
        }
        cols_ = rows_ = 0;
        if (solid == 0) return;
        // Cells about the mean box, and never more cells than a few per member.
        cell_ = std::clamp(size / solid, 16.0, 4096.0);
        const double w = std::max(maxx - minx, 1.0), h = std::max(maxy - miny, 1.0);
        if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(cell_)) {
            // Boxes out at infinity file nowhere: every member is tested.
            for (std::size_t k = 0; k < n; ++k) moved_flag_[k] = 1, moved_.push_back(static_cast<int>(k));
            return;
        }
        while ((w / cell_ + 1) * (h / cell_ + 1) > 4.0 * solid + 16) cell_ *= 1.5;
        x0_ = minx, y0_ = miny;
        cols_ = static_cast<int>(w / cell_) + 1;
        rows_ = static_cast<int>(h / cell_) + 1;
        start_.assign(static_cast<std::size_t>(cols_ * rows_) + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
                items_.assign(static_cast<std::size_t>(start_.back()), 0);
                fill_.assign(start_.begin(), start_.end() - 1);
            }
            for (std::size_t k = 0; k < n; ++k) {
                if (!has_box[k]) continue;
                int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
                cells(filed[k], cx0, cy0, cx1, cy1);
                for (int cy = cy0; cy <= cy1; ++cy)
                    for (int cx = cx0; cx <= cx1; ++cx) {
                        const auto c = static_cast<std::size_t>(cy * cols_ + cx);
                        if (pass == 0)
                            ++start_[c + 1];
                        else
                            items_[static_cast<std::size_t>(fill_[c]++)] = static_cast<int>(k);
                    }
            }
        }
    }

    // Members that may meet box q and come after `after`, in creation order.
    void gather(const Rect& q, int after, std::vector<int>& out) {
        out.clear();
        if (++epoch_ == 0) std::fill(stamp_.begin(), stamp_.end(), 0u), epoch_ = 1;
        auto take = [&](int k) {
            if (k <= after || stamp_[static_cast<std::size_t>(k)] == epoch_) return;
            stamp_[static_cast<std::size_t>(k)] = epoch_;
            out.push_back(k);
        };
        if (cols_ > 0 && q.right >= x0_ && q.bottom >= y0_) {
            int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
            cells(q, cx0, cy0, cx1, cy1);
            for (int cy = cy0; cy <= cy1; ++cy)
                for (int cx = cx0; cx <= cx1; ++cx) {
                    const auto c = static_cast<std::size_t>(cy * cols_ + cx);
                    for (int s = start_[c]; s < start_[c + 1]; ++s) take(items_[static_cast<std::size_t>(s)]);
                }
        }
        for (int k : moved_) take(k);
        std::sort(out.begin(), out.end());
    }

    // Whether member k can meet box q: its filed box says so unless it has moved since.
    bool may_meet(int k, const Rect& q) const {
        const auto u = static_cast<std::size_t>(k);
        if (moved_flag_[u]) return true;
        const Rect& b = filed[u];
        return std::max(b.left, q.left) < std::min(b.right, q.right) &&
               std::max(b.top, q.top) < std::min(b.bottom, q.bottom);
    }

    int index_of(const Instance* i) const {
        auto it = std::lower_bound(members.begin(), members.end(), i->id().value,
                                   [](const Instance* m, std::uint64_t v) { return m->id().value < v; });
        return it != members.end() && *it == i ? static_cast<int>(it - members.begin()) : -1;
    }
    // A member whose box is no longer the one it was filed under: tested by every query from now on.
    bool note(int k, const Rect* box) {
        const auto u = static_cast<std::size_t>(k);
        if (moved_flag_[u]) return false;
        if (box ? (has_box[u] && same_box(*box, filed[u])) : !has_box[u]) return false;
        moved_flag_[u] = 1;
        moved_.push_back(k);
        return true;
    }

private:
    void cells(const Rect& r, int& cx0, int& cy0, int& cx1, int& cy1) const {
        cx0 = slot(r.left, x0_, cols_), cx1 = slot(r.right, x0_, cols_);
        cy0 = slot(r.top, y0_, rows_), cy1 = slot(r.bottom, y0_, rows_);
    }
    int slot(double v, double origin, int count) const {
        const double f = std::floor((v - origin) / cell_);
        if (!(f > 0)) return 0;  // also NaN
        return f >= count - 1 ? count - 1 : static_cast<int>(f);
    }

    double x0_ = 0, y0_ = 0, cell_ = 64;
    int cols_ = 0, rows_ = 0;
    std::vector<int> start_, items_, fill_;
    std::vector<char> moved_flag_;
    std::vector<int> moved_;
    std::vector<unsigned> stamp_;
    unsigned epoch_ = 0;
};

}  // namespace

void World::run_collisions() {
    const auto snap = snapshot();
    // The grids and their cells outlive the pass, so a frame refills them instead of
    // allocating them anew; the pass never runs inside itself.
    static thread_local std::vector<FamilyGrid> pool;
    static thread_local std::vector<const Rect*> boxes;
    std::size_t used = 0;
    for (const Instance* a : snap)
        for (const ObjectType* fam : a->collides_with_)
            if (std::none_of(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(used),
                             [&](const FamilyGrid& g) { return g.family == fam; })) {
                if (used == pool.size()) pool.emplace_back();
                pool[used].family = fam;
                pool[used].members.clear();
                ++used;
            }
    if (used == 0) return;
    const std::span<FamilyGrid> grids(pool.data(), used);
    for (FamilyGrid& g : grids) {
        for (Instance* i : members(*g.family))
            if (active(*i)) g.members.push_back(i);
        boxes.clear();
        for (const Instance* i : g.members) {
            const ShapeCache* k = shape(*i);
            boxes.push_back(k ? &k->box : nullptr);
        }
        g.build(boxes);
    }

    tracking_ = true;
    touched_.clear();
    static thread_local std::vector<int> near;
    for (Instance* a : snap) {
        if (!a->alive_ || a->collides_with_.empty()) continue;
        for (const ObjectType* fam : a->collides_with_) {
            if (!a->alive_) break;
            FamilyGrid& g =
                *std::find_if(grids.begin(), grids.end(), [&](const FamilyGrid& f) { return f.family == fam; });
            const ShapeCache* ka = shape(*a);
            if (!ka) continue;
            Rect abox = ka->box;
            g.gather(abox, -1, near);
            for (std::size_t p = 0; p < near.size() && a->alive_; ++p) {
                const int k = near[p];
                Instance* b = g.members[static_cast<std::size_t>(k)];
                if (b == a || !g.may_meet(k, abox) || !b->alive_ || !active(*b) || !overlaps(*a, *b)) continue;
                touched_.clear();
                touched_.push_back(a);
                touched_.push_back(b);
                a->collision(*b);
                // What the handler reached may have moved: later tests must see it where it is now.
                bool regather = false;
                for (std::size_t t = 0; t < touched_.size(); ++t) {
                    Instance* i = touched_[t];
                    if (!i->alive_) continue;
                    const ShapeCache* ki = shape(*i);
                    for (FamilyGrid& other : grids) {
                        const int at = other.index_of(i);
                        if (at >= 0 && other.note(at, ki ? &ki->box : nullptr) && &other == &g) regather = true;
                    }
                }
                touched_.clear();
                if (!a->alive_) break;
                ka = shape(*a);
                if (!ka) break;  // lost its mask: meets nothing more
                if (!same_box(ka->box, abox)) regather = true, abox = ka->box;
                if (regather) {
                    g.gather(abox, k, near);
                    p = static_cast<std::size_t>(-1);  // the loop's increment brings it to 0
                }
            }
        }
    }
    tracking_ = false;
    touched_.clear();
}

}  // namespace zv
