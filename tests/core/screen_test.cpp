#include "core/screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zv {
namespace {

// Displays of any shape, even nonsense, give a logical screen the renderer can hold:
// past 9:32 or 32:9 the nearest allowed shape, letterboxed.
TEST(ScreenSize, ExtremeDisplaysAreBoundedToTheAllowedShapes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double dw, dh, w, h;
    } cases[] = {
        {100, 1600, 1080, 3840},       {1, 960, 1080, 3840},       {9, 32, 1080, 3840},
        {16384, 1, 6826.666667, 1920}, {32, 9, 6826.666667, 1920}, {0, 0, 1080, 1920},
        {-5, 960, 1080, 1920},         {nan, 960, 1080, 1920},     {1080, 1e300, 1080, 3840},
    };
    for (const auto& c : cases) {
        const ScreenSize s = compute_screen_size(c.dw, c.dh);
        EXPECT_NEAR(s.w, c.w, 1e-5) << c.dw << "x" << c.dh;
        EXPECT_NEAR(s.h, c.h, 1e-5) << c.dw << "x" << c.dh;
    }
}

}  // namespace
}  // namespace zv
