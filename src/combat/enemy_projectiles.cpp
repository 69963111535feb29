#include "combat/enemy_projectiles.hpp"

#include "combat/combat_effects.hpp"
#include "combat/hero_projectiles.hpp"
#include "core/utilities.hpp"

namespace zv {
namespace {
constexpr Color kFighterSmoke{0, 255, 0};
constexpr Color kSmokeGrey{192, 192, 192};
constexpr Color kSnareBlue{0, 0, 255};
}  // namespace

void o_ebullet::create() {
    o_ebulletPar::create();
    set_timer(0, 200);
}

void o_ebullet::alarm(int timer) {
    if (timer == 0) world().destroy(id());
}

void o_ebullet_01::create() {
    o_ebulletPar::create();
    sprite_index = world().sprite("s_ebullet_01");
    Damage_ = 10;
    speed = 20;
    set_timer(0, 2000);
    world().audio().play(world().sound("snd_enemy_shoot"), false);
}

void o_ebullet_01::step() {
    image_angle = world().random().real(0, 359);
    combat_smoke(game(), x, y, 0.03, kFighterSmoke);
}

void o_ebullet_01::alarm(int timer) {
    if (timer == 0) world().destroy(id());
}

void obj_Ebullet_04::create() {
    o_ebulletPar::create();
    sprite_index = world().sprite("s_Ebullet_04");
    Damage_ = 5;
    speed = 60;
    direction = 270;
    image_angle = 270;
    // At 60 px a frame, 120 frames give a reach of 7200 px.
    set_timer(0, 120);
}

void obj_Ebullet_04::alarm(int timer) {
    if (timer == 0) world().destroy(id());
}

void o_e1_0_bullet::create() {
    o_ebulletPar::create();
    sprite_index = world().sprite("s_e1_0_bullet");
    image_speed = 1;
    image_blend = kSnareBlue;
    image_angle = world().random().real(0, 359);
    // The orb works through its type: the ally's collision handler recognises it and sets the
    // snare.
    Damage_ = 0;
}

void o_e1_0_bullet::step() {
    if (y > g().ScreenH + 200) {
        world().destroy(id());
        // The orb is already marked for removal, so it leaves no further burst.
        return;
    }
    combat_burst(game(), g().pt_e10, x, y + 100, 1);
}

void o_e1_0_bullet::draw() {
    // Two copies turned about half a turn apart at a random size: a shimmer, drawn
    // without touching the bullet's own angle or scale, which its hits go by.
    Random& r = world().visual_random();
    const double a = r.real(0, 360);
    const double b = a + r.real(160, 200);
    const double s = r.real(0.8, 1.2);
    for (const double angle : {a, b})
        draw_api().sprite_ext(sprite_index, image_index, x, y, s, s, angle, image_blend, image_alpha);
}

void o_boss_missile::create() {
    o_ebulletPar::create();
    sprite_index = world().sprite("s_boss_missile");
    Damage_ = 10;
    Hp_ = 50;
    target_ = g().Hero;
    direction = 270;
    image_angle = 270;
    // Launching only switches on the flame in draw(); the missile steers and speeds up from its
    // first step.
    set_timer(kMissileLaunchTimer, 1);
    set_timer(kMissileLifeTimer, 400);
}

void o_boss_missile::step() {
    World& w = world();
    const Instance* hero = w.find(g().Hero);
    if (!hero) {
        // Without a hero there is nothing to home on, and the missile ends through destroy(),
        // explosion included.
        w.destroy(id());
        return;
    }
    combat_smoke(game(), x, y + 20, 0.5, kSmokeGrey);
    image_angle = direction;
    // The gain in speed itself grows: from a standstill the speed goes 0.1, 0.3, 0.6, 1.0 and
    // reaches the limit of 20 on the 20th step.
    acceleration_ += 0.1;
    speed = scr_approach(speed, maxspd_, acceleration_);
    // At a gain of 0.25, a heading 90 degrees off is corrected by 1.125 degrees in this frame.
    if (Follow_) turn_toward(*this, hero->x, hero->y, turnaccel_);
}

void o_boss_missile::alarm(int timer) {
    if (timer == kMissileLaunchTimer)
        launched_ = true;
    else if (timer == kMissileLifeTimer)
        world().destroy(id());
}

void o_boss_missile::draw() {
    if (launched_)
        draw_missile(*this);
    else
        draw_self();
}

void o_boss_missile::destroy() {
    const double s = world().random().real(1.65, 1.85);
    combat_explosion(game(), "s_explosion_1", 0.5, x, y, s, s, nullptr);
    // Hero missiles without a target go off near this blast too, not just near their own kind.
    signal_missiles(world(), *this);
}

}  // namespace zv
