// Bolter: while held it fires from its two barrels in turn; holding costs energy
// every frame, and an empty bolter cools down, refills, and only then fires again.
#include <algorithm>

#include "combat/shots.hpp"
#include "core/gamestate.hpp"
#include "core/widgets.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {

void o_equip_1_2::create() {
    weapon_created(*this, 1, 2);
    Damage_ = weapon_stat(g(), 1, 2, 1, 18);
    period_ = std::clamp(whole_frames(weapon_stat(g(), 1, 2, 2, 17)), 0, 450);
    gun_ = 0;
    Energy_ = kMaxEnergy;
    CanUse_ = true;
    Timer_ = 0;
    set_timer(0, 1);
}

void o_equip_1_2::alarm(int timer) {
    if (timer != 0) return;
    // Set again before the Action_ check, so the rhythm keeps running while the finger is up. A
    // new hold fires on the next beat, not at once.
    set_timer(0, period_);
    if (!Action_) return;
    World& w = world();
    const double bx = gun_ == 0 ? x + 45 : x - 45;
    scr_make_bullet(game(), kHeroSide, bx, y, w.sprite("s_bullet_1_2"), 40, 90, Damage_);
    w.audio().play(w.sound("snd_launcher_shot"), false);
    // The barrel changes only after a real shot, so a pause doesn't upset the alternation.
    gun_ = 1 - gun_;
}

void o_equip_1_2::step() {
    weapon_copy_hero_scale(*this);
    const Globals& G = g();
    if (G.Gamestate != Combat) {
        Action_ = false;
        // Energy neither drains nor refills outside combat, because scr_use_Energy is skipped.
        return;
    }
    // CanUse_ is the result of the previous step's energy update, so running empty stops the fire
    // one step later.
    Action_ = G.k_TOUCH0_HOLD && G.shipcontrol && CanUse_;
    World& w = world();
    const SoundIndex empty = w.sound("snd_launcher_empty");
    // Played only while the energy is gone and the cooldown timer isn't running; the is_playing
    // check keeps copies from stacking up.
    if (Energy_ <= 0 && Timer_ <= 0 && !w.audio().is_playing(empty)) w.audio().play(empty, false);
    const EnergyUse e = scr_use_Energy(Action_, CanUse_, Energy_, kMaxEnergy, kDrain, kRegen, Timer_, kCooldown);
    CanUse_ = e._CanUse;
    Energy_ = e._Energy;
    Timer_ = e._Timer;
}

void o_equip_1_2::draw_gui() {
    if (!flight_hud_state(g().Gamestate)) return;
    scr_draw_status_bar(game(), Energy_, kMaxEnergy, 1, 1, kWeaponBarBlue, StatusLabel{kNoAsset, "S"});
}

}  // namespace zv
