#pragma once

namespace zv {

struct ScreenSize {
    double w, h;
};

// Display shapes the logical screen follows, width over height: 9:32 to 32:9. A display
// outside them (or a window dragged to a sliver) is treated as the nearest of them and
// the picture letterboxed, so the screen stays within 1080 x 3840 and 6827 x 1920.
inline constexpr double kMinDisplayAspect = 9.0 / 32.0;
inline constexpr double kMaxDisplayAspect = 32.0 / 9.0;

// The logical screen from the 1080 x 1920 design canvas and the display: wider than
// 9:16 keeps the height 1920, 9:16 or taller keeps the width 1080. Not rounded.
ScreenSize compute_screen_size(double display_w, double display_h);

}  // namespace zv
