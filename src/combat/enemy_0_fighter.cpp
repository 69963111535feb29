/*
 * Fires and moves a small enemy from timers alone, with no state variable. The step heads for a
 * slot point, and the dive alarm changes behaviour simply by moving that point far below the
 * screen, which diving() then reads back. The draw reads the countdown to the next shot to time
 * its glow, so whatever resets that timer also resets the glow.
 */
#include "combat/enemy_0_fighter.hpp"

#include <algorithm>

#include "combat/combat_effects.hpp"
#include "combat/enemy_0_roster.hpp"
#include "combat/enemy_projectiles.hpp"
#include "core/utilities.hpp"

namespace zv {
namespace {
constexpr Color kYellow{255, 255, 0};
}  // namespace

void o_enemy_0_0::create() {
    o_enemyPar::create();
    Random& r = world().random();
    Hp_ = kHp;
    Speed_ = kSpeed;
    visible = true;
    sprite_index = world().sprite("s_enemy_0_0");
    image_index = 0;
    image_speed = 0;
    speed = 0;
    set_timer(kShotTimer, static_cast<double>(r.irange(90, 160)));
    set_timer(kDiveTimer, kDiveDelay);
}

bool o_enemy_0_0::diving() const {
    return gotoY_ > g().ScreenH;
}

void o_enemy_0_0::step() {
    // Returning here keeps a fighter that is already finished from moving again in the same frame.
    if (check_killed() || left_screen(300)) return;
    fly_to_slot(Speed_, 20);
}

void o_enemy_0_0::alarm(int timer) {
    Random& r = world().random();
    switch (timer) {
        case kShotTimer:
            set_timer(kShotTimer, static_cast<double>(r.irange(100, 200)));
            shoot();
            break;
        case kDiveTimer:
            gotoX_ = x;
            // From y = 200 the target is ScreenH + 1200, beyond the bottom edge, so diving() turns
            // true at once.
            gotoY_ = y + g().ScreenH + 1000;
            // This replaces the pending straight shot, so the first aimed one comes 60 to 80
            // frames into the dive.
            set_timer(kShotTimer, static_cast<double>(r.irange(60, 80)));
            set_timer(kSmokeTimer, kSmokeEvery);
            image_index = 1;
            break;
        case kSmokeTimer:
            set_timer(kSmokeTimer, kSmokeEvery);
            combat_smoke(game(), x, y, 0.25, kYellow);
            break;
        default:
            break;
    }
}

void o_enemy_0_0::shoot() {
    const Globals& G = g();
    if (y > G.ScreenH / 2) return;  // too low to aim: the hero is right below
    const double heading = diving() ? point_direction(x, y, G.HeroX, G.HeroY) : 270;
    World& w = world();
    if (auto* shot = w.find<o_ebullet_01>(w.create<o_ebullet_01>(x, y))) {
        shot->direction = heading;
        shot->image_angle = heading;
    }
}

void o_enemy_0_0::draw() {
    o_enemyPar::draw();
    // A glow under the nose that swells over the last frames before each shot.
    const double gx = x, gy = y + sprite_height(*this) / 2;
    // With 100 frames left the difference is -75 and clamps to 0; with 10 left the radius is 15.
    const double radius = std::clamp(kGlowFrames - timer(kShotTimer), 0.0, kGlowFrames);
    Draw& d = draw_api();
    d.set_color(kYellow);
    d.set_alpha(0.75f);
    d.circle(gx, gy, radius, false);
    d.set_alpha(1);
    d.set_color(c_white);
    if (timer(kShotTimer) < kLinesFrames) combat_burst(game(), g().pt_lines, gx, gy, 1);
}

}  // namespace zv
