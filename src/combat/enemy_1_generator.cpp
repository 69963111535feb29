#include "combat/enemy_1_generator.hpp"

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "combat/enemy_1_roster.hpp"
#include "combat/shots.hpp"
#include "core/utilities.hpp"

namespace zv {

void o_enemy_1_2::create() {
    o_enemyPar::create();
    Hp_ = kHp;
    State_ = kMoving;
    Maxspeed_ = 5;
    Speed_ = 0;
    image_speed = 0;
    speed = 0;
    shot_delay_ = 15;
    firing_ = false;
    gun_angle_ = 270;
    sweep_dir_ = 1;
    field_frame_ = 0;
    sprite_index = world().sprite("s_enemy_1_2");
    set_timer(kWindowTimer, kFirstWindow);
    // The first window opens at frame 200, but the shot loop starts at 300 and adds its 15-frame
    // delay, so the first bullet comes at about frame 315.
    set_timer(kShotLoopTimer, kFirstShotLoop);
}

void o_enemy_1_2::step() {
    if (State_ == kMoving) {
        Speed_ = scr_move_towards_point(*this, gotoX_, gotoY_, Speed_, 5, 0.1, 0.05);
        if (point_distance(x, y, gotoX_, gotoY_) <= 10) {
            State_ = kParked;
            set_timer(kWaitTimer, kWaitFrames);
        }
    }
    // The sweep goes on while the gun is silent, so a burst starts at whatever angle it has
    // reached between 240 and 300. Both results must be stored, or the gun would not turn back at
    // the ends.
    const OscillateStep sweep =
        scr_oscillate_Angle(kGunMin, kGunMax, kSweepPeriod, kGunStep, gun_angle_, 0, sweep_dir_);
    gun_angle_ = sweep.Angle;
    sweep_dir_ = sweep.Dir;
    check_killed();
}

void o_enemy_1_2::alarm(int timer) {
    Random& r = world().random();
    switch (timer) {
        case kWaitTimer:
            formation_cell_point(game(), 0, gotoX_, gotoY_);
            State_ = kMoving;
            break;
        case kShotLoopTimer:
            set_timer(kShotTimer, shot_delay_);
            break;
        case kShotTimer:
            // The two shot timers keep restarting each other even when firing_ is off, so a window
            // needs no start of its own. A round takes about 16 frames, or some 25 shots in a
            // 400-frame window.
            set_timer(kShotLoopTimer, 1);
            if (firing_) shoot();
            break;
        case kWindowTimer:
            // Flipped before the length is drawn, so 400 to 500 frames go to firing and 100 to 200
            // to the pause.
            firing_ = !firing_;
            set_timer(kWindowTimer, static_cast<double>(firing_ ? r.irange(400, 500) : r.irange(100, 200)));
            break;
        default:
            break;
    }
}

void o_enemy_1_2::shoot() {
    Game& gm = game();
    World& w = world();
    const double sy = y + kMuzzleDrop;
    scr_make_bullet(gm, kEnemySide, x, sy, w.sprite("s_ebullet0"), kShotSpeed, gun_angle_, kShotDamage);
    cryo_sound(w, "snd_enemy_shoot2");
    combat_burst(gm, g().pt_flash2, x, sy, 4);
}

void o_enemy_1_2::draw() {
    o_enemyPar::draw();
    field_frame_ += kFieldFrameStep;
    World& w = world();
    Draw& d = draw_api();
    const SpriteIndex field = w.sprite("s_forcefield_1");
    const InstanceId self = id();
    // The fields go up before the generator has come into view: until its picture is wholly on
    // the screen, a link from it to each field shows where they come from.
    const SpriteInfo* art = w.assets().sprite_info(sprite_index);
    const bool arriving = art && y - art->yorig + art->bbox.top < w.view_y;
    // Set in the draw, so an enemy spawned this frame is shielded before any hit can land.
    w.each<o_enemyPar>([&](o_enemyPar& e) {
        if (e.id() == self) return;
        e.invincible_ = true;
        if (arriving) {
            d.set_color(kLinkColour);
            d.set_alpha(static_cast<float>(kFieldAlpha));
            d.line_width(x, y, e.x, e.y, kLinkWidth);
            d.set_color(c_white);
            d.set_alpha(1);
        }
        d.sprite_ext(field, field_frame_, e.x, e.y, 1, 1, 0, c_white, kFieldAlpha);
    });
}

void o_enemy_1_2::on_destroy() {
    // This clears the flag on all enemies; if another generator is still alive, its next draw sets
    // it again.
    world().each<o_enemyPar>([](o_enemyPar& e) { e.invincible_ = false; });
}

}  // namespace zv
