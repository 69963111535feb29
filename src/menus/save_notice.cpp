#include "menus/save_notice.hpp"

namespace zv {

void o_save_notice::create() {
    left_ = kFrames;
}

void o_save_notice::step() {
    if (--left_ <= 0) world().destroy(id());
}

void o_save_notice::draw_gui_end() {
    Draw& d = draw_api();
    const double cx = g().ScreenW / 2, top = 30;
    d.rectangle_color(cx - 460, top, cx + 460, top + 150, c_black, 0.8, false);
    d.rectangle_color(cx - 460, top, cx + 460, top + 150, c_red, 1, true);
    d.set_font(world().font("fnt_Aero_small"));
    d.set_halign(1);
    d.set_valign(1);
    d.text_color(cx, top + 48, "Progress not saved", 1, 1, 0, c_white, 1);
    d.text_color(cx, top + 108, reason_, 0.75, 0.75, 0, c_white, 1);
    d.set_halign(0);
    d.set_valign(0);
}

void scr_save_failed(Game& game, const std::string& reason) {
    Globals& G = game.g();
    if (G.SaveFailureShown) return;
    G.SaveFailureShown = true;
    World& w = game.world();
    if (auto* n = w.find<o_save_notice>(w.create<o_save_notice>(0, 0))) n->reason_ = reason;
}

}  // namespace zv
