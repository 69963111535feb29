#include "menus/sys_death.hpp"

#include "core/utilities.hpp"
#include "core/widgets.hpp"

namespace zv {

void sys_Death::create() {
    Speed_ = kDeathSpeed;
    set_speed();
}

void sys_Death::set_speed() {
    // The runtime counts whole frames per second: the rate never runs ahead of Speed_.
    world().set_fps(static_cast<int>(Speed_));
}

void sys_Death::step() {
    Speed_ = scr_approach(Speed_, kNormalSpeed, kDeathSpeedStep);
    set_speed();
}

void sys_Death::draw_gui() {
    Globals& G = g();
    World& w = world();
    Draw& d = draw_api();
    d.rectangle_color(0, 0, G.ScreenW, G.ScreenH, c_black, 0.25, false);

    const double cx = G.ScreenW / 2;
    scr_draw_set_text(game(), 1, 1, w.font("fnt_Aero_large"), c_white, 0.65);
    d.text(cx, kRetryY, "Retry");
    d.circle(cx, kRetryY, kRetryCircle, true);
    d.set_alpha(1);

    // The reach is wider than the drawn circle: a hurried thumb still hits it.
    if (G.k_TOUCH0 && point_distance(G.Mx, G.My, cx, kRetryY) <= kRetryReach) {
        G.k_TOUCH0 = false;
        w.game_restart();
    }
}

}  // namespace zv
