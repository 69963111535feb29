#include "terminal/holo_contact.hpp"

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "menus/sys_devnotes.hpp"

namespace zv {

void holo_Contact::create() {
    sys_Hologram::create();
    World& w = world();
    Globals& G = g();
    w.create_by_name("o_dialog_Tutorial", 0, 0);
    // Paused, the message stops typing; its voice stops with it.
    voice_ = w.audio().play(w.sound("snd_text"), false);
    w.tie_voice_to_room(voice_);
    sprite_index = w.sprite("s_contact");
    image_index = 0;
    image_speed = 0;
    if (auto* notes = w.first_instance<sys_Devnotes>()) notes->Page_ = sys_Devnotes::PageSkip;

    Ax_ = G.ScreenW / 2;
    Ay_ = work_area_top(G, Navigation, G.ScreenH / 2) - 100;
    // Otherwise the hologram's own defaults: no lights, fuzz, artifacts or reflection.
    opacity = 0.9;
    fade = 1;
    glitchSpeed = 10;
    glitchSize = 15;
    glitchTimeOn = 15;
    glitchTimeOff = 20;
    scanLineOpacity = 0.25;
    scanLineWidth = 10;
    scanLineSpeed = 8;
}

void holo_Contact::end_step() {
    World& w = world();
    if (w.audio().is_playing(voice_)) return;
    scr_Play(game(), Arrived);
    w.destroy(id());
    w.destroy_all("sys_Devnotes");
    w.destroy_all("holo_Main_menu");
    w.destroy_all("o_dialogPar");
}

}  // namespace zv
