#include "core/utilities.hpp"

#include <algorithm>
#include <cmath>

#include "maths/maths.hpp"
#include "runtime/world.hpp"

namespace zv {

InstanceId make(World& w, const char* object) {
    return w.create_by_name(object, 0, 0);
}

double scr_approach(double value, double target, double step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

double approach(double value, double target, double step) {
    // A distance equal to step falls through and still lands on target: 8 toward 10 by 2 gives 10.
    if (std::abs(target - value) < step) return target;
    return value + (target > value ? step : -step);
}

bool Chance(Random& r, double percent) {
    return static_cast<double>(r.irange(0, 100)) < percent;
}

bool chance(Random& r, double p) {
    return r.unit() < p;
}

double scr_percent_decimal(double part, double whole) {
    // Avoids dividing by zero: a positive part of nothing counts as full, otherwise empty.
    if (whole == 0) return part > 0 ? 1.0 : 0.0;
    return std::clamp(part / whole, 0.0, 1.0);
}

void draw_rectangle_width(Draw& d, double x1, double y1, double x2, double y2, double width) {
    d.line_width(x1, y1, x2, y1, width);
    d.line_width(x1, y2, x2, y2, width);
    d.line_width(x1, y1, x1, y2, width);
    d.line_width(x2, y1, x2, y2, width);
}

double point_direction(double x1, double y1, double x2, double y2) {
    double a = maths::atan2(-(y2 - y1), x2 - x1) / Instance::kDegToRad;
    return a < 0 ? a + 360 : a;
}

double point_dir(const Instance& self, double x, double y) {
    return point_direction(self.x, self.y, x, y);
}

double point_distance(double x1, double y1, double x2, double y2) {
    return maths::hypot(x2 - x1, y2 - y1);
}

double lengthdir_x(double len, double dir) {
    return len * maths::cos(dir * Instance::kDegToRad);
}
double lengthdir_y(double len, double dir) {
    return -len * maths::sin(dir * Instance::kDegToRad);
}

}  // namespace zv
