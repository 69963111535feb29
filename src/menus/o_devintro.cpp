#include "menus/o_devintro.hpp"

#include <algorithm>
#include <cmath>

#include "maths/maths.hpp"

namespace zv {

const std::string& devintro_text() {
    // Built on the first call and kept, so the returned reference stays valid between frames.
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
    const double wrap = G.ScreenW - 200;
    d.text_ext(kTextX, kTextY, devintro_text(), kTextSep, wrap);

    // The portrait goes under the note, never over its last lines or the button: on a short
    // screen it shrinks into the room between them.
    const double bx = G.ScreenW / 2, by = G.ScreenH - kButtonFromBottom;
    const SpriteIndex me = w.sprite("s_me");
    if (const SpriteInfo* info = w.assets().sprite_info(me)) {
        const double text_bottom = kTextY + static_cast<double>(d.text_lines(devintro_text(), wrap).size()) * kTextSep;
        const double top = std::max(kPortraitY, text_bottom + kPortraitGap);
        const double room = by - kButtonCircle - kPortraitGap - top;
        const double scale = std::clamp(room / info->height, 0.0, 1.0);
        d.sprite_ext(me, 0, kPortraitX + info->xorig * scale, top + info->yorig * scale, scale, scale, 0, c_white, 1);
    }

    d.set_font(w.font("fnt_Aero_large"));
    d.set_halign(1);
    d.set_valign(1);
    // The label inside its ring, with a margin.
    const double label = d.fit_scale("Continue", 1, 2 * kButtonCircle - kButtonMargin);
    d.text_transformed(bx, by, "Continue", label, label, 0);
    d.circle(bx, by, kButtonCircle, true);
    d.set_halign(0);
    d.set_valign(0);

    if (!G.k_TOUCH0 || maths::hypot(G.Mx - bx, G.My - by) > kButtonReach) return;
    w.create_by_name("holo_Contact", 0, 0);
    G.k_TOUCH0 = false;
    w.destroy(id());
}

}  // namespace zv
