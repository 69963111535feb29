// The touch controller: raw touches in, one gesture a frame out.
#include <gtest/gtest.h>

#include "core/mining_globals.hpp"

namespace zv {
namespace {

// A new touch is both pressed and held. Without a button argument the id stays empty, which means
// the touch landed on no button.
TouchSample down(double x, InstanceId button = {}) {
    return TouchSample{.pressed = true, .held = true, .finger_x = x, .miner_x = 500, .button_under_finger = button};
}
TouchSample hold(double x) {
    return TouchSample{.held = true, .finger_x = x, .miner_x = 500};
}
// The finger no longer counts as held in the frame of its lift, but its position is still given.
TouchSample lift(double x) {
    return TouchSample{.released = true, .finger_x = x, .miner_x = 500};
}

// A tap takes its direction from the side of the miner where the touch went down, a swipe from the
// sign of the travel: 400 to 699 is 299, a tap with -1, while 400 to 700 is 300, a swipe with 1.
struct LiftCase {
    const char* name;
    double down_x, up_x;
    int gesture, direction;
};

// The miner stands at x 500.
const LiftCase kLifts[] = {
    {"299 right is a tap on the side it went down", 400, 699, CtlTap, -1},
    {"300 right is a swipe right", 400, 700, CtlSwipe, 1},
    {"300 left is a swipe left", 900, 600, CtlSwipe, -1},
    {"299 left from the right of the miner is a tap right", 900, 601, CtlTap, 1},
    {"a tap on the miner has no side", 500, 520, CtlTap, 0},
};

TEST(TouchController, LiftIsATapOrASwipeByTheSidewaysTravel) {
    for (const LiftCase& c : kLifts) {
        SCOPED_TRACE(c.name);
        TouchController ctl;
        EXPECT_EQ(ctl.update(down(c.down_x)), CtlPress);
        // The hold already reaches the lift's position, so the travel has to be measured from the
        // touch-down; from the previous frame it would be 0.
        EXPECT_EQ(ctl.update(hold(c.up_x)), CtlHold);
        EXPECT_EQ(ctl.update(lift(c.up_x)), c.gesture);
        EXPECT_EQ(ctl.direction, c.direction);
        EXPECT_FALSE(ctl.is_swiping);
    }
}

TEST(TouchController, HoldPointsAtTheFingerSideOfTheMiner) {
    TouchController ctl;
    ctl.update(down(100));
    EXPECT_EQ(ctl.update(hold(100)), CtlHold);
    EXPECT_EQ(ctl.direction, -1);
    // Unlike a tap, a hold follows the finger: the touch began at 100, but 800 is right of the
    // miner.
    EXPECT_EQ(ctl.update(hold(800)), CtlHold);
    EXPECT_EQ(ctl.direction, 1);
}

TEST(TouchController, ATouchThatBeganOnAButtonIsNeverATapOrSwipe) {
    TouchController ctl;
    const InstanceId button{42};
    EXPECT_EQ(ctl.update(down(100, button)), CtlButton);
    EXPECT_EQ(ctl.ui_button, button);
    EXPECT_EQ(ctl.update(hold(900)), CtlHold);
    // The button is reported for the touch-down frame and cleared by the next, yet the controller
    // still remembers how the touch began.
    EXPECT_FALSE(ctl.ui_button);
    EXPECT_EQ(ctl.update(lift(900)), CtlRelease);  // 800 px of travel, still no swipe
    EXPECT_EQ(ctl.direction, 0);
}

TEST(TouchController, QuietFramesKeepTheLastGestureWithoutADirection) {
    TouchController ctl;
    ctl.update(down(100));
    ctl.update(lift(900));
    ASSERT_EQ(ctl.state, CtlSwipe);
    ASSERT_EQ(ctl.direction, 1);
    // The return value tells what happened in this frame, while state keeps the last gesture;
    // reading state alone would show the swipe again.
    EXPECT_EQ(ctl.update(TouchSample{.miner_x = 500}), CtlNone);
    EXPECT_EQ(ctl.state, CtlSwipe);
    EXPECT_EQ(ctl.direction, 0);
}

}  // namespace
}  // namespace zv
