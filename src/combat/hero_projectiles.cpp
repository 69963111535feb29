#include "combat/hero_projectiles.hpp"

#include <algorithm>
#include <cmath>

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "core/utilities.hpp"

namespace zv {
namespace {
constexpr Color kSmokeGrey{192, 192, 192};
}

void o_bullet::create() {
    Damage_ = 10;
    set_timer(0, 120);
}

void o_bullet::step() {
    image_angle = direction;
    if (trail_age_++ % kTrailApart == 0) {
        std::copy_backward(trail_x_.begin(), trail_x_.end() - 1, trail_x_.end());
        std::copy_backward(trail_y_.begin(), trail_y_.end() - 1, trail_y_.end());
        trail_n_ = std::min(trail_n_ + 1, kTrailPoints);
    }
    trail_x_[0] = static_cast<float>(x), trail_y_[0] = static_cast<float>(y);
    combat_trail(game(), combat_bullet_trail(game()), trail_x_.data(), trail_y_.data(), trail_n_, kTrailApart);
}

void o_bullet::alarm(int timer) {
    if (timer == 0) world().destroy(id());
}

void turn_toward(Instance& self, double ax, double ay, double gain) {
    const double d = angle_difference(self.direction, point_direction(self.x, self.y, ax, ay));
    // The turn is a share of the remaining error: a gain of 0.5 at 90 degrees off gives 2.25
    // degrees. The cap at the full error matters for gains above 20, which would otherwise
    // overshoot.
    const double turn = std::min(std::abs(d), gain * 0.05 * std::abs(d));
    self.direction -= d > 0 ? turn : -turn;
}

void draw_missile(Instance& self) {
    World& w = self.world();
    const double s = w.random().real(1.75, 2.5);
    w.draw().sprite_ext(w.sprite("s_missile_01_fire"), 1, self.x, self.y, s, s, self.image_angle, c_white, 1);
    self.draw_self();
}

void signal_missiles(World& w, const Instance& from) {
    for (InstanceId id : w.all<o_missile_01>()) {
        auto* m = w.find<o_missile_01>(id);
        if (!m || m == &from) continue;
        // A one-frame timer rather than a direct destroy keeps a chain of blasts from nesting
        // inside this loop.
        if (point_distance(m->x, m->y, from.x, from.y) <= 800) m->set_timer(kMissileSignalTimer, 1);
    }
}

void o_missile_01::create() {
    Random& r = world().random();
    sprite_index = world().sprite("s_missile_01");
    Damage_ = 50;
    gotoX_ = x;
    gotoY_ = y;
    tween_ = 20;
    maxspd_ = r.real(35, 45);
    turnaccel_ = 0.5;
    acceleration_ = 0;
    floatang_ = r.real(-0.5, 0.5);
    set_timer(kMissileLaunchTimer, static_cast<double>(r.irange(56, 64)));
    set_timer(kMissileLifeTimer, 400);
    image_angle = 90;
}

void o_missile_01::step() {
    World& w = world();
    // A new target is sought whenever the old one is gone, during the float as well.
    if (!w.exists(target_)) target_ = w.nearest(o_enemyPar::static_type(), x, y);
    // With no target the aim point lies straight ahead, so the steering finds no error and the
    // missile holds its course.
    double ax = x + lengthdir_x(1000, direction), ay = y + lengthdir_y(1000, direction);
    if (const Instance* t = w.find(target_)) ax = t->x, ay = t->y;

    if (!launched_) {
        tween_ = scr_approach(tween_, 20, 1);
        x += (gotoX_ - x) / tween_;
        y += (gotoY_ - y) / tween_;
        // One random drift both tilts and shifts the missile: at 0.5 it turns half a degree and
        // moves 2.5 px a frame.
        image_angle += floatang_;
        y += 5 * floatang_;
        return;
    }
    acceleration_ += 0.1;
    turn_toward(*this, ax, ay, turnaccel_);
    speed = scr_approach(speed, maxspd_, acceleration_);
    // The gain climbs faster and faster: 60 frames after launch it has gone from 0.5 to 2.33.
    turnaccel_ += 0.01 * acceleration_;
    image_angle = direction;
    combat_smoke(game(), x, y + 20, 0.5, kSmokeGrey);
}

void o_missile_01::alarm(int timer) {
    if (timer == kMissileLaunchTimer) {
        launched_ = true;
        // Flight begins along the tilt gathered while floating, at most about 32 degrees either
        // side of straight up.
        direction = image_angle;
        world().audio().play(world().sound("snd_missile_shoot"), false);
    } else if (timer == kMissileLifeTimer) {
        world().destroy(id());
    } else if (timer == kMissileSignalTimer && !target_) {
        world().destroy(id());
    }
}

void o_missile_01::draw() {
    if (launched_)
        draw_missile(*this);
    else
        draw_self();
}

void o_missile_01::destroy() {
    World& w = world();
    const double s = w.random().real(1.65, 1.85);
    // The hit sound is asked for only while the target exists, so a missile that ends without one
    // gets none.
    combat_explosion(game(), "s_explosion_1", 0.5, x, y, s, s, w.exists(target_) ? "snd_missile_hit" : nullptr);
    signal_missiles(w, *this);
}

}  // namespace zv
