#pragma once
// Damage on both sides and the movement helpers several enemies share.
#include <limits>

#include "combat/families.hpp"

namespace zv {

// Hit points down by amount unless the target is invincible; no flash, no death check.
void scr_deal_damage(World& w, InstanceId target, double amount);
void scr_deal_damage(Hittable& target, double amount);
// The hero's hull down by amount, with flash and red vignette; nothing without a hero,
// under the shield, or outside Combat. An amount of 0 still flashes.
void scr_take_damage(Game& game, double amount);
// The hull down by amount with no flash, whatever the state and the shield: the
// snare's drain and the developer's kill.
void scr_drain_hull(FlightGlobals& g, double amount);
// The hull up by amount, never past HULLMAX.
void scr_repair_hull(FlightGlobals& g, double amount);
inline constexpr double kFullRepair = std::numeric_limits<double>::infinity();

// One frame toward (tx, ty); returns the new speed, kept in [0.2 x maxspeed, maxspeed].
double scr_move_towards_point(Instance& self, double tx, double ty, double speed, double maxspeed, double accel,
                              double decel);

struct OscillateStep {
    double Angle = 0;
    int Dir = 1;
};
// One step of a back-and-forth sweep; the angle may pass a bound by one step before turning.
OscillateStep scr_oscillate_Angle(double min, double max, double period, double step, double angle, double counter,
                                  int dir);

// The target reticle at the screen position of world point (x, y), on the GUI layer.
void scr_target_object(Game& game, double x, double y, double spare, Color colour, double alpha);

// a - b in degrees, within [-180, 180).
double angle_difference(double a, double b);

}  // namespace zv
