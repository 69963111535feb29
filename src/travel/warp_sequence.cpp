#include "travel/warp_sequence.hpp"

#include <algorithm>
#include <cmath>

#include "core/camera.hpp"
#include "core/utilities.hpp"
#include "effects/sys_particles.hpp"
#include "travel/props.hpp"

namespace zv {
namespace {

constexpr double kHeroWarpScale = 0.75, kHeroScaleStep = 0.025;
constexpr double kPropGrowth = 0.15;
constexpr double kPlanetShade = 0.5;
constexpr double kShakeTrauma = 1, kShakeDecay = 0.03;
constexpr double kGlowRise = 25, kGlowScale = 1.5;

// Timers of the jump.
constexpr int kTimerArrive = 0, kTimerSweep = 1, kTimerStreaks = 2;

}  // namespace

void warp_sequence::create() {
    Globals& G = g();
    World& w = world();
    Random& r = w.random();
    index_ = 0;
    alpha_ = 0;
    warpin_max_ = kWarpInFrames;
    Ax_ = G.ScreenW / 2;
    Ay_ = G.ScreenH / 2;
    // Distance and direction are rolled once, so the planet later drifts along one straight line.
    dis_ = r.real(50, 800);
    ang_ = r.real(0, 359);
    Px_ = Ax_;
    Py_ = Ay_;
    count_ = 200;

    w.audio().play(w.sound("snd_warp_go"), false);
    const auto frame = static_cast<double>(r.irange(0, 5));
    planet_ = w.create<o_prop_planet>(Ax_, Ay_, [&](o_prop_planet& p) {
        p.sprite_index = w.sprite("s_planet");
        p.image_index = frame;
        // Zero scale keeps the planet unseen until step() grows it in the last frames.
        p.image_xscale = p.image_yscale = 0;
        p.depth = G.L_structurefar;
    });
    if (auto* p = w.find<o_prop_planet>(planet_)) {
        p->image_speed = 0;
        p->shade_ = kPlanetShade;
        p->angle_ = ang_;
    }
    if (gathers_energy()) w.create<ef_gather_energy>(0, 0);
    set_timer(kTimerStreaks, kWarpStreaksAt);
    // Counted from creation, the streaks come at frame 100, the sweep at 130, the planet's growth
    // from 310 and the arrival at 340.
    set_timer(kTimerArrive, kWarpFrames);
}

void warp_sequence::alarm(int timer) {
    World& w = world();
    switch (timer) {
        case kTimerStreaks:
            scr_particle_ambience(game(), 1);
            scr_screenshake(game(), kShakeTrauma, kShakeDecay);
            // Stays set for the rest of the sequence, so props created after the sweep are flung
            // outward too.
            flying_out_ = true;
            // At count_ = 200 the 30 frames carry a prop about 6000 pixels outward before it is
            // deleted.
            set_timer(kTimerSweep, kWarpSweepDelay);
            break;
        case kTimerSweep:
            // Everything that stood here goes, the previous warp's planet included.
            for (InstanceId prop : w.all<o_propPar>())
                if (prop != planet_) w.destroy(prop);
            break;
        case kTimerArrive:
            arrive();
            break;
        default:
            break;
    }
}

void warp_sequence::step() {
    Globals& G = g();
    World& w = world();
    index_ += 0.5;
    // Full opacity is reached after about 100 steps.
    alpha_ = std::min(1.0, alpha_ + 0.01);

    if (flying_out_) {
        if (Instance* hero = w.find(G.Hero)) {
            hero->image_xscale = scr_approach(hero->image_xscale, kHeroWarpScale, kHeroScaleStep);
            hero->image_yscale = scr_approach(hero->image_yscale, kHeroWarpScale, kHeroScaleStep);
        }
        w.each<o_propPar>([&](o_propPar& prop) {
            if (prop.id() == planet_) return;
            // The direction is taken anew from the centre each step, so a prop keeps moving
            // straight away from it.
            prop.angle_ = point_direction(Ax_, Ay_, prop.x, prop.y);
            prop.x += lengthdir_x(count_, prop.angle_);
            prop.y += lengthdir_y(count_, prop.angle_);
            prop.image_xscale += kPropGrowth;
            prop.image_yscale += kPropGrowth;
        });
    }

    // The planet grows over the last frames: n frames before arrival its scale is 1 - n / 30.
    const int left = timer(kTimerArrive);
    // With 15 frames left and dis_ = 400, scale is 0.5 and the planet sits 200 pixels from the
    // centre. The last growth step, with 1 frame left, gives about 0.97.
    if (left > 0 && left <= warpin_max_) {
        // The cast matters: both values are integers, and 15 / 30 would be 0 without it.
        const double scale = 1.0 - static_cast<double>(left) / warpin_max_;
        Px_ = Ax_ + lengthdir_x(dis_ * scale, ang_);
        Py_ = Ay_ + lengthdir_y(dis_ * scale, ang_);
        if (auto* p = w.find<o_prop_planet>(planet_)) {
            p->image_xscale = p->image_yscale = scale;
            p->x = Px_;
            p->y = Py_;
        }
    }
}

void warp_sequence::draw() {
    Globals& G = g();
    World& w = world();
    const Instance* hero = w.find(G.Hero);
    if (glow_needs_hero() && !hero) return;
    const SpriteIndex glow = w.sprite("s_effect_energy0");
    // Reached without a hero only when glow_needs_hero() is false; the glow then uses scale 1.
    const double hero_scale = hero ? hero->image_xscale : 1;
    draw_api().sprite_ext(glow, index_, G.HeroX, G.HeroY - kGlowRise, kGlowScale * hero_scale, kGlowScale * hero_scale,
                          0, c_white, alpha_);
}

// ---------------------------------------------------------------- energy gathering

void ef_gather_energy::create() {
    particles_.clear();
    particles_.reserve(kMaxParticles);
    set_timer(0, kGatherEnergyFrames);
}

void ef_gather_energy::alarm(int timer) {
    if (timer == 0) world().destroy(id());
}

ef_gather_energy::Particle ef_gather_energy::respawn() {
    Random& r = world().visual_random();
    const double u = r.real(-1300, 1300);
    const double v = r.real(-1300, 1300);
    return {g().ScreenW / 2 + u, g().ScreenH / 2 + v};
}

void ef_gather_energy::end_step() {
    constexpr double kStride = 16, kArrived = 4;
    const double qx = g().ScreenW / 2, qy = g().ScreenH / 2;
    if (particles_.size() < kMaxParticles) particles_.push_back(respawn());
    for (Particle& p : particles_) {
        const double dist = point_distance(p.x, p.y, qx, qy);
        if (dist > kArrived) {
            // A full stride even when it overshoots: the ones that miss the centre
            // swing across it, which is the bright knot the energy gathers into.
            p.x += (qx - p.x) / dist * kStride;
            p.y += (qy - p.y) / dist * kStride;
        } else {
            p = respawn();
        }
    }
}

void ef_gather_energy::draw() {
    constexpr double kRadius = 4;
    Draw& d = draw_api();
    d.set_color(c_white);
    d.set_alpha(1);
    for (const Particle& p : particles_) d.circle(p.x, p.y, kRadius, false);
}

}  // namespace zv
