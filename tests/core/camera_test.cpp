/*
 * Steps a simulated game frame by frame and checks where the screen camera puts the view and how a
 * second camera glides after a bound target. The tests write the view or a target position
 * directly, step, and compare with worked numbers for shake, drift, limits and view size. Moves
 * show up only after a step, so each write has to come before the frame that is checked.
 */
#include "core/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "harness/test_game.hpp"

namespace zv::test {
namespace {

struct CameraRun {
    TestGame t;
    sys_Camera* cam() { return t.find<sys_Camera>(); }
    // The tests use cam() without a null check, so these two frames have to run before it is first
    // called.
    CameraRun() { t.step(2); }
};

TEST(Camera, FullTraumaMovesAtMostTenPixelsAFrameAndShrinksQuadratically) {
    CameraRun r;
    scr_screenshake(r.t.game(), 1, 0.03);
    World& w = r.t.world();
    std::vector<double> steps;  // shake displacement per frame, measured from the origin (no pull-back)
    for (int f = 0; f < 40; ++f) {
        w.view_x = w.view_y = 0;
        r.t.step();
        EXPECT_DOUBLE_EQ(std::abs(w.view_x), std::abs(w.view_y));
        steps.push_back(std::abs(w.view_y));
    }
    // The first frame has already taken 0.03 off the trauma when it moves the view, so the
    // displacement is 9.409 and not 10.
    EXPECT_NEAR(steps[0], 0.97 * 0.97 * 10, 1e-9);  // trauma^2 * 800 / 80
    for (double s : steps) EXPECT_LE(s, 10);
    // Half the trauma gone: a quarter of the displacement.
    EXPECT_NEAR(steps[16], 0.49 * 0.49 * 10, 1e-9);
    // 34 * 0.03 is 1.02, so the trauma runs out in the 34th of the 40 frames and stops at zero
    // instead of going negative.
    EXPECT_EQ(steps.back(), 0);
    EXPECT_EQ(r.cam()->trauma, 0);
    EXPECT_DOUBLE_EQ(r.cam()->trauma_dur, 0.03);
}

TEST(Camera, ShakeRequestReplacesTheRunningOne) {
    CameraRun r;
    scr_screenshake(r.t.game(), 1, 0.03);
    r.t.step(5);
    scr_screenshake(r.t.game(), 0.85, 0.01);
    EXPECT_DOUBLE_EQ(r.cam()->trauma, 0.85);
    EXPECT_DOUBLE_EQ(r.cam()->trauma_dur, 0.01);
}

TEST(Camera, DriftsBackToTheOriginAndStays) {
    CameraRun r;
    r.t.world().view_x = 90;
    r.t.world().view_y = -30;
    r.t.step(200);
    EXPECT_DOUBLE_EQ(r.t.world().view_x, 0);
    EXPECT_DOUBLE_EQ(r.t.world().view_y, 0);
    EXPECT_DOUBLE_EQ(r.t.g().ViewX, 0);
    r.t.world().view_x = 500;  // beyond the play field
    r.t.step();
    EXPECT_DOUBLE_EQ(r.t.world().view_x, 100);
}

TEST(Camera, LandscapeDisplaySwapsTheViewAndWideScreensKeepTheViewAtZero) {
    TestGame wide({.display_w = 1920, .display_h = 1080});
    wide.step(2);
    EXPECT_NEAR(wide.world().view_w, 1920, 1e-6);
    // The long side follows the display's shape: 1920 * 1920 / 1080 = 3413.33.
    EXPECT_NEAR(wide.world().view_h, 3413.333333, 1e-5);
    TestGame tablet({.display_w = 1536, .display_h = 2048});
    tablet.step(30);
    EXPECT_DOUBLE_EQ(tablet.world().view_x, 0);
}

TEST(Camera, FollowingCameraGlidesAfterItsTargetAndUnbinds) {
    TestGame t;
    t.step(2);
    World& w = t.world();
    auto* cam = w.find<obj_camera>(w.create<obj_camera>(0, 0));
    ASSERT_NE(cam, nullptr);
    EXPECT_DOUBLE_EQ(cam->x, 540);  // starts at the view centre
    const InstanceId target = w.create<obj_camera>(0, 0, [](obj_camera& o) { o.persistent = false; });
    w.find(target)->x = 540 + 1000;
    w.find(target)->y = 960;
    cam->bind(target);
    t.step();
    EXPECT_NEAR(cam->x, 540 + 40, 1e-9);  // 0.4 of the way, limited to 40
    t.step(60);
    // 960 are left after the first frame. 22 more frames at the limit of 40 bring that to 80,
    // where 0.4 of the distance is 32 and the steps start to shrink.
    EXPECT_NEAR(cam->x, 1540, 1e-9);
    EXPECT_NEAR(scr_camx_cent(w, 0), 1540, 1e-9);
    cam->unbind();
    t.step();
    EXPECT_FALSE(cam->target);
}

}  // namespace
}  // namespace zv::test
