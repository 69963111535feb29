#include "core/terminal_geometry.hpp"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The design canvas: a 1080 x 860 frame standing on the 160 px menu bar of a 1920 px screen.
TerminalDrawData design_terminal() {
    return scr_set_Terminal_draw_data(kTerminalImageW, kTerminalImageH, 1760, 1080);
}

TEST(TerminalGeometry, FrameScreenAndBackdropOnTheDesignCanvas) {
    const TerminalDrawData t = design_terminal();
    EXPECT_EQ(t, (TerminalDrawData{0, 900, 120, 1020, 840, 620, 80, 980, 920, 700}));
}

TEST(TerminalGeometry, FrameStaysCentredOnWiderScreens) {
    const TerminalDrawData t = scr_set_Terminal_draw_data(1080, 860, 2240, 1280);
    EXPECT_DOUBLE_EQ(t.terminalx, 100);
    EXPECT_DOUBLE_EQ(t.terminaly, 1380);
    EXPECT_DOUBLE_EQ(t.screenx, 220);
    EXPECT_DOUBLE_EQ(t.screenw, 840);
}

TEST(TerminalGeometry, PanelCornerMapsToOriginAndTheFrameLiesBelowThePanel) {
    const TerminalDrawData t = design_terminal();
    const HoloPanel panel = holo_panel(t, 1080, 1000, 800);
    EXPECT_DOUBLE_EQ(panel.x, 40);
    EXPECT_DOUBLE_EQ(panel.y, 100);
    const auto corner = panel.to_panel(40, 100);
    EXPECT_DOUBLE_EQ(corner[0], 0);
    EXPECT_DOUBLE_EQ(corner[1], 0);
    EXPECT_TRUE(panel.contains_panel_point(corner[0], corner[1]));
    // A touch on the frame itself is at panel y 800 or more: no panel control is hit.
    const auto on_frame = panel.to_panel(540, t.terminaly + 10);
    EXPECT_GE(on_frame[1], 800);
    EXPECT_FALSE(panel.contains_panel_point(on_frame[0], on_frame[1]));
}

}  // namespace
}  // namespace zv
