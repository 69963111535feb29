#pragma once

namespace zv {

struct ScreenSize {
    double w, h;
};

// The logical screen from the 1080 x 1920 design canvas and the display: wider than
// 9:16 keeps the height 1920, 9:16 or taller keeps the width 1080. Not rounded.
ScreenSize compute_screen_size(double display_w, double display_h);

}  // namespace zv
