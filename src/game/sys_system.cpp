#include "game/sys_system.hpp"

#include <cmath>

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "core/screen.hpp"

namespace zv {

void scr_interface_customization(Globals& g) {
    g.GuiColor = {Color{200, 200, 255}, c_white, Color{150, 250, 150}};
    g.guialpha = {0.65, 0.75, 0};
    g.GuiAlpha = {0, 0, 0.85};
}

void scr_drawloadscreen(Game& game) {
    Draw& d = game.world().draw();
    const Globals& g = game.g();
    d.rectangle_color(0, 0, g.ScreenW, g.ScreenH, c_black, 1, false);
    d.set_font(game.world().font("fnt_dialog"));
    d.set_halign(0);
    d.set_valign(0);
    d.text_color(25, 25, "LOADING...", 1.25, 1.25, 0, c_silver, 1);
}

void SYS_System::create() {
    Globals& G = g();
    World& w = world();
    G.Debug = false;
    G.Connected = game().device().network_connected();
    w.set_fps(60);
    for (InstanceId other : w.all<SYS_System>()) {
        if (other != id()) {
            w.destroy(other);
            return;
        }
    }
    game().randomize();
    w.audio().set_master(1);
    w.draw().circle_precision = 64;
    scr_set_controls(G);
    scr_interface_customization(G);
    G.Mx = w.input().x;
    G.My = w.input().y;
    G.Hero = InstanceId::none();

    const auto& s = game().services();
    const ScreenSize size = compute_screen_size(s.display_w, s.display_h);
    G.ScreenW = size.w;
    G.ScreenH = size.h;
    w.renderer().set_screen_size(static_cast<int>(std::ceil(G.ScreenW)), static_cast<int>(std::ceil(G.ScreenH)));
    w.view_w = w.gui_w = G.ScreenW;
    w.view_h = w.gui_h = G.ScreenH;

    G.maxplaywidth = 1280;
    G.midx = G.ScreenW / 2;
    G.lXstop = G.midx - G.maxplaywidth / 2;
    G.rXstop = G.midx + G.maxplaywidth / 2;
    G.Rotation = 0;
    // The renderer loads sprites at boot up to its budget and fetches the rest ahead of the
    // states that draw them (their rows' `ahead`), so nothing needs drawing off-pass to warm up.
}

void SYS_System::begin_step() {
    Globals& G = g();
    World& w = world();
    const InputFrame& in = w.input();
    G.Mx = in.x;
    G.My = in.y;
    G.k_TOUCH0 = in.pressed;
    G.k_TOUCH0_HOLD = in.held;
    G.k_TOUCH0_RELEASE = in.released;
    G.k_BACK = in.back;

    // A call or a notification must not kill the player: losing focus pauses like the back key.
    const bool pause_request = G.k_BACK || (in.focus_lost && w.room() == rm_game);
    if (pause_request) {
        if (w.room() == rm_game) {
            scr_Gamestate(game(), Pause);
        } else if (w.room() == rm_pause && G.k_BACK) {
            scr_resume(game());
        }
    }
    G.Rotation += 5;
}

void SYS_System::room_start() {
    World& w = world();
    w.set_fps(60);  // ends the slow motion of the death screen after a restart
    switch (w.room()) {
        case rm_load_sys:
            w.room_goto(rm_game);
            break;
        case rm_game:
            g().ViewX = 0;
            g().ViewY = 0;
            if (!w.exists("sys_Camera")) w.create_by_name("sys_Camera", 0, 0);
            if (!w.exists("SYS_Game")) w.create_by_name("SYS_Game", 0, 0);
            break;
        case rm_pause:
            w.create_by_name("menu_Pause", 0, 0);
            break;
        default:
            break;
    }
}

void SYS_System::draw_gui_end() {
    // The start-up room shows the loading screen until the game room takes over.
    if (world().room() == rm_load_sys) scr_drawloadscreen(game());
}

}  // namespace zv
