#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/gamestate.hpp"
#include "game/campaign_bridge.hpp"
#include "harness/test_game.hpp"
#include "menus/menu_pause.hpp"
#include "persistence/save_settings.hpp"

namespace zv::test {
namespace {

const std::string kSave(save_settings::kSaveFile);

// A game past its start-up, paused from a chosen state, with the menu's rows at hand.
struct Paused : TestGame {
    explicit Paused(TestGameOptions o = {}) : TestGame(std::move(o)) { step(4); }

    void pause_from(GameState state) {
        g().Gamestate = state;
        back();
        step(2);  // the request, then the pause room and its menu
        ASSERT_EQ(world().room(), rm_pause);
        ASSERT_NE(menu(), nullptr);
    }
    menu_Pause* menu() { return find<menu_Pause>(); }
    double row_x() { return g().ScreenW / 2; }

    // A touch-down on row i held for `frames` frames (the touch-down frame counts).
    void hold_row(int i, int frames) {
        touch_down(row_x(), menu_Pause::row_y(i));
        step(frames);
    }
    void tap_row(int i) {
        hold_row(i, 1);
        touch_up();
        step();
    }

    // The white bar over the erase row in the last frame drawn, if any.
    std::optional<float> erase_bar_width() {
        // The comparison with the drawn top edge is exact, so the edge, the row's centre less half
        // its height, is brought to float first. A count of 0 leaves out outlined rectangles,
        // which carry 1.
        const float top = static_cast<float>(menu_Pause::row_y(menu_Pause::RowErase) - menu_Pause::kRowH / 2);
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Rectangle && c.count == 0 && c.color == c_white && c.y == top)
                return c.x2 - c.x;
        return std::nullopt;
    }
    // Returns a copy of the first call whose whole text matches, so the result does not depend on
    // the renderer's list staying as it is.
    std::optional<DrawCall> text_drawn(const std::string& s) {
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Text && c.text == s) return c;
        return std::nullopt;
    }
    // A save with a marked coin count, so the game that boots after a restart shows whether it loaded it.
    void save_with_coins(double coins) {
        g().Coin = coins;
        game_save(game());
        ASSERT_TRUE(storage().exists(kSave));
    }
};

TEST(PauseMenu, EraseNeedsAnUnbrokenHoldOf161FramesAndTheBarGrowsWithIt) {
    Paused t;
    t.save_with_coins(777);
    t.pause_from(Idle);
    t.hold_row(menu_Pause::RowErase, 1);
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    ASSERT_EQ(t.menu()->Selected_, menu_Pause::RowErase);
    EXPECT_TRUE(t.text_drawn("! Hold to Erase all Progress and Restart Game !"));
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    EXPECT_EQ(t.menu()->count_, 1);
    EXPECT_FALSE(t.erase_bar_width()) << "nothing held yet when the row is drawn";

    // The finger may wander off the row: holding anywhere counts.
    t.touch_move(100, 1500);
    t.step(79);
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    EXPECT_EQ(t.menu()->count_, 80);
    // The bar lags the count by one frame: with count_ at 80 it shows 79 of 160 parts, 700 * 79 /
    // 160 = 345.625 pixels.
    EXPECT_FLOAT_EQ(*t.erase_bar_width(), 700.0f * 79 / 160);

    // Lifting before the end starts the count again and keeps the row selected.
    t.touch_up();
    t.step();
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    EXPECT_EQ(t.menu()->count_, 0);
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    EXPECT_EQ(t.menu()->Selected_, menu_Pause::RowErase);
    // The row is still selected, so a new touch far away from it counts too, from zero: 160
    // frames, the touch-down included, bring count_ to 160.
    t.touch_down(900, 1700);
    t.step(160);
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    EXPECT_EQ(t.menu()->count_, 160);
    EXPECT_FLOAT_EQ(*t.erase_bar_width(), 700.0f * 159 / 160);
    EXPECT_TRUE(t.storage().exists(kSave)) << "160 frames is one short";
    EXPECT_FALSE(t.world().restart_requested());

    t.step();  // the 161st: erased, and a fresh game boots
    EXPECT_FALSE(t.storage().exists(kSave));
    t.touch_up();
    // Four frames take the fresh game through its start-up to the main menu, as in the
    // constructor.
    t.step(4);
    EXPECT_EQ(t.world().room(), rm_game);
    EXPECT_EQ(t.g().Gamestate, MainMenu);
    EXPECT_EQ(t.g().Coin, 200) << "a new game, not the erased one";
    EXPECT_EQ(t.menu(), nullptr);
}

TEST(PauseMenu, TouchingAnotherRowCancelsTheErase) {
    Paused t;
    t.save_with_coins(777);
    t.pause_from(Idle);
    t.hold_row(menu_Pause::RowErase, 100);
    t.touch_up();
    // The 200 frames on Quit would pass the 161 needed even without the 100 before them, so the
    // save survives only if the count stops once another row is selected.
    t.hold_row(menu_Pause::RowQuit, 200);
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    EXPECT_EQ(t.menu()->Selected_, menu_Pause::RowQuit);
    EXPECT_FALSE(t.erase_bar_width());
    EXPECT_TRUE(t.storage().exists(kSave));
    EXPECT_FALSE(t.world().restart_requested());
}

TEST(PauseMenu, QuitNeedsASecondTouchOnTheSameRow) {
    Paused t;
    t.pause_from(Idle);
    t.tap_row(menu_Pause::RowQuit);
    EXPECT_FALSE(t.world().end_requested());
    const auto asked = t.text_drawn("Are you sure you want to quit?");
    ASSERT_TRUE(asked);
    const FontIndex small = t.world().font("fnt_Aero_small");
    EXPECT_EQ(asked->font, small);
    EXPECT_EQ(t.text_drawn("Resume")->font, small) << "every row switches to the small face";

    t.tap_row(menu_Pause::RowFeedback);  // another row takes the selection instead
    EXPECT_FALSE(t.world().end_requested());
    EXPECT_EQ(t.text_drawn("Resume")->font, t.world().font("fnt_Aero_large"));
    // The first touch on Quit no longer counts, so two more are needed: one to ask again and one
    // to end the game.
    t.tap_row(menu_Pause::RowQuit);
    EXPECT_FALSE(t.world().end_requested());
    t.tap_row(menu_Pause::RowQuit);
    EXPECT_TRUE(t.world().end_requested());
}

TEST(PauseMenu, AbandonAsksForASecondTouchAndExistsOnlyWhenPausedFromCombat) {
    struct Case {
        GameState state;
        bool abandons;
    };
    for (const Case c :
         {Case{Combat, true}, Case{Idle, false}, Case{Navigation, false}, Case{Arrived, false}, Case{Reward, false}}) {
        SCOPED_TRACE("paused from state " + to_string(c.state));
        Paused t;
        t.save_with_coins(500);
        t.g().Coin = 4242;  // won in the mission, not saved
        t.pause_from(c.state);
        EXPECT_EQ(t.text_drawn("Abandon Mission").has_value(), c.abandons);
        const float top = static_cast<float>(menu_Pause::row_y(menu_Pause::RowAbandon) - menu_Pause::kRowH / 2);
        const bool framed = std::any_of(t.renderer().calls.begin(), t.renderer().calls.end(), [&](const DrawCall& d) {
            return d.kind == DrawCall::Kind::Rectangle && d.y == top;
        });
        EXPECT_EQ(framed, c.abandons) << "no box where there is no row";
        t.tap_row(menu_Pause::RowAbandon);
        EXPECT_EQ(t.world().room(), rm_pause) << "one touch abandons nothing";
        EXPECT_EQ(t.g().Coin, 4242);
        EXPECT_EQ(t.text_drawn("Abandon the mission? Touch again").has_value(), c.abandons);
        t.tap_row(menu_Pause::RowAbandon);
        if (c.abandons) {
            t.step(4);
            EXPECT_EQ(t.g().Gamestate, MainMenu);
            EXPECT_EQ(t.g().Coin, 500) << "the last save is loaded";
        } else {
            EXPECT_EQ(t.world().room(), rm_pause);
            ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
            EXPECT_EQ(t.menu()->Selected_, -1) << "a touch where the row would be selects nothing";
            EXPECT_EQ(t.g().Coin, 4242);
        }
    }
}

TEST(PauseMenu, ResumeAndTheHomeIconReturnToThePausedStateWithItsScreensKept) {
    for (const bool by_icon : {false, true}) {
        for (const GameState state : {Idle, Navigation, Combat, Equipment, Reward, MainMenu}) {
            SCOPED_TRACE(std::string(by_icon ? "home icon" : "Resume row") + ", state " + to_string(state));
            Paused t;
            const InstanceId screen = t.world().create_by_name("o_wait", 0, 0);
            t.pause_from(state);
            if (by_icon) {
                t.touch_down(120, t.g().ScreenH - 100);
                t.step();
            } else {
                t.hold_row(menu_Pause::RowResume, 1);
            }
            EXPECT_EQ(t.g().Gamestate, state) << "set at once, without entry actions";
            t.touch_up();
            t.step();
            EXPECT_EQ(t.world().room(), rm_game);
            EXPECT_EQ(t.g().Gamestate, state);
            EXPECT_TRUE(t.world().exists(screen)) << "the paused screen carries on";
            EXPECT_EQ(t.menu(), nullptr);
        }
    }
}

TEST(PauseMenu, FeedbackOpensTheAddressOnceAndDeselects) {
    Paused t;
    t.pause_from(Idle);
    t.tap_row(menu_Pause::RowFeedback);
    EXPECT_EQ(t.device().opened, "https://feedback.test/zorvane");
    ASSERT_NE(t.menu(), nullptr) << "the pause menu is gone";
    EXPECT_EQ(t.menu()->Selected_, -1);
    t.device().opened.clear();
    t.step(5);
    EXPECT_TRUE(t.device().opened.empty());
}

// A build with no feedback address opens nothing: the row says so while selected.
TEST(PauseMenu, FeedbackWithoutAnAddressSaysThePageIsNotAvailable) {
    Paused t({.feedback_url = ""});
    t.pause_from(Idle);
    t.tap_row(menu_Pause::RowFeedback);
    EXPECT_TRUE(t.device().opened.empty());
    EXPECT_TRUE(t.text_drawn(std::string(kFeedbackUnavailable)));
    EXPECT_FALSE(t.text_drawn("Leave Feedback"));
    t.tap_row(menu_Pause::RowQuit);
    EXPECT_TRUE(t.text_drawn("Leave Feedback"));
    EXPECT_TRUE(t.device().opened.empty());
}

}  // namespace
}  // namespace zv::test
