#include "core/camera.hpp"

#include <algorithm>
#include <cmath>

#include "core/utilities.hpp"

namespace zv {

void sys_Camera::create() {
    Globals& G = g();
    World& w = world();
    double vw = G.ScreenW, vh = G.ScreenH;
    const auto& s = game().services();
    if (s.display_w > s.display_h) std::swap(vw, vh);
    w.view_x = w.view_y = 0;
    w.view_w = w.gui_w = vw;
    w.view_h = w.gui_h = vh;
    w.renderer().set_screen_size(static_cast<int>(std::ceil(vw)), static_cast<int>(std::ceil(vh)));
    G.Camera = id();
    G.follow_zoom = follow_zoom;
    G.zoom_spd_ = zoom_spd_;
}

void sys_Camera::step() {
    Globals& G = g();
    World& w = world();
    G.ViewX = w.view_x;
    G.ViewY = w.view_y;

    double X = scr_approach(w.view_x, 0, 3);
    double Y = scr_approach(w.view_y, 0, 1);
    // On screens wider than the play field the two limits swap; a view at 0 still shows all of it.
    const double lo = G.lXstop, hi = G.rXstop - G.ScreenW;
    X = std::clamp(X, std::min(lo, hi), std::max(lo, hi));

    if (trauma > 0) {
        trauma -= trauma_dur;
        trauma = std::min(trauma, 1.0);
        trans_shake = trauma * trauma * 800 * zoom;
    } else {
        trauma = 0;
        trauma_dur = 0.03;
        trans_shake = 0;
    }
    const int s1 = w.random().sign();
    const int s2 = w.random().sign();
    // With shake off the signs are still drawn: the rest of the run takes the same numbers.
    const double shake = game().settings().screen_shake ? trans_shake : 0.0;
    xto = X + shake * s1;
    yto = Y + shake * s2;
    tween = scr_approach(tween, ease, 1);
    X += (xto - X) / tween;
    Y += (yto - Y) / tween;
    w.view_x = X;
    w.view_y = Y;
    zoom += (follow_zoom - zoom) * zoom_spd_;
    zoom_spd_ = G.zoom_spd_;
}

void sys_Camera::room_start() {
    world().view_x = world().view_y = 0;
    trauma = 0;
}

void obj_camera::create() {
    x = scr_camx_cent(world(), 0);
    y = scr_camy_cent(world(), 0);
}

void obj_camera::step() {
    if (Instance* t = world().find(target)) {
        const double d = point_distance(x, y, t->x, t->y);
        if (d < 1) {
            x = t->x;
            y = t->y;
        } else {
            // Speed follows distance within limits: 50 px away moves 20, 200 px is capped at 40,
            // and 1.5 px is raised to 1. The snap below 1 px keeps that minimum from overshooting.
            sp_move = std::clamp(d * sp_ratio, sp_move_min, sp_move_max);
            const double dir = point_direction(x, y, t->x, t->y);
            x += lengthdir_x(sp_move, dir);
            y += lengthdir_y(sp_move, dir);
        }
        scr_camera_set_pos(world(), 0, x, y);
    }
}

// Takes the view's present centre as its own position, so the picture stays where it is when the
// target is dropped.
void obj_camera::unbind() {
    target = InstanceId::none();
    x = scr_camx_cent(world(), 0);
    y = scr_camy_cent(world(), 0);
    scr_camera_set_pos(world(), 0, x, y);
}

void scr_screenshake(Game& game, double trauma, double decay) {
    if (auto* cam = game.world().first_instance<sys_Camera>()) {
        cam->trauma = trauma;
        cam->trauma_dur = decay;
    }
}

void scr_vibrate(Game& game, int ms) {
    if (game.settings().vibration && game.device().can_vibrate()) game.device().vibrate(ms);
}

// The view index is ignored here and in the queries below.
void scr_camera_set_pos(World& w, int, double x, double y) {
    w.view_x = x - w.view_w / 2;
    w.view_y = y - w.view_h / 2;
}
double scr_camw(const World& w, int) {
    return w.view_w;
}
double scr_camh(const World& w, int) {
    return w.view_h;
}
double scr_camx(const World& w, int) {
    return w.view_x;
}
double scr_camy(const World& w, int) {
    return w.view_y;
}
double scr_camx_cent(const World& w, int) {
    return w.view_x + w.view_w / 2;
}
double scr_camy_cent(const World& w, int) {
    return w.view_y + w.view_h / 2;
}

}  // namespace zv
