#include "combat/damage.hpp"

#include <algorithm>
#include <cmath>

#include "core/gamestate.hpp"
#include "core/utilities.hpp"

namespace zv {

void scr_deal_damage(Hittable& target, double amount) {
    if (target.invincible_) return;
    target.Hp_ -= amount;
}

void scr_deal_damage(World& w, InstanceId target, double amount) {
    // An id that finds nothing, or an instance that is not Hittable, is ignored.
    if (auto* h = dynamic_cast<Hittable*>(w.find(target))) scr_deal_damage(*h, amount);
}

void scr_take_damage(Game& game, double amount) {
    Globals& g = game.g();
    World& w = game.world();
    auto* hero = w.find<o_allyPar>(g.Hero);
    if (!hero || g.invincible || g.Gamestate != Combat) return;
    g.HULL -= amount;
    hero->Flash_ = 1;
    g.FlashRed_ = 0.65;
}

void scr_drain_hull(FlightGlobals& g, double amount) {
    g.HULL -= amount;
}

void scr_repair_hull(FlightGlobals& g, double amount) {
    g.HULL = scr_approach(g.HULL, g.HULLMAX, amount);
}

double scr_move_towards_point(Instance& self, double tx, double ty, double speed, double maxspeed, double accel,
                              double decel) {
    // Within 200 pixels it brakes, otherwise it speeds up. The clamp keeps a fifth of maxspeed, so
    // it never stops at the target: with maxspeed 10, a speed of 2.1 less 0.5 becomes 2, not 1.6.
    speed += point_distance(self.x, self.y, tx, ty) < 200 ? -decel : accel;
    speed = std::clamp(speed, 0.2 * maxspeed, maxspeed);
    const double dir = point_direction(self.x, self.y, tx, ty);
    self.x += lengthdir_x(speed, dir);
    self.y += lengthdir_y(speed, dir);
    return speed;
}

OscillateStep scr_oscillate_Angle(double min, double max, double period, double step, double angle, double counter,
                                  int dir) {
    angle += step * dir;
    // With max 90 and step 4, an angle of 88 goes to 92 and only dir flips; the next step returns
    // to 88.
    if (angle > max)
        dir = -1;
    else if (angle < min)
        dir = 1;
    // The end of the period overrides the turn above and restarts the sweep from min. The counter
    // is the caller's to advance.
    if (counter + 1 >= period) {
        angle = min;
        dir = 1;
    }
    return {angle, dir};
}

void scr_target_object(Game& game, double x, double y, double, Color colour, double alpha) {
    World& w = game.world();
    Draw& d = w.draw();
    // World to screen: the view's corner is subtracted.
    const double gx = x - w.view_x, gy = y - w.view_y;
    const SpriteIndex circle = w.sprite("s_gui_target_circle"), arrow = w.sprite("s_gui_target_arrow");
    d.sprite_ext(circle, 0, gx, gy, 1, 1, 0, colour, alpha / 2);
    const SpriteInfo* info = w.assets().sprite_info(circle);
    // The arrows sit on the circle's edge; with no sprite info they gather at its centre.
    const double r = info ? info->width / 2.0 : 0;
    for (int a = 0; a < 360; a += 90)
        d.sprite_ext(arrow, 0, gx + lengthdir_x(r, a), gy + lengthdir_y(r, a), 1, 1, a - 180, colour, alpha);
}

double angle_difference(double a, double b) {
    // fmod keeps the sign of a - b, so the result may need one turn either way: 350 - 10 gives
    // 340, then -20. Exactly 180 becomes -180.
    double d = std::fmod(a - b, 360.0);
    if (d < -180) d += 360;
    if (d >= 180) d -= 360;
    return d;
}

}  // namespace zv
