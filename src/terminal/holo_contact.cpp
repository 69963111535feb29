#include "terminal/holo_contact.hpp"

#include "core/gamestate.hpp"
#include "core/sys_game.hpp"
#include "menus/sys_devnotes.hpp"

namespace zv {

void holo_Contact::create() {
    sys_Hologram::create();
    World& w = world();
    Globals& G = g();
    w.create_by_name("o_dialog_Tutorial", 0, 0);
    w.audio().play(w.sound("snd_text"), false);
    sprite_index = w.sprite("s_contact");
    image_index = 0;
    image_speed = 0;
    if (auto* notes = w.first_instance<sys_Devnotes>()) notes->Page_ = sys_Devnotes::PageSkip;

    const auto& nav = G.ARY_region[Navigation];
    Ax_ = G.ScreenW / 2;
    Ay_ = (nav.size() > static_cast<std::size_t>(kRegionWorkArea) ? nav[kRegionWorkArea].y1 : G.ScreenH / 2) - 100;
    DrawToScreen_ = 1;
    DrawToRoom_ = 0;
    color = c_white;
    opacity = 0.9;
    fade = 1;
    reflection = 0;
    backLight = frontLight = static_fuzz = 0;
    backLightColor = frontLightColor = c_white;
    backLightScale = frontLightScale = 0;
    glitchSpeed = 10;
    glitchSize = 15;
    glitchTimeOn = 15;
    glitchTimeOff = 20;
    artifactWidth = artifactHeight = artifactSpeed = 0;
    artifactOpacity = artifactTimeOn = artifactTimeOff = 0;
    scanLineOpacity = 0.25;
    scanLineWidth = 10;
    scanLineColor = c_white;
    scanLineSpeed = 8;
    scanLineDir = 1;
}

void holo_Contact::end_step() {
    World& w = world();
    if (w.audio().is_playing(w.sound("snd_text"))) return;
    scr_Play(game());
    w.destroy(id());
    w.destroy_all("sys_Devnotes");
    w.destroy_all("holo_Main_menu");
    w.destroy_all("o_dialogPar");
    g().Gamestate = Arrived;
}

}  // namespace zv
