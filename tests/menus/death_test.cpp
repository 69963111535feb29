// Death: the slow motion that eases back to full speed, the Retry reach, and the
// restart that resumes from the save file.
#include <gtest/gtest.h>

#include <cmath>

#include "core/gamestate.hpp"
#include "game/campaign_bridge.hpp"
#include "harness/test_game.hpp"
#include "menus/sys_death.hpp"

namespace zv::test {
namespace {

// A fight whose hull has just run out: the controller requests Death this frame.
struct Dying : TestGame {
    explicit Dying(TestGameOptions o = {}) : TestGame(o) {
        step(4);
        g().Hero = world().create_by_name("o_Hero", g().ScreenW / 2, g().ScreenH / 2);
        g().Gamestate = Combat;
        g().HULL = 0;
        step();
    }
    bool restarted() { return count("sys_Death") == 0 && world().frame() < 5; }
    void tap(double x, double y) {
        touch_down(x, y);
        step();
        touch_up();
        step();
    }
};

TEST(Death, EmptyHullBlowsTheShipUpAndHalvesTheSpeed) {
    Dying t;
    EXPECT_EQ(t.g().Gamestate, Death);
    EXPECT_FALSE(t.world().exists(t.g().Hero));
    ASSERT_EQ(t.count("sys_Death"), 1u);
    EXPECT_EQ(t.world().fps(), 30);
}

TEST(Death, SpeedEasesBackToSixtyOverTwoMinutesOfFrames) {
    Dying t;
    struct Mark {
        int frame;  // frames after the Death frame
        int fps;
    };
    int at = 0;
    for (const Mark m :
         {Mark{1, 30}, Mark{3, 30}, Mark{4, 31}, Mark{60, 45}, Mark{119, 59}, Mark{120, 60}, Mark{400, 60}}) {
        t.step(m.frame - at);
        at = m.frame;
        SCOPED_TRACE(m.frame);
        EXPECT_EQ(t.world().fps(), m.fps);
        EXPECT_NEAR(t.find<sys_Death>()->Speed_, std::min(60.0, 30 + 0.25 * m.frame), 1e-9);
    }
    EXPECT_EQ(t.g().Gamestate, Death) << "no way out but Retry";
}

TEST(Death, ScreenShowsRetryInItsCircleOverADarkenedGame) {
    Dying t;
    t.step();
    bool text = false, circle = false, dark = false;
    for (const DrawCall& d : t.renderer().calls) {
        // A black layer over the whole screen, under the words.
        if (d.kind == DrawCall::Kind::Rectangle && d.color == c_black && d.alpha > 0 && d.x <= 0 && d.y <= 0 &&
            d.x2 >= t.g().ScreenW && d.y2 >= t.g().ScreenH)
            dark = dark || !text;
        if (d.kind == DrawCall::Kind::Text && d.text == "Retry") {
            text = true;
            EXPECT_FLOAT_EQ(d.x, 540);
            EXPECT_FLOAT_EQ(d.y, 400);
        }
        if (d.kind == DrawCall::Kind::Circle && std::fabs(d.x2 - 225) < 1e-3 && d.count == 1 && d.x == 540 &&
            d.y == 400)
            circle = true;
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(circle);
    EXPECT_TRUE(dark) << "the game below is darkened before Retry is drawn";
}

// The touch reaches 300 pixels from "Retry", further than the 225-pixel circle.
TEST(Death, RetryReachIsWiderThanTheCircle) {
    struct Case {
        double dx, dy;
        bool restarts;
    };
    for (const Case c : {Case{0, 0, true}, Case{250, 0, true}, Case{0, -299, true}, Case{180, 180, true},
                         Case{0, 301, false}, Case{-213, 213, false}, Case{0, 900, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Dying t;
        t.step(10);
        t.tap(540 + c.dx, 400 + c.dy);
        EXPECT_EQ(t.restarted(), c.restarts);
    }
}

// Progress since the last save is lost; the new run starts at full speed from the
// start-up room, with the saved game or, without a save, a new one.
TEST(Death, RetryRestartsFromTheSave) {
    struct Case {
        bool saved;
        double coins_after;
    };
    for (const Case c : {Case{true, 777}, Case{false, 200}}) {
        SCOPED_TRACE(c.saved);
        TestGame pre;
        pre.step(4);
        if (c.saved) {
            pre.g().Coin = 777;
            game_save(pre.game());
        }
        TestGameOptions o;
        o.save_dir = pre.save_dir();
        Dying t(o);
        t.g().Coin = 5;  // earned since the save, lost with the ship
        t.step();        // still slowed down
        t.tap(540, 400);
        ASSERT_TRUE(t.restarted());
        EXPECT_EQ(t.world().fps(), 60);
        t.step(3);
        EXPECT_EQ(t.world().room(), rm_game);
        EXPECT_EQ(t.g().Gamestate, MainMenu);
        EXPECT_DOUBLE_EQ(t.g().Coin, c.coins_after);
        EXPECT_EQ(campaign_save_exists(t.game()), c.saved);
    }
}

}  // namespace
}  // namespace zv::test
