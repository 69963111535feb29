#include "combat/enemy_1_carrier.hpp"

#include "combat/combat_effects.hpp"
#include "combat/enemy_1_roster.hpp"
#include "combat/enemy_1_snarer.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/shots.hpp"
#include "core/camera.hpp"
#include "core/utilities.hpp"
#include "core/widgets.hpp"

namespace zv {
namespace {
constexpr Color kGreen{0, 255, 0};
constexpr Color kLaserBlue{100, 100, 250};
}  // namespace

std::string_view o_enemy_1_3::phase_name(Phase p) {
    switch (p) {
        case Phase::Idle:
            return "idle";
        case Phase::Rockets:
            return "rockets";
        case Phase::Charge:
            return "charge";
        case Phase::Laser:
            return "laser";
    }
    // Reached only by a value outside the enum, since the switch returns for all four phases.
    return "idle";
}

void o_enemy_1_3::create() {
    o_enemyPar::create();
    MaxHp_ = Hp_ = kHp;
    image_speed = 0;
    speed = 0;
    sprite_index = world().sprite("s_enemy_1_3");
    shiftX_ = 668;
    shiftY_ = 100;
    laser_damage_ = kLaserPerFrame;
    phase_ = Phase::Idle;
    charge_offset_ = kChargeStart;
    side_gun_ = 0;
    set_timer(kPhaseTimer, kFirstIdle);
    set_timer(kShiftTimer, 1);
    // The volley timer runs through all phases, even idle, and volley() decides whether a tick
    // does anything. The 420 frames of rockets hold seven ticks.
    set_timer(kVolleyTimer, 1);
}

// Sets the phase and its length together, so no phase is left without an end. The shift timer is
// cut short because the allowed area depends on the phase: an old point could otherwise last up to
// 120 of the laser's 220 frames.
void o_enemy_1_3::enter(Phase p, double frames) {
    phase_ = p;
    set_timer(kPhaseTimer, frames);
    set_timer(kShiftTimer, 1);  // a new shift point at once
}

// The timer is set to 190 as the charge begins, so the warning shows from about frame 130 to 190
// of the 220. The lower bound shuts out a timer that has run out. The laser follows 30 frames
// later.
bool o_enemy_1_3::warning() const {
    const int left = timer(kAttackSoundTimer);
    return left >= 1 && left <= kWarningFrames;
}

void o_enemy_1_3::alarm(int timer) {
    World& w = world();
    Random& r = w.random();
    const auto sw = static_cast<std::int64_t>(g().ScreenW);
    switch (timer) {
        case kPhaseTimer:
            switch (phase_) {
                case Phase::Idle:
                    enter(Phase::Rockets, kRocketFrames);
                    break;
                case Phase::Rockets:
                    cryo_sound(w, "snd_boss_open");
                    cryo_sound(w, "snd_boss_charge");
                    enter(Phase::Charge, kChargeFrames);
                    set_timer(kAttackSoundTimer, kAttackSoundLead);
                    break;
                case Phase::Charge:
                    cryo_sound(w, "snd_boss_laser", true);
                    enter(Phase::Laser, kLaserFrames);
                    break;
                case Phase::Laser:
                    w.audio().stop_sound(w.sound("snd_boss_laser"));
                    cryo_sound(w, "snd_boss_close");
                    enter(Phase::Idle, kIdleFrames);
                    break;
            }
            break;
        case kAttackSoundTimer:
            cryo_sound(w, "snd_boss_attacking");
            break;
        case kShiftTimer: {
            // In the laser it rises toward the top to fire down the whole screen.
            const bool laser = phase_ == Phase::Laser;
            const auto sx = laser ? r.irange(250, sw - 250) : r.irange(150, sw - 150);
            const auto sy = laser ? r.irange(50, 100) : r.irange(200, 250);
            shiftX_ = static_cast<double>(sx);
            shiftY_ = static_cast<double>(sy);
            // At speed 3 the carrier covers 180 to 360 pixels in this time, so a distant point may
            // be replaced before it is reached.
            set_timer(kShiftTimer, static_cast<double>(r.irange(60, 120)));
            break;
        }
        case kVolleyTimer:
            volley();
            set_timer(kVolleyTimer, kVolleyEvery);
            break;
        default:
            break;
    }
}

void o_enemy_1_3::volley() {
    World& w = world();
    Random& r = w.random();
    const Globals& G = g();
    if (phase_ == Phase::Rockets) {
        cryo_sound(w, "snd_boss_shot");
        const double side = side_gun_ == 0 ? -kGunSide : kGunSide;
        // Swaps 0 and 1, so the missiles leave from x - 200 and x + 200 in turn.
        side_gun_ = 1 - side_gun_;
        w.create<o_boss_missile>(x + side, y + kGunDrop);
        // Not in the wave list: these snarers never hold up a wave.
        if (w.count<o_enemy_1_0>() < kSnarersWanted) {
            // The count takes in all living snarers, those of the wave too, and one is added per
            // volley at most. From none, it takes two volleys, 60 frames apart, to get back to
            // two.
            const double sx = r.real(200, G.ScreenW - 200);
            w.create<o_enemy_1_0>(sx, -300);
        }
    } else if (phase_ == Phase::Charge || phase_ == Phase::Laser) {
        // These missiles start 200 to 400 pixels above the top edge at random places, with Follow_
        // turned off, unlike those of the rocket phase.
        const auto n = r.irange(1, 3);
        const auto sw = static_cast<std::int64_t>(G.ScreenW);
        for (std::int64_t i = 0; i < n; ++i) {
            const auto mx = r.irange(50, sw - 50);
            const auto my = r.irange(-400, -200);
            if (auto* m =
                    w.find<o_boss_missile>(w.create<o_boss_missile>(static_cast<double>(mx), static_cast<double>(my))))
                m->Follow_ = false;
        }
    }
}

void o_enemy_1_3::step() {
    Globals& G = g();
    World& w = world();
    // Undone here too, before the hits of this frame: a generator that draws after the
    // carrier would otherwise keep its field up through idle and rockets.
    if (phase_ == Phase::Idle || phase_ == Phase::Rockets) open_the_field();
    if (phase_ == Phase::Charge) {
        w.each<o_enemy_1_0>([](o_enemy_1_0& s) { s.gotoY_ = 650; });
    } else if (phase_ == Phase::Laser) {
        scr_screenshake(game(), 1, 0.005);
        const double middle = G.ScreenW / 2;
        const double right = G.ScreenW + 1000;
        // Pushed out sideways; a snarer follows only while it is approaching.
        w.each<o_enemy_1_0>([&](o_enemy_1_0& s) {
            s.gotoY_ = 500;
            // Each snarer leaves by the side nearer to it; one exactly in the middle goes right.
            s.gotoX_ = s.x < middle ? -1000 : right;
        });
    }
    // The offset falls from 300 to 0 in 30 frames, then restarts from 200 and repeats every 21
    // frames. It runs in all phases, so a charge can begin with the beams at any point of their
    // closing.
    if (charge_offset_ > 0)
        charge_offset_ -= kChargeStep;
    else
        charge_offset_ = kChargeReset;
    // The stop distance of 15 is wider than one 3-pixel move, so the carrier settles instead of
    // jittering across the point.
    if (point_distance(x, y, shiftX_, shiftY_) > kStop) {
        speed = kMoveSpeed;
        direction = point_direction(x, y, shiftX_, shiftY_);
    } else {
        // Speed carries over from frame to frame, so it must be cleared or the carrier would drift
        // on.
        speed = 0;
    }
    check_killed();
}

void o_enemy_1_3::end_step() {
    o_enemyPar::end_step();
    laser_.reset();
    switch (phase_) {
        case Phase::Idle:
        case Phase::Rockets:
            open_the_field();
            break;
        case Phase::Charge:
            break;
        case Phase::Laser:
            laser_ = cryo_beam(game(), x, y + kMuzzleDrop, 270, g().ScreenH, laser_damage_);
            break;
    }
}

void o_enemy_1_3::draw() {
    draw_api().sprite_ext(sprite_index, 1, x, y, 1, 1, image_angle, c_white, 1);
    o_enemyPar::draw();
    if (phase_ == Phase::Charge) draw_charge();
    if (laser_) draw_laser();
}

// The carrier skips itself, so a shield that a generator has put on the carrier is not lifted
// here.
void o_enemy_1_3::open_the_field() {
    const InstanceId self = id();
    world().each<o_enemyPar>([&](o_enemyPar& e) {
        if (e.id() != self) e.invincible_ = false;
    });
}

void o_enemy_1_3::draw_charge() {
    World& w = world();
    Draw& d = draw_api();
    Random& r = w.visual_random();
    const double sy = y + kMuzzleDrop;
    d.set_color(c_white);
    for (const double sx : {x + charge_offset_, x - charge_offset_}) {
        const Beam b = scr_make_beam(w, sx, sy, 270, g().ScreenH, &o_allyPar::static_type());
        const double jitter = r.real(-3, 3);
        d.line_width(sx, sy, b.x2, b.y2, 5 + jitter);
    }
}

void o_enemy_1_3::draw_laser() {
    Draw& d = draw_api();
    Random& r = world().visual_random();
    const double sy = y + kMuzzleDrop;
    combat_burst(game(), g().pt_e11, x, sy, 1);
    const double u = r.real(-10, 10);
    const double v = r.real(-10, 10);
    d.set_color(c_white);
    d.circle(x + u, sy + v, 25 + u, false);
    d.set_color(kLaserBlue);
    d.line_width(x, sy, laser_->x2, laser_->y2, 55 + u);
    d.set_color(c_white);
    d.line_width(x, sy, laser_->x2, laser_->y2, 32 + u);
}

void o_enemy_1_3::draw_gui() {
    StatusLabel label;
    label.sprite = world().sprite("s_gui_boss");
    scr_draw_status_bar(game(), Hp_, MaxHp_, 0, 1, kGreen, label);
    if (warning()) combat_warning(game(), "! WARNING !");
}

// A carrier destroyed in the laser phase never gets to the alarm that stops this sound.
void o_enemy_1_3::on_destroy() {
    world().audio().stop_sound(world().sound("snd_boss_laser"));
}

}  // namespace zv
