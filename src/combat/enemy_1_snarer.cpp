/*
 * Runs an enemy that charges and then releases a single orb per cycle. step() acts on the current
 * state and starts the charge on arrival, while alarm() moves from charge to fire and leaves the
 * remaining timers to the shared cycle.
 */
#include "combat/enemy_1_snarer.hpp"

#include "combat/combat_effects.hpp"
#include "combat/enemy_1_roster.hpp"
#include "combat/enemy_projectiles.hpp"

namespace zv {

void o_enemy_1_0::create() {
    o_enemyPar::create();
    Hp_ = kHp;
    State_ = kApproach;
    divisor_ = 20;
    charge_ = 40;
    fire_ = 40;
    image_speed = 0;
    speed = 0;
    fired_ = false;
    sprite_index = world().sprite("s_enemy_1_0");
}

void o_enemy_1_0::step() {
    if (cryo_cycle_step(*this, divisor_)) {
        State_ = kCharge;
        // The draw is 20 to 60 with both ends included, so the charge lasts 21 to 61 frames.
        set_timer(kChargeTimer, static_cast<double>(world().random().irange(20, 60) + 1));
    } else if (State_ == kCharge) {
        combat_burst(game(), g().pt_e10, x, y + 100, 1);
    } else if (State_ == kFire && !fired_) {
        // The fire state lasts many frames; this flag holds it to one orb until alarm() clears it
        // for the next shot.
        fired_ = true;
        World& w = world();
        if (auto* orb = w.find<o_e1_0_bullet>(w.create<o_e1_0_bullet>(x, y))) {
            // The orb's create() sets neither heading nor speed, so both are given here.
            orb->direction = 270;
            orb->speed = kOrbSpeed;
        }
        cryo_sound(w, "snd_shoot_1_0");
    }
    check_killed();
}

void o_enemy_1_0::alarm(int timer) {
    if (timer == kChargeTimer) {
        State_ = kFire;
        fired_ = false;
        set_timer(kFireTimer, static_cast<double>(world().random().irange(20, 60) + 1));
    } else {
        cryo_cycle_alarm(*this, timer);
    }
}

}  // namespace zv
