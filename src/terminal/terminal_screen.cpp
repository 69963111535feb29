#include "terminal/terminal_screen.hpp"

namespace zv {

void scr_draw_terminal_screen(Game& game, const std::function<void()>& content) {
    const TerminalDrawData& t = game.g().TerminalDrawData;
    Draw& d = game.world().draw();
    d.rectangle_color(t.backx, t.backy, t.backx + t.backw, t.backy + t.backh, c_black, 0.65, false);
    if (content) content();
    d.sprite_ext(game.world().sprite("s_Terminal"), 0, t.terminalx, t.terminaly, 1, 1, 0, c_white, 1);
}

void scr_draw_holo_panel(Game& game, double x, double y, const std::function<void()>& content, SpriteIndex background) {
    World& w = game.world();
    Draw& d = w.draw();
    const SpriteIndex frame = w.sprite("s_holoback");
    d.sprite_ext(background != kNoAsset ? background : frame, 0, x, y, 2, 2, 0, c_white, 1);
    if (content) content();
    d.sprite_ext(frame, 1, x, y, 2, 2, 0, c_white, 1);
}

void scr_draw_direct_panel(Game& game, const std::function<void(double x, double y)>& content, SpriteIndex background) {
    const Globals& G = game.g();
    const HoloPanel p = holo_panel(G.TerminalDrawData, G.ScreenW, G.HoloScreenW, G.HoloScreenH);
    scr_draw_holo_panel(
        game, p.x, p.y,
        [&] {
            if (content) content(p.x, p.y);
        },
        background);
}

}  // namespace zv
