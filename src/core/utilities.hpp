#pragma once
// Small operations used across the game; many constants elsewhere are stated in
// their terms, so their exact behaviour matters.
#include <vector>

#include "runtime/instance_id.hpp"

namespace zv {

class Draw;
class Instance;
class Random;
class World;

// Creates an instance by name at (0, 0); its creation handler has run on return.
InstanceId make(World& w, const char* object);

// value toward target by step without passing it.
double scr_approach(double value, double target, double step);
// The same for a positive step, computed as: target if closer than step, else one step toward it.
double approach(double value, double target, double step);
// A whole number from 0 to 100 (both included) below percent: Chance(10) holds 10 times in 101.
bool Chance(Random& r, double percent);
// A real in [0, 1) below p.
bool chance(Random& r, double p);
// part / whole limited to [0, 1].
double scr_percent_decimal(double part, double whole);

template <class T>
std::vector<std::vector<T>> array2d(int rows, int columns, const T& fill) {
    return std::vector<std::vector<T>>(static_cast<std::size_t>(rows),
                                       std::vector<T>(static_cast<std::size_t>(columns), fill));
}

// The four edges as lines of the given width: top, bottom, left, right.
void draw_rectangle_width(Draw& d, double x1, double y1, double x2, double y2, double width);
// Direction in degrees from the instance's position to (x, y).
double point_dir(const Instance& self, double x, double y);
double point_direction(double x1, double y1, double x2, double y2);
double point_distance(double x1, double y1, double x2, double y2);
double lengthdir_x(double len, double dir);
double lengthdir_y(double len, double dir);

struct Vec2d {
    double X = 0, Y = 0;
};

}  // namespace zv
