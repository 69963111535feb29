#include <gtest/gtest.h>

#include <string>

#include "core/gamestate.hpp"
#include "harness/test_game.hpp"
#include "rewards/o_gotcoin.hpp"
#include "rewards/o_reward_video.hpp"
#include "rewards/sys_reward.hpp"

namespace zv::test {
namespace {

// Ends the fight inside a frame, as the combat director does.
class FightWon final : public GameObject {
    ZV_OBJECT(FightWon, GameObject)
public:
    void step() override {
        Game& gm = game();
        world().destroy(id());
        scr_Gamestate(gm, Reward);
    }
};

// A game past its start-up with a 150-coin bounty won: the reward screen comes with
// the next frame.
struct Fought : TestGame {
    explicit Fought(bool online = true) {
        device().connected = online;
        step(4);
        Bounty b;
        b.coin = 150;
        g().LIST_Overworld = {b};
        g().Overworld_Selected = 0;
        g().Coin = 1000;
        g().Gamestate = Combat;
        world().registry().add<FightWon>();
        world().create<FightWon>(0, 0);
    }
};

// The same with the reward screen's first frame run.
struct Won : Fought {
    explicit Won(bool online = true) : Fought(online) { step(); }
    sys_Reward* screen() { return find<sys_Reward>(); }
    // A button's centre on the screen: 0 the video button, 1 "Continue".
    double button_x() { return screen()->panel_x() + sys_Reward::kButtonX; }
    double button_y(int which) {
        return screen()->panel_y() + sys_Reward::kButtonY + which * sys_Reward::kContinueDrop;
    }
    void tap(double x, double y) {
        touch_down(x, y);
        step();
        touch_up();
        step();
    }
    bool drew(const std::string& s) {
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Text && c.text == s) return true;
        return false;
    }
    int popups() { return static_cast<int>(count("o_gotcoin")); }
};

TEST(RewardScreen, EntryPaysTheBountyAndItsPopupShowsFor200Frames) {
    Won t;
    EXPECT_EQ(t.g().Coin, 1150);
    ASSERT_NE(t.screen(), nullptr);
    EXPECT_EQ(t.screen()->CoinGain_, 150);
    EXPECT_TRUE(t.drew("Bounty Reward : 150"));
    EXPECT_FALSE(t.drew("150")) << "the panel waits out its first frame";
    t.step();
    EXPECT_TRUE(t.drew("150"));
    int shown = 2;  // the frames run so far
    while (t.popups() > 0 && shown < 400) {
        t.step();
        if (t.popups() > 0) ++shown;
    }
    EXPECT_EQ(shown, 200);
    EXPECT_EQ(t.g().Coin, 1150) << "paid once";
}

TEST(RewardScreen, ACreditedVideoShowsTheMultipliedRewardAndPaysItOnceOnTop) {
    struct Case {
        int reports;  // times the service reports a watched video
        int coin_after, shown;
    };
    for (const Case c : {Case{0, 1150, 150}, Case{1, 1450, 300}, Case{2, 1450, 600}}) {
        Won t;
        for (int i = 0; i < c.reports; ++i) {
            scr_adreward(t.game());
            t.step();
        }
        t.step(3);
        SCOPED_TRACE(c.reports);
        EXPECT_EQ(t.g().Coin, c.coin_after);
        EXPECT_EQ(t.screen()->CoinGain_, c.shown);
        EXPECT_TRUE(t.drew(std::to_string(c.shown)));
        EXPECT_EQ(t.popups(), c.reports == 0 ? 1 : 2);
        EXPECT_EQ(t.drew("Continue2"), c.reports == 0) << "the video button goes once a video is credited";
    }
}

TEST(RewardScreen, OfflineThereIsNoVideoButtonAndContinueLeadsToIdle) {
    Won t(false);
    t.step();
    EXPECT_FALSE(t.drew("Continue2"));
    EXPECT_TRUE(t.drew("Continue"));
    t.tap(t.button_x(), t.button_y(0));  // where the video button would be
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    EXPECT_EQ(t.g().Gamestate, Reward);

    t.device().connected = true;  // seen online later: the button appears and stays
    t.step();
    t.device().connected = false;
    t.step();
    EXPECT_TRUE(t.drew("Continue2"));

    t.tap(t.button_x(), t.button_y(1));
    EXPECT_EQ(t.g().Gamestate, Idle);
    EXPECT_EQ(t.screen(), nullptr);
    EXPECT_EQ(t.g().Coin, 1150);
}

TEST(RewardScreen, TheVideoKeepsTheScreenOpenAndCreditsOnlyWhenPlayedToTheEnd) {
    Won t;
    t.tap(t.button_x(), t.button_y(0));
    ASSERT_EQ(t.count("o_reward_video"), 1u);
    EXPECT_EQ(t.g().Gamestate, Reward) << "the screen waits for the video";
    ASSERT_NE(t.screen(), nullptr);

    // Under the video, the screen's buttons take no touch.
    t.tap(t.button_x(), t.button_y(1));
    EXPECT_EQ(t.g().Gamestate, Reward);
    EXPECT_EQ(t.g().Coin, 1150);

    t.step(o_reward_video::kLength);
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    EXPECT_EQ(t.g().Coin, 1450);
    EXPECT_TRUE(t.screen()->x2_Reward_);
    t.tap(t.button_x(), t.button_y(1));
    EXPECT_EQ(t.g().Gamestate, Idle);
    EXPECT_EQ(t.g().Coin, 1450);
}

TEST(RewardScreen, AClosedVideoOrAClosedScreenPaysNothingExtra) {
    Won t;
    t.tap(t.button_x(), t.button_y(0));
    auto* v = t.find<o_reward_video>();
    ASSERT_NE(v, nullptr);
    t.tap(v->close_x(), v->close_y());
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    t.step(o_reward_video::kLength);
    EXPECT_EQ(t.g().Coin, 1150);
    EXPECT_FALSE(t.screen()->Video_);
    EXPECT_TRUE(t.drew("Continue2")) << "the video can still be watched";

    // Leaving while a video plays ends it uncredited, and a late report finds no screen.
    t.tap(t.button_x(), t.button_y(0));
    ASSERT_EQ(t.count("o_reward_video"), 1u);
    scr_Gamestate(t.game(), Idle);
    EXPECT_EQ(t.count("o_reward_video"), 0u);
    scr_adreward(t.game());
    t.step(o_reward_video::kLength);
    EXPECT_EQ(t.g().Coin, 1150);
}

TEST(RewardScreen, TheFirstFrameIgnoresTouches) {
    Fought t;
    const double x = t.g().ScreenW / 2 - 500 + sys_Reward::kButtonX;
    const double y = t.g().TerminalDrawData.terminaly - 800 + sys_Reward::kButtonY;
    t.touch_down(x, y + sys_Reward::kContinueDrop);
    t.step();
    ASSERT_NE(t.find<sys_Reward>(), nullptr);
    EXPECT_EQ(t.g().Gamestate, Reward);
    t.step();  // still held: a touch acts only in the frame it is pressed
    EXPECT_EQ(t.g().Gamestate, Reward);
}

}  // namespace
}  // namespace zv::test
