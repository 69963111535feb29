#include "combat/enemy_1_sniper.hpp"

#include "combat/combat_effects.hpp"
#include "combat/enemy_1_roster.hpp"
#include "combat/shots.hpp"
#include "core/utilities.hpp"

namespace zv {
namespace {
// The aiming line: the full range, measured against nothing.
void aim_line(Instance& self, double x, double y, double angle, double range) {
    const Beam b = scr_make_beam(self.world(), x, y, angle, range, nullptr);
    Draw& d = self.world().draw();
    d.set_color(c_white);
    d.line_width(x, y, b.x2, b.y2, 3);
}
}  // namespace

void o_enemy_1_1::create() {
    o_enemyPar::create();
    Hp_ = kHp;
    State_ = kApproach;
    divisor_ = 20;
    image_speed = 0;
    speed = 0;
    damage_ = kBeamPerFrame;
    middle_ = g().ScreenW / 2;
    sprite_index = world().sprite("s_enemy_1_1");
    Random& r = world().random();
    // Right of the middle the angle falls between 210 and 270, down and to the left; on the left
    // half it is mirrored.
    beam_angle_ = x > middle_ ? r.real(210, 270) : r.real(270, 330);
}

void o_enemy_1_1::step() {
    // Plain numbers, no wrap at 360: a new turret visibly spins into place.
    image_angle = scr_approach(image_angle, beam_angle_ + 90, kSpin);
    if (cryo_cycle_step(*this, divisor_)) {
        State_ = kAim;
        set_timer(kAimTimer, kAimFrames);
        // Steeply down, leaning toward the middle.
        Random& r = world().random();
        // Once the turret has settled, even a change from 210 to 290 is 80 degrees, or 16 steps,
        // well inside the 60 aiming frames.
        beam_angle_ = x > middle_ ? r.real(250, 270) : r.real(270, 290);
    }
    check_killed();
}

void o_enemy_1_1::alarm(int timer) {
    if (timer == kAimTimer) {
        set_timer(kFireTimer, kFireFrames);
        State_ = kFire;
        cryo_sound(world(), "snd_shoot_1_1");
    } else {
        cryo_cycle_alarm(*this, timer);
    }
}

double o_enemy_1_1::muzzle_x() const {
    return x + lengthdir_x(kMuzzle, beam_angle_);
}

double o_enemy_1_1::muzzle_y() const {
    return y + lengthdir_y(kMuzzle, beam_angle_);
}

void o_enemy_1_1::end_step() {
    o_enemyPar::end_step();
    beam_.reset();
    if (State_ == kFire && timer(kFireTimer) > 0)
        beam_ = cryo_beam(game(), muzzle_x(), muzzle_y(), beam_angle_, 2 * g().ScreenW, damage_);
}

void o_enemy_1_1::draw() {
    Draw& d = draw_api();
    d.sprite_ext(sprite_index, 1, x, y, 1, 1, 0, c_white, 1);  // the base does not turn
    o_enemyPar::draw();
    const double mx = muzzle_x(), my = muzzle_y();
    if (timer(kAimTimer) > 0) aim_line(*this, mx, my, beam_angle_, 2 * g().ScreenW);
    if (beam_) {
        Random& r = world().visual_random();
        combat_burst(game(), g().pt_e11, mx, my, 1);
        const double u = r.real(-5, 5);
        const double v = r.real(-5, 5);
        d.set_color(c_white);
        d.circle(mx + u, my + v, 25 + u, false);
        d.line_width(mx, my, beam_->x2, beam_->y2, 11 + u);
    }
}

void o_enemy_1_4::create() {
    o_enemyPar::create();
    Hp_ = kHp;
    State_ = kApproach;
    divisor_ = 20;
    image_speed = 0;
    speed = 0;
    beam_angle_ = 270;
    sprite_index = world().sprite("s_enemy_1_4");
}

void o_enemy_1_4::step() {
    if (cryo_cycle_step(*this, divisor_)) {
        State_ = kAim;
        set_timer(kAimTimer, kAimFrames);
    }
    check_killed();
}

void o_enemy_1_4::alarm(int timer) {
    if (timer == kAimTimer) {
        set_timer(kFireTimer, kFireFrames);
        State_ = kFire;
    } else if (cryo_cycle_alarm(*this, timer) && timer == kRestTimer) {
        // The new angle is drawn as the rest ends, before the approach; the first cycle uses the
        // 270 from create(). The timer test keeps the spent fire timer, which the cycle also
        // accepts, from changing it.
        beam_angle_ = world().random().real(240, 300);
    }
}

void o_enemy_1_4::end_step() {
    o_enemyPar::end_step();
    beam_.reset();
    if (State_ == kFire && timer(kFireTimer) > 0)
        beam_ = cryo_beam(game(), x, y, beam_angle_, 2 * g().ScreenW, kBeamPerFrame);
}

void o_enemy_1_4::draw() {
    o_enemyPar::draw();
    if (timer(kAimTimer) > 0) aim_line(*this, x, y, beam_angle_, 2 * g().ScreenW);
    if (beam_) {
        Draw& d = draw_api();
        d.set_color(c_white);
        d.line_width(x, y, beam_->x2, beam_->y2, kBeamWidth);
    }
}

}  // namespace zv
