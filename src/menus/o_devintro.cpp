#include "menus/o_devintro.hpp"

#include "maths/maths.hpp"

#include <cmath>

namespace zv {

const std::string& devintro_text() {
    static const std::string text =
        "Thank you for trying the Zorvane beta! This little ship has been my evening project for a long "
        "time, and you are among the first pilots to fly it. Everything here is still growing: the star "
        "systems, the weapons and the story of the frontier. If something breaks, feels unfair or makes "
        "you smile, please tell me. Your feedback shapes every update, and a review or a share with a "
        "friend helps a small studio more than you might think. Fly safe out there.\r\n"
        "\r\n"
        "- Ren Halloway, @renhalloway";
    return text;
}

void o_devintro::draw_gui() {
    Globals& G = g();
    World& w = world();
    Draw& d = draw_api();
    d.rectangle_color(0, 0, G.ScreenW, G.ScreenH, c_black, 1, false);

    d.set_color(c_white);
    d.set_alpha(1);
    d.set_font(w.font("fnt_Aero_small"));
    d.set_halign(0);
    d.set_valign(0);
    d.text_ext(kTextX, kTextY, devintro_text(), kTextSep, G.ScreenW - 200);
    d.sprite(w.sprite("s_me"), 0, kPortraitX, kPortraitY);

    const double bx = G.ScreenW / 2, by = G.ScreenH - kButtonFromBottom;
    d.set_font(w.font("fnt_Aero_large"));
    d.set_halign(1);
    d.set_valign(1);
    d.text(bx, by, "Continue");
    d.circle(bx, by, kButtonCircle, true);
    d.set_halign(0);
    d.set_valign(0);

    if (!G.k_TOUCH0 || maths::hypot(G.Mx - bx, G.My - by) > kButtonReach) return;
    w.create_by_name("holo_Contact", 0, 0);
    G.k_TOUCH0 = false;
    w.destroy(id());
}

}  // namespace zv
