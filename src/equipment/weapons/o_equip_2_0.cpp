// Shield: its button switches on invincibility for a while and repairs part of the
// hull, once a fight; a press with no use left waits for the next fight's use.
#include <algorithm>
#include <string>

#include "combat/damage.hpp"
#include "core/gamestate.hpp"
#include "core/utilities.hpp"
#include "core/widgets.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {

void o_equip_2_0::create() {
    weapon_created(*this, 2, 0);
    Ontime_ = weapon_stat(g(), 2, 0, 1, 600);
    HpGain_ = weapon_stat(g(), 2, 0, 2, 0.25);
    Uses_ = 1;
    ready_ = false;
    orbit_ = 0;
}

void o_equip_2_0::step() {
    Globals& G = g();
    World& w = world();
    Audio& audio = w.audio();
    const SoundIndex hum = w.sound("snd_shield");
    const Instance* hero = w.find(G.Hero);
    if (!hero || G.Gamestate != Combat) {
        audio.stop_sound(hum);
        return;
    }
    image_xscale = hero->image_xscale;
    image_yscale = hero->image_yscale;
    x = G.HeroX;
    y = G.HeroY;
    if (!ready_) {
        ready_ = true;  // a one-frame delay before the first use
        return;
    }
    if (G.ActivateEquip[2] && Uses_ > 0) {
        G.ActivateEquip[2] = false;
        set_timer(0, Ontime_);
        G.invincible = true;
        scr_repair_hull(G, G.HULLMAX * HpGain_);
        Uses_ -= 1;
        audio.play(w.sound("snd_shield_activate"), false);
    }
    if (G.invincible) {
        if (!audio.is_playing(hum)) audio.play(hum, true);
    } else {
        audio.stop_sound(hum);
    }
}

void o_equip_2_0::alarm(int timer) {
    if (timer != 0) return;
    g().invincible = false;
    g().FlashRed_ = 0;
}

void o_equip_2_0::draw() {
    draw_self();
    if (!g().invincible) return;
    orbit_ += 10;
    Draw& d = draw_api();
    d.set_color(c_white);
    d.set_alpha(0.75F);
    d.circle(x + lengthdir_x(140, orbit_), y + lengthdir_y(140, orbit_), 15, false);
    d.set_alpha(1);
}

void o_equip_2_0::draw_gui() {
    Globals& G = g();
    World& w = world();
    if (!flight_hud_state(G.Gamestate)) return;
    const double alpha = Uses_ > 0 ? 0.85 : 0.4;
    // A press with no use left stays pending for the next fight.
    if (scr_click_button_edge(game(), 0, G.ScreenH - 850, 1, 0, 75, w.sprite("s_equip_2_HUD"), 0, c_white, alpha, 100))
        G.ActivateEquip[2] = true;
    scr_draw_set_text(game(), 0, 2, w.font("fnt_Aero_small"), c_white, 1);
    draw_api().text_transformed(100, G.ScreenH - 985, std::to_string(static_cast<int>(Uses_)), 1.25, 1.25, 0);
    scr_draw_set_text(game(), 0, 0, kNoAsset, std::nullopt, -1);
}

void o_equip_2_0::clean_up() {
    World& w = world();
    w.audio().stop_sound(w.sound("snd_shield"));
}

}  // namespace zv
