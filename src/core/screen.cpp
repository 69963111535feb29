#include "core/screen.hpp"

#include <algorithm>
#include <cmath>

namespace zv {

ScreenSize compute_screen_size(double dw, double dh) {
    constexpr double kCanvasW = 1080, kCanvasH = 1920, kStandardRatio = 1080.0 / 1920.0;
    if (!(dw > 0) || !(dh > 0) || !std::isfinite(dw) || !std::isfinite(dh)) dw = kCanvasW, dh = kCanvasH;
    // Only shapes past the limits are replaced, so every other display gives the very
    // same numbers as the unbounded formula (replays keep their hashes).
    if (dw / dh < kMinDisplayAspect) dw = dh * kMinDisplayAspect;
    if (dw / dh > kMaxDisplayAspect) dh = dw / kMaxDisplayAspect;
    const double a = dw / dh;
    double vw = 0, vh = 0;
    if (dw < dh) {
        vw = std::min(kCanvasW, dw);
        vh = vw / a;
    } else {
        vh = std::min(kCanvasH, dh);
        vw = vh * a;
    }
    const double factor = a > kStandardRatio ? kCanvasH / vh : kCanvasW / vw;
    return {vw * factor, vh * factor};
}

}  // namespace zv
