#include <gtest/gtest.h>

#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "core/screen.hpp"
#include "game/sys_system.hpp"
#include "harness/test_game.hpp"

namespace zv::test {
namespace {

TEST(ScreenSize, DesignCanvasStretchesToTheDisplayAspect) {
    struct Case {
        double dw, dh, w, h, lx, rx;
    };
    // The canvas is at least 1080 wide and 1920 high and grows along one side to match the
    // display. For 1536 x 2048 the height stays 1920 and the width becomes 1920 * 0.75 = 1440. The
    // two x stops lie 640 either side of the middle: 720 - 640 = 80 and 720 + 640 = 1360.
    const Case cases[] = {
        {720, 1280, 1080, 1920, -100, 1180},  {1080, 1920, 1080, 1920, -100, 1180},  // exactly 9:16
        {1080, 2400, 1080, 2400, -100, 1180}, {1200, 1920, 1200, 1920, -40, 1240},
        {1536, 2048, 1440, 1920, 80, 1360},   {1920, 1080, 3413.333333, 1920, 1066.666667, 2346.666667},
        {540, 960, 1080, 1920, -100, 1180},
    };
    for (const Case& c : cases) {
        TestGame t({.display_w = static_cast<int>(c.dw), .display_h = static_cast<int>(c.dh)});
        EXPECT_NEAR(t.g().ScreenW, c.w, 1e-5) << c.dw << "x" << c.dh;
        EXPECT_NEAR(t.g().ScreenH, c.h, 1e-5) << c.dw << "x" << c.dh;
        EXPECT_NEAR(t.g().lXstop, c.lx, 1e-5);
        EXPECT_NEAR(t.g().rXstop, c.rx, 1e-5);
        EXPECT_NEAR(t.g().midx, c.w / 2, 1e-5);
    }
}

TEST(Boot, StartUpRoomRoutesToTheGameRoomWhichGetsOneCamera) {
    TestGame t;
    t.step();  // frame 0: the start-up room, with its loading screen
    EXPECT_EQ(t.world().room(), rm_load_sys);
    const auto texts = t.renderer().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LOADING..."), texts.end());
    t.step();  // frame 1: the game room starts
    EXPECT_EQ(t.world().room(), rm_game);
    EXPECT_EQ(t.world().count<sys_Camera>(), 1u);
    EXPECT_EQ(t.world().count<SYS_System>(), 1u);
    EXPECT_EQ(t.g().GuiColor[2], (Color{150, 250, 150}));
    // guialpha and GuiAlpha are two separate members that differ only in case.
    EXPECT_DOUBLE_EQ(t.g().guialpha[1], 0.75);
    EXPECT_DOUBLE_EQ(t.g().GuiAlpha[2], 0.85);
    EXPECT_DOUBLE_EQ(t.g().GuiAlpha[0], 0);
}

TEST(Boot, SecondSystemObjectRemovesTheFirst) {
    TestGame t;
    const InstanceId first = t.world().first<SYS_System>();
    t.world().create<SYS_System>(0, 0);
    // No step comes between the creation and this check, so the older object must be gone as soon
    // as create() returns.
    EXPECT_FALSE(t.world().exists(first));
    EXPECT_EQ(t.world().count<SYS_System>(), 1u);
}

TEST(Boot, RotationGrowsByFiveEveryFrameWithoutWrapping) {
    TestGame t;
    t.step(3600);
    // 3600 frames of 5 make 18000, or 50 full turns; code that reads Rotation has to accept values
    // far above 360.
    EXPECT_DOUBLE_EQ(t.g().Rotation, 18000);
}

TEST(Input, TouchFlagsFollowTheFingerFrameByFrame) {
    TestGame t;
    t.step(4);                // past the start-up, whose state change clears the flags of its frame
    t.touch_down(300, 1500);  // beyond the title button's reach, which would take the touch
    t.step();
    EXPECT_TRUE(t.g().k_TOUCH0);
    EXPECT_TRUE(t.g().k_TOUCH0_HOLD);
    EXPECT_FALSE(t.g().k_TOUCH0_RELEASE);
    EXPECT_DOUBLE_EQ(t.g().Mx, 300);
    t.touch_move(310, 880);
    t.step();
    EXPECT_FALSE(t.g().k_TOUCH0);
    EXPECT_TRUE(t.g().k_TOUCH0_HOLD);
    EXPECT_DOUBLE_EQ(t.g().My, 880);
    t.touch_up();
    t.step();
    EXPECT_TRUE(t.g().k_TOUCH0_RELEASE);
    EXPECT_FALSE(t.g().k_TOUCH0_HOLD);
    t.step();
    EXPECT_FALSE(t.g().k_TOUCH0_RELEASE);
}

TEST(Input, BackKeyPausesTheGameRoomAndReturnsFromThePauseRoom) {
    for (const bool by_focus : {false, true}) {
        TestGame t;
        t.step(4);
        t.g().Gamestate = Combat;
        // Set to something other than Combat, so that finding Combat here after the pause proves
        // that it was written.
        t.g().prevgamestate = Idle;  // the pause must write the state it leaves
        by_focus ? t.focus_lost() : t.back();
        // Pausing takes two frames: the state changes in this one and the room in the next.
        t.step();
        EXPECT_EQ(t.g().Gamestate, Pause);
        EXPECT_EQ(t.g().prevgamestate, Combat);
        t.step();
        EXPECT_EQ(t.world().room(), rm_pause);
        t.focus_lost();  // already paused: nothing more
        t.step();
        EXPECT_EQ(t.world().room(), rm_pause);
        t.back();
        t.step(2);
        EXPECT_EQ(t.world().room(), rm_game);
        EXPECT_EQ(t.g().Gamestate, Combat) << "resumed without re-entering the state";
        EXPECT_EQ(t.world().count<sys_Camera>(), 1u);
    }
}

TEST(Input, BackKeyInTheStartUpRoomDoesNothing) {
    TestGame t;
    t.back();
    t.step();
    EXPECT_EQ(t.g().Gamestate, MainMenu);
    t.step();
    EXPECT_EQ(t.world().room(), rm_game);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

TEST(Boot, RestartThrowsTheWorldAwayAndBootsAgainFromTheStartUpRoom) {
    TestGame t;
    t.step(10);
    // Neither 0 nor 200, the values expected right after the restart and after the new boot, so a
    // balance carried over would show.
    t.g().Coin = 999;
    t.world().set_fps(20);  // the death screen's slow motion
    t.world().game_restart();
    t.step();  // the frame that asked finishes; the next game is built behind it
    EXPECT_EQ(t.world().frame(), 0u);
    EXPECT_EQ(t.world().instance_count(), 1u);  // only the new SYS_System, in the start-up room
    EXPECT_EQ(t.g().Coin, 0);
    EXPECT_EQ(t.world().fps(), 60);
    t.step(3);
    EXPECT_EQ(t.world().room(), rm_game);
    EXPECT_EQ(t.world().count<SYS_System>(), 1u);
    EXPECT_EQ(t.world().count<sys_Camera>(), 1u);
    EXPECT_EQ(t.g().Coin, 200);
}

}  // namespace
}  // namespace zv::test
