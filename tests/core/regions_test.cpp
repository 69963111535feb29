#include <gtest/gtest.h>

#include "core/input_regions.hpp"
#include "core/widgets.hpp"
#include "game/state_machine.hpp"
#include "harness/test_game.hpp"

namespace zv::test {
namespace {

SystemGlobals screen_1080() {
    SystemGlobals g;
    g.ScreenW = 1080;
    g.ScreenH = 1920;
    scr_gui_region_set(g, 860, game_states());
    return g;
}

TEST(Regions, LayoutsOnA1080By1920Screen) {
    const SystemGlobals g = screen_1080();
    const auto& flight = g.ARY_region[Idle];
    const auto& terminal = g.ARY_region[Navigation];
    ASSERT_EQ(flight.size(), 3u);
    EXPECT_TRUE(g.ARY_region[Spare].empty());
    EXPECT_DOUBLE_EQ(flight[kRegionMenuBar].y1, 1760);
    EXPECT_DOUBLE_EQ(flight[kRegionWorkArea].y1, 480);
    EXPECT_DOUBLE_EQ(flight[kRegionWorkArea].y2, 1760);
    EXPECT_DOUBLE_EQ(flight[kRegionUpperArea].y2, 480);
    EXPECT_DOUBLE_EQ(terminal[kRegionWorkArea].y1, 1920 - 160 - 860);
    EXPECT_DOUBLE_EQ(terminal[kRegionUpperArea].y2, terminal[kRegionWorkArea].y1);
    EXPECT_DOUBLE_EQ(g.shipclampy1, 480);
    EXPECT_DOUBLE_EQ(g.shipclampy2, 1760);
    EXPECT_EQ(g.Regionstate, kRegionWorkArea);
    for (GameState s : {Navigation, Equipment, Death, Pause, MainMenu, Reward})
        EXPECT_DOUBLE_EQ(g.ARY_region[s][1].y1, 900) << s;
    for (GameState s : {Idle, Warp, Combat, MiningRun, Arrived, HyperWarp})
        EXPECT_DOUBLE_EQ(g.ARY_region[s][1].y1, 480) << s;
}

TEST(Regions, TouchedRegionHigherIndexWinsOnSharedEdges) {
    struct Case {
        GameState state;
        double x, y;
        int before, after;
    };
    const Case cases[] = {
        {Idle, 540, 1760, 0, kRegionWorkArea},  // the line between MenuBar and WorkArea
        {Idle, 540, 1761, 1, kRegionMenuBar},
        {Idle, 540, 480, 0, kRegionUpperArea},  // WorkArea / UpperArea edge
        {Combat, 540, 100, 1, kRegionUpperArea},
        {Navigation, 540, 899, 1, kRegionUpperArea},  // terminal layout
        {Navigation, 540, 900, 0, kRegionUpperArea},
        {Idle, 2000, 100, 0, 0},  // outside every region: unchanged
        {Spare, 540, 900, 2, 2},  // Spare has no regions
    };
    for (const Case& c : cases) {
        SystemGlobals g = screen_1080();
        g.Gamestate = c.state;
        g.Regionstate = c.before;
        g.Mx = c.x, g.My = c.y;
        scr_Regionstate(g);
        EXPECT_EQ(g.Regionstate, c.after) << "state " << c.state << " at " << c.x << "," << c.y;
    }
}

TEST(Regions, GuiAndWorldCoordinatesDifferByTheView) {
    SystemGlobals g;
    // Screen position is world position minus view: 100 - (-40) = 140 and 100 - 12 = 88. A
    // negative view on one axis catches a wrong sign, and the second call must undo the first.
    g.ViewX = -40, g.ViewY = 12;
    const std::array<double, 2> gui = scr_pos_to_gui(g, 100, 100);
    EXPECT_DOUBLE_EQ(gui[0], 140);
    EXPECT_DOUBLE_EQ(gui[1], 88);
    const GuiPos world = scr_gui_to_pos(g, 140, 88);
    EXPECT_DOUBLE_EQ(world.x, 100);
    EXPECT_DOUBLE_EQ(world.y, 100);
}

TEST(Regions, ClearingControlsLeavesThePositionAlone) {
    SystemGlobals g;
    g.k_TOUCH0 = g.k_TOUCH0_HOLD = g.k_TOUCH0_RELEASE = g.k_BACK = true;
    // Mx and My are not control flags, so the last touch position must survive the clearing.
    g.Mx = 5, g.My = 6;
    scr_set_controls(g);
    EXPECT_FALSE(g.k_TOUCH0 || g.k_TOUCH0_HOLD || g.k_TOUCH0_RELEASE || g.k_BACK);
    EXPECT_DOUBLE_EQ(g.Mx, 5);
}

TEST(Widgets, RoundButtonReactsOnlyInTheTouchDownFrameWithinItsRadius) {
    TestGame t;
    Globals& g = t.g();
    const SpriteIndex s = t.world().sprite("s_pixel");
    struct Case {
        bool down, hold;
        double x, y;
        bool hit;
    };
    // With a radius of 40 around x 500, 540 still hits and 541 misses. The fourth case has the
    // finger held on the button without a fresh touch, which must not fire again.
    for (const Case c :
         {Case{true, true, 500, 500, true}, Case{true, true, 540, 500, true}, Case{true, true, 541, 500, false},
          Case{false, true, 500, 500, false}, Case{false, false, 500, 500, false}}) {
        g.k_TOUCH0 = c.down, g.k_TOUCH0_HOLD = c.hold, g.Mx = c.x, g.My = c.y;
        EXPECT_EQ(scr_click_button(t.game(), 500, 500, s, 0, c_white, 1, 40), c.hit) << c.x << " down " << c.down;
    }
    // The centre is the edge point moved by the direction times the distance: 1920 - 1 * 100 =
    // 1820, where the touch is placed.
    g.k_TOUCH0 = true, g.Mx = 540, g.My = 1820;
    EXPECT_TRUE(scr_click_button_edge(t.game(), 540, 1920, 0, -1, 100, s, 0, c_white, 1, 10));
}

TEST(Widgets, TextButtonTestsTheProbeAgainstItsRectangleEdgesIncluded) {
    TestGame t;
    t.renderer().begin_frame();
    struct Case {
        double px, py;
        bool in;
    };
    // The rectangle is centred on 400, 300 with size 200 by 100, so it spans 300 to 500 and 250 to
    // 350. Two of the hits lie exactly on its corners, and the misses are one pixel outside.
    for (const Case c : {Case{400, 300, true}, Case{300, 250, true}, Case{500, 350, true}, Case{299, 300, false},
                         Case{400, 351, false}}) {
        EXPECT_EQ(scr_draw_text_button(t.game(), c.px, c.py, 400, 300, 200, 100, "WARP NOW", 1), c.in);
    }
    EXPECT_EQ(t.renderer().texts().front(), "WARP NOW");
}

TEST(Widgets, StatusBarFillsFromTheRightEdgeAndShinesWhenFull) {
    TestGame t;
    // Begins a new frame on each use, so the calls read after it belong to the latest bar alone.
    // The fill is recognised by its red colour.
    auto filled = [&](double value, int variant) {
        t.renderer().begin_frame();
        scr_draw_status_bar(t.game(), value, 100, variant, 1, c_red, StatusLabel{kNoAsset, "S"});
        std::vector<DrawCall> rects;
        for (const auto& c : t.renderer().calls)
            if (c.kind == DrawCall::Kind::Rectangle && c.color == c_red) rects.push_back(c);
        return rects;
    };
    auto quarter_up = filled(25, 1);  // fills upward from the bottom of a bar whose top is ScreenH - 700
    ASSERT_EQ(quarter_up.size(), 1u);
    EXPECT_FLOAT_EQ(quarter_up[0].x, 60);
    // The bar is 600 tall, so a quarter fills 150: from the bottom at 1820 up to 1670, which is
    // 1920 - 700 + 450.
    EXPECT_FLOAT_EQ(quarter_up[0].y, 1920 - 700 + 450);
    EXPECT_FLOAT_EQ(quarter_up[0].y2, 1920 - 100);
    auto quarter_down = filled(25, 0);  // fills downward from y 150
    EXPECT_FLOAT_EQ(quarter_down[0].y, 150);
    EXPECT_FLOAT_EQ(quarter_down[0].y2, 300);
    EXPECT_TRUE(filled(-5, 0).empty());
    // A value above the maximum counts as full, and the translucent white rectangle is drawn once.
    filled(150, 0);
    std::size_t sheen = 0;
    for (const auto& c : t.renderer().calls)
        if (c.kind == DrawCall::Kind::Rectangle && c.color == c_white && c.alpha == 0.25f) ++sheen;
    EXPECT_EQ(sheen, 1u);
    EXPECT_EQ(t.renderer().texts().back(), "S");
}

}  // namespace
}  // namespace zv::test
