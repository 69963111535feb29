#pragma once
// Where the terminal frame, its screen and the hologram panel above it sit.
#include <array>

namespace zv {

// The frame image s_Terminal; the screen inside it is the image less 120 px a side.
inline constexpr double kTerminalImageW = 1080;
inline constexpr double kTerminalImageH = 860;
inline constexpr double kTerminalScreenInset = 120;
inline constexpr double kTerminalBackInset = 80;
// Panel content that keeps a margin stays this far inside the hologram panel.
inline constexpr double kHoloBuffer = 20;

struct TerminalDrawData {
    double terminalx = 0, terminaly = 0;                        // frame image, top-left
    double screenx = 0, screeny = 0, screenw = 0, screenh = 0;  // inner display
    double backx = 0, backy = 0, backw = 0, backh = 0;          // dark backdrop behind the display
    friend bool operator==(const TerminalDrawData&, const TerminalDrawData&) = default;
};

// frame_w x frame_h is the size of the frame image; the frame stands on menubar_top
// (the top of the MenuBar region of the navigation state), centred on the screen.
TerminalDrawData scr_set_Terminal_draw_data(double frame_w, double frame_h, double menubar_top, double screen_w);

// The hologram panel stands centred on the terminal, its bottom edge on the frame's top.
struct HoloPanel {
    double x = 0, y = 0, w = 0, h = 0;
    // A screen point in panel coordinates (measured from the panel's top-left).
    std::array<double, 2> to_panel(double mx, double my) const { return {mx - x, my - y}; }
    bool contains_panel_point(double px, double py) const { return px >= 0 && py >= 0 && px < w && py < h; }
};
HoloPanel holo_panel(const TerminalDrawData& t, double screen_w, double holo_w, double holo_h);

}  // namespace zv
