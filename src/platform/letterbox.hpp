#pragma once
// Where the logical screen sits inside a window of another shape: scaled to fit,
// centred, bars on the two other sides. Shared by drawing and the touch mapping, so
// a finger lands where the picture is.
#include <algorithm>

namespace zv {

struct Letterbox {
    float scale = 1;     // window pixels per logical pixel
    float x = 0, y = 0;  // the screen's top-left corner in the window
    float w = 0, h = 0;  // its size in the window

    static Letterbox fit(float window_w, float window_h, float screen_w, float screen_h) {
        Letterbox b;
        if (screen_w <= 0 || screen_h <= 0 || window_w <= 0 || window_h <= 0) return b;
        b.scale = std::min(window_w / screen_w, window_h / screen_h);
        b.w = screen_w * b.scale;
        b.h = screen_h * b.scale;
        b.x = (window_w - b.w) * 0.5f;
        b.y = (window_h - b.h) * 0.5f;
        return b;
    }
    // A window point in logical screen pixels (outside the screen when it is on a bar).
    float to_screen_x(float wx) const { return (wx - x) / scale; }
    float to_screen_y(float wy) const { return (wy - y) / scale; }
    float to_window_x(float sx) const { return x + sx * scale; }
    float to_window_y(float sy) const { return y + sy * scale; }
};

}  // namespace zv
