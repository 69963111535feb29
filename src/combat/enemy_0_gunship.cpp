/*
 * Runs movement and gunfire side by side, each on its own timers. The pause and window timers
 * start each other, giving 300 quiet frames and then 300 firing ones, and firing() reads the
 * window timer directly instead of a flag. Meanwhile the hull flies to a cell, waits 30 frames and
 * picks another.
 */
#include "combat/enemy_0_gunship.hpp"

#include <cmath>

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "combat/enemy_0_roster.hpp"
#include "combat/shots.hpp"
#include "core/utilities.hpp"

namespace zv {

void o_enemy_0_2::create() {
    o_enemyPar::create();
    Hp_ = kHp;
    State_ = kMove;
    Maxspeed_ = 5;
    Speed_ = 0;
    image_speed = 0;
    speed = 0;
    gun_ = 0;
    sprite_index = world().sprite("s_enemy_0_2");
    set_timer(kPauseTimer, kPhaseFrames);
}

void o_enemy_0_2::alarm(int timer) {
    switch (timer) {
        case kPauseTimer:
            set_timer(kWindowTimer, kPhaseFrames);
            world().audio().play(world().sound("snd_speak_destroy"), false);
            break;
        case kWindowTimer:
            set_timer(kPauseTimer, kPhaseFrames);
            break;
        case kWaitTimer:
            formation_cell_point(game(), 0, gotoX_, gotoY_);
            State_ = kMove;
            break;
        default:
            break;
    }
}

void o_enemy_0_2::step() {
    if (State_ == kMove) {
        Speed_ = scr_move_towards_point(*this, gotoX_, gotoY_, Speed_, Maxspeed_, 0.1, 0.05);
        if (point_distance(x, y, gotoX_, gotoY_) <= 10) {
            // Leaving kMove here makes the wait timer start once; otherwise every frame within 10
            // pixels would restart it.
            State_ = kWait;
            set_timer(kWaitTimer, kWaitFrames);
        }
    }
    if (firing()) {
        // Repeated sums of 0.05 are inexact, so whole values are matched with a tolerance far
        // smaller than one step, and a gun fires on one frame only.
        for (int gun = 0; gun < static_cast<int>(kGunOffsets.size()); ++gun)
            if (std::abs(gun_ - gun) < 0.00001) fire(gun);
        // Stepping 0.05 from 0 lands a hair below 4 after 80 frames, so a turn takes 81.
        gun_ += kGunStep;
        // Going back to exactly 0 drops the rounding error before the next turn.
        if (gun_ > 4) gun_ = 0;
    }
    check_killed();
}

void o_enemy_0_2::fire(int gun) {
    World& w = world();
    const double left = x - sprite_half_width(*this);
    const double bx = left + kGunOffsets[static_cast<std::size_t>(gun)];
    // The last gun's muzzle sits 50 pixels lower than the other three.
    const double by = y + (gun == 3 ? 100 : 50);
    scr_make_bullet(game(), kEnemySide, bx, by, w.sprite("s_ebullet0"), kBulletSpeed, 270, kBulletDamage);
    w.audio().play(w.sound("snd_enemy_shoot2"), false);
    combat_burst(game(), g().pt_flash2, bx, by + 20, 2);
}

}  // namespace zv
