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
    switch (State_) {
        case kRest:
            divisor_ = 20;
            break;
        case kApproach:
            if (cryo_approach(*this, divisor_)) {
                State_ = kCharge;
                set_timer(kChargeTimer, static_cast<double>(world().random().irange(20, 60) + 1));
            }
            break;
        case kCharge:
            combat_burst(game(), g().pt_e10, x, y + 100, 1);
            break;
        case kFire:
            if (!fired_) {
                fired_ = true;
                World& w = world();
                if (auto* orb = w.find<o_e1_0_bullet>(w.create<o_e1_0_bullet>(x, y))) {
                    orb->direction = 270;
                    orb->speed = kOrbSpeed;
                }
                cryo_sound(w, "snd_shoot_1_0");
            }
            break;
        default:
            break;
    }
    check_killed();
}

void o_enemy_1_0::alarm(int timer) {
    switch (timer) {
        case kChargeTimer:
            State_ = kFire;
            fired_ = false;
            set_timer(kFireTimer, static_cast<double>(world().random().irange(20, 60) + 1));
            break;
        case kFireTimer:
            set_timer(kRestTimer, kRestFrames);
            State_ = kRest;
            break;
        case kRestTimer:
            cryo_cell_point(game(), 1, gotoX_, gotoY_);
            State_ = kApproach;
            break;
        default:
            break;
    }
}

}  // namespace zv
