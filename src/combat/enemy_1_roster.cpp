/*
 * Carries a front-cell enemy through approach, firing and rest, and supplies a damaging beam and a
 * sound call. The caller keeps the divisor and owns the wind-up: cryo_cycle_step() reports
 * arrival, the caller sets its wind-up state and timer, and cryo_cycle_alarm() takes over once the
 * fire timer runs out.
 */
#include "combat/enemy_1_roster.hpp"

#include "combat/damage.hpp"
#include "core/utilities.hpp"

namespace zv {

bool cryo_approach(o_enemyPar& e, double& divisor) {
    // From the reset value 20 this takes 25 frames to reach 15, so the pull grows from 1/20 to
    // 1/15 of the remaining distance.
    divisor = scr_approach(divisor, 15, 0.2);
    e.ease_to_slot(divisor);
    return point_distance(e.x, e.y, e.gotoX_, e.gotoY_) <= 10;
}

bool cryo_cycle_step(o_enemyPar& e, double& divisor) {
    if (e.State_ == CryoCycle::kRest) {
        divisor = 20;
        return false;
    }
    return e.State_ == CryoCycle::kApproach && cryo_approach(e, divisor);
}

bool cryo_cycle_alarm(o_enemyPar& e, int timer) {
    switch (timer) {
        case CryoCycle::kFireTimer:
            e.set_timer(CryoCycle::kRestTimer, CryoCycle::kRestFrames);
            e.State_ = CryoCycle::kRest;
            return true;
        case CryoCycle::kRestTimer:
            formation_cell_point(e.game(), 1, e.gotoX_, e.gotoY_);
            e.State_ = CryoCycle::kApproach;
            return true;
        default:
            return false;
    }
}

Beam cryo_beam(Game& game, double x, double y, double direction, double length, double damage) {
    World& w = game.world();
    const Beam b = scr_make_beam(w, x, y, direction, length, &o_allyPar::static_type());
    if (auto* ally = w.find<o_allyPar>(b.target)) {
        // Damage takes this one route whichever ally was hit; only the flash belongs to the ally
        // found.
        scr_take_damage(game, damage);
        ally->Flash_ = 1;
    }
    return b;
}

void cryo_sound(World& w, const char* name, bool loop) {
    w.audio().play(w.sound(name), loop);
}

}  // namespace zv
