// Laser Beam: shoots while the finger steers, burns energy only on contact, then
// overcharges (harder hits, fast drain), runs empty and refills before it is usable.
#include "combat/damage.hpp"
#include "combat/pickups.hpp"
#include "combat/shots.hpp"
#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "core/widgets.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {
namespace {
constexpr float kBeamVolume = 0.23F;
constexpr double kRegen = 32, kCooldown = 1, kOverchargeReserve = 600;
}  // namespace

// threshold_ is the energy left when overcharge starts: a maximum of 800 less the reserve of 600
// gives 200, so 600 units of plain fire come first.
void o_equip_0_1::create() {
    weapon_created(*this, 0, 1);
    Damage_ = weapon_stat(g(), 0, 1, 1, 0.85);
    maxEnergy_ = weapon_stat(g(), 0, 1, 2, 800);
    overDamage_ = 2.65 * Damage_;
    overDrain_ = 4;
    threshold_ = maxEnergy_ - kOverchargeReserve;
    Energy_ = maxEnergy_;
    CanUse_ = true;
    Timer_ = 0;
    state_ = State::idle;
    Drain_ = 0;
}

// Picks the state first and settles the energy last, using the Drain_ that the previous draw or
// the overcharge state has set.
void o_equip_0_1::step() {
    Globals& G = g();
    World& w = world();
    Audio& audio = w.audio();
    const SoundIndex beam = w.sound("snd_playerbeam");
    weapon_copy_hero_scale(*this);
    x = G.HeroX;
    y = G.HeroY;
    if (G.Gamestate != Combat || !G.shipcontrol) {
        // Only a plain shot ends with the finger; overcharge and empty run their course.
        Action_ = false;
        if (state_ == State::shoot) {
            state_ = State::idle;
            audio.stop_sound(beam);
        }
        // Leaving here also skips scr_use_Energy, so Energy_ and Timer_ stand still until combat
        // and steering return.
        return;
    }
    Action_ = G.k_TOUCH0_HOLD && CanUse_;
    switch (state_) {
        case State::idle:
            audio.stop_sound(beam);
            if (Action_) {
                state_ = State::shoot;
                const Voice v = audio.play(beam, false);
                // The gain is set to zero first so that the beam fades in instead of starting at
                // full volume.
                audio.set_gain(v, 0, 0);
                audio.set_gain(v, kBeamVolume, 1000);
            }
            break;
        case State::shoot:
            // Once the faded-in sound has run out, it is started again straight at beam volume,
            // with no second fade.
            if (!audio.is_playing(beam)) audio.set_gain(audio.play(beam, true), kBeamVolume, 0);
            if (Energy_ <= threshold_) {
                audio.stop_sound(beam);
                state_ = State::overcharge;
                audio.play(w.sound("snd_beam_charge"), false);
                scr_screenshake(game(), 1, 0.01);
            }
            break;
        case State::overcharge:
            // Overcharge drains on every update, with or without contact, and replaces whatever
            // draw left in Drain_.
            Drain_ = overDrain_;
            if (Energy_ <= 0) {
                state_ = State::empty;
                audio.play(w.sound("snd_beam_off"), false);
            }
            break;
        case State::empty:
            // The weapon stays in this state until scr_use_Energy hands CanUse_ back.
            if (CanUse_) state_ = State::idle;
            break;
    }
    const EnergyUse e = scr_use_Energy(Action_, CanUse_, Energy_, maxEnergy_, Drain_, kRegen, Timer_, kCooldown);
    CanUse_ = e._CanUse;
    Energy_ = e._Energy;
    Timer_ = e._Timer;
    // Cleared after use, so a plain shot pays only when the next draw finds contact again.
    Drain_ = 0;
}

void o_equip_0_1::end_step() {
    beam_.reset();
    if (state_ == State::idle) return;
    World& w = world();
    const double damage = state_ == State::overcharge ? overDamage_ : state_ == State::empty ? Damage_ / 2 : Damage_;
    const Beam b = scr_make_beam(w, x, y, 90, y + 50, &o_enemyPar::static_type());
    beam_ = b;
    if (auto* target = w.find<o_enemyPar>(b.target)) {
        Drain_ = 4;  // contact costs energy on the next update
        if (!target->invincible_) {
            scr_deal_damage(*target, damage);
            target->Flash_ = 1;
        }
        weapon_spark(game(), b.x2, target->y, 0, 359);
    }
    // Crates are opened along the whole beam, behind enemies too.
    const Beam to_crate = scr_make_beam(w, x, y, 90, g().ScreenH, &o_crate::static_type());
    if (auto* crate = w.find<o_crate>(to_crate.target)) {
        scr_deal_damage(*crate, damage);
        crate->Flash_ = 1;
        weapon_spark(game(), b.x2, crate->y, 0, 359);
    }
}

void o_equip_0_1::draw() {
    draw_self();
    if (!beam_) return;
    Random& r = world().visual_random();
    double outer = 25, jitter = 0;
    switch (state_) {
        case State::shoot:
            jitter = r.real(0, 20);
            break;
        case State::overcharge:
            jitter = 50 + r.real(0, 15);
            break;
        case State::empty:
            outer = 5;
            jitter = r.real(0, 4);
            break;
        case State::idle:
            break;
    }
    Draw& d = draw_api();
    d.set_color(c_white);
    d.set_alpha(0.1F);
    d.line_width(x, y, beam_->x2, beam_->y2 - 100, outer + jitter);  // drawn on into the target
    d.set_alpha(1);
    d.line_width(x, y, beam_->x2, beam_->y2 - 100, 4 + jitter);
}

void o_equip_0_1::draw_gui() {
    if (!flight_hud_state(g().Gamestate)) return;
    scr_draw_status_bar(game(), Energy_, maxEnergy_, 1, 2, kWeaponBarBlue, StatusLabel{kNoAsset, "P"});
}

// Destroying the weapon in mid-shot would otherwise leave the beam sound playing.
void o_equip_0_1::clean_up() {
    World& w = world();
    w.audio().stop_sound(w.sound("snd_playerbeam"));
}

}  // namespace zv
