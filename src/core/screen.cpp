#include "core/screen.hpp"

#include <algorithm>

namespace zv {

ScreenSize compute_screen_size(double dw, double dh) {
    constexpr double kCanvasW = 1080, kCanvasH = 1920, kStandardRatio = 1080.0 / 1920.0;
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
