#include "core/terminal_geometry.hpp"

namespace zv {

TerminalDrawData scr_set_Terminal_draw_data(double frame_w, double frame_h, double menubar_top, double screen_w) {
    TerminalDrawData t;
    t.terminalx = screen_w / 2 - frame_w / 2;
    t.terminaly = menubar_top - frame_h;
    t.screenx = t.terminalx + kTerminalScreenInset;
    t.screeny = t.terminaly + kTerminalScreenInset;
    t.screenw = frame_w - 2 * kTerminalScreenInset;
    t.screenh = frame_h - 2 * kTerminalScreenInset;
    t.backx = t.terminalx + kTerminalBackInset;
    t.backy = t.terminaly + kTerminalBackInset;
    t.backw = frame_w - 2 * kTerminalBackInset;
    t.backh = frame_h - 2 * kTerminalBackInset;
    return t;
}

HoloPanel holo_panel(const TerminalDrawData& t, double screen_w, double holo_w, double holo_h) {
    return {screen_w / 2 - holo_w / 2, t.terminaly - holo_h, holo_w, holo_h};
}

}  // namespace zv
