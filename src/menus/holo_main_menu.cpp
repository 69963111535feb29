#include "menus/holo_main_menu.hpp"

#include <cmath>

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "maths/maths.hpp"
#include "menus/sys_devnotes.hpp"
#include "persistence/savegame.hpp"

namespace zv {
namespace {

struct ImageSize {
    double w = 0, h = 0;
};

ImageSize image_size(const World& w, SpriteIndex s) {
    // A sprite without info counts as 0 x 0, which leaves the button a radius of 50.
    const SpriteInfo* info = w.assets().sprite_info(s);
    return info ? ImageSize{static_cast<double>(info->width), static_cast<double>(info->height)} : ImageSize{};
}

}  // namespace

void holo_Main_menu::create() {
    sys_Hologram::create();
    World& w = world();
    const Globals& G = g();
    sprite_index = w.sprite("s_gui_begin");
    image_index = 0;
    image_speed = 0;
    Ax_ = G.ScreenW / 2;
    Ay_ = work_area_top(G, MainMenu, G.TerminalDrawData.terminaly) - 100;
    DrawToScreen_ = 1;
    DrawToRoom_ = 0;
    scanLineOpacity = 0.85;
    scanLineWidth = 20;
    scanLineColor = c_white;
    scanLineSpeed = 3;
    scanLineDir = 1;
}

double holo_Main_menu::button_x() const {
    return Ax_;
}

double holo_Main_menu::button_y() const {
    return Ay_ - image_size(world(), sprite_index).h / 2;
}

double holo_Main_menu::button_radius() const {
    // The full image width, not half, plus a margin: a 200 wide image reaches 250 from the centre.
    return image_size(world(), sprite_index).w + 50;
}

void holo_Main_menu::draw_gui_begin() {
    Globals& G = g();
    Game& gm = game();
    World& w = world();
    Draw& d = draw_api();
    const double cx = button_x(), cy = button_y();
    const bool saved = savegame_exists(gm.storage());
    d.set_font(w.font("fnt_Aero_large"));
    d.set_halign(1);
    d.set_valign(1);
    d.text_color(cx, cy, saved ? "Continue" : "Begin", 1, 1, 0, c_white, 1);
    d.set_halign(0);
    d.set_valign(0);

    if (!G.k_TOUCH0 || maths::hypot(G.Mx - cx, G.My - cy) > button_radius()) return;
    G.k_TOUCH0 = false;  // one touch acts once
    if (saved) {
        scr_Play(gm);
    } else {
        w.create_by_name("o_devintro", 0, 0);
        if (auto* notes = w.first_instance<sys_Devnotes>()) {
            notes->ShowCredits_ = false;
            notes->Page_ = sys_Devnotes::PageNotes;
        }
    }
    w.destroy(id());
}

}  // namespace zv
