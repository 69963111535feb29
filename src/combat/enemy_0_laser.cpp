/*
 * Cycles an enemy through approach, charge, fire and rest. The step does the work of the current
 * state, while the alarms end the timed ones; only the approach ends by distance. Sounds are kept
 * alive from the step and stopped by the alarm that leaves their state, or by clean_up.
 */
#include "combat/enemy_0_laser.hpp"

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "combat/enemy_0_roster.hpp"
#include "core/camera.hpp"
#include "core/utilities.hpp"

namespace zv {
namespace {
// Started whenever it is not already sounding, so the loop holds while the state lasts.
void keep_playing(World& w, const char* name) {
    // This is called on every frame of a state, so without the check copies of the sound would
    // pile up.
    Audio& a = w.audio();
    const SoundIndex s = w.sound(name);
    if (!a.is_playing(s)) a.play(s, false);
}
// The sound is looked up by name and shared between bugs; another bug still in that state starts
// it again on its next step.
void stop(World& w, const char* name) {
    w.audio().stop_sound(w.sound(name));
}
}  // namespace

void o_enemy_0_1::create() {
    o_enemyPar::create();
    Hp_ = kHp;
    State_ = kApproach;
    divisor_ = 20;
    charge_ = 80;
    fire_ = 120;
    image_speed = 0;
    speed = 0;
    damage_ = kBurnPerFrame;
    sprite_index = world().sprite("s_enemy_0_1");
}

void o_enemy_0_1::step() {
    Game& gm = game();
    switch (State_) {
        case kRest:
            // Each new approach then begins with the same ramp, from 20 down to 15 in steps of
            // 0.2, which takes 25 frames.
            divisor_ = 20;
            break;
        case kApproach:
            divisor_ = scr_approach(divisor_, 15, 0.2);
            ease_to_slot(divisor_);
            if (point_distance(x, y, gotoX_, gotoY_) <= 10) {
                State_ = kCharge;
                set_timer(kChargeTimer, charge_);
            }
            break;
        case kCharge:
            combat_burst(gm, g().pt_e0_1_1, x, y + 100, 1);
            keep_playing(world(), "snd_bug_laser_charge");
            break;
        case kFire:
            burn();
            break;
        default:
            break;
    }
    check_killed();
}

void o_enemy_0_1::burn() {
    Game& gm = game();
    World& w = world();
    combat_burst(gm, g().pt_e0_1_0, x, y + 100, 1);
    // One test covers the whole column, so damage_ is passed once a frame however many allies
    // stand in it. Contact through all 120 frames adds up to about 48.
    if (w.collision_rectangle(x - kColumnHalfWidth, y, x + kColumnHalfWidth, y + g().ScreenH, o_allyPar::static_type(),
                              true, InstanceId::none()))
        scr_take_damage(gm, damage_);
    scr_screenshake(gm, 1, 0.2);
    keep_playing(w, "snd_bug_laser_fire");
}

void o_enemy_0_1::alarm(int timer) {
    switch (timer) {
        case kChargeTimer:
            stop(world(), "snd_bug_laser_charge");
            set_timer(kFireTimer, fire_);
            State_ = kFire;
            break;
        case kFireTimer:
            stop(world(), "snd_bug_laser_fire");
            set_timer(kRestTimer, kRestFrames);
            State_ = kRest;
            break;
        case kRestTimer:
            formation_cell_point(game(), 1, gotoX_, gotoY_);
            State_ = kApproach;
            break;
        default:
            break;
    }
}

void o_enemy_0_1::clean_up() {
    // A bug removed while charging or firing never reaches the alarm that would silence it.
    stop(world(), "snd_bug_laser_charge");
    stop(world(), "snd_bug_laser_fire");
}

}  // namespace zv
