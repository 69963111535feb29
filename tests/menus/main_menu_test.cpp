#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/gamestate.hpp"
#include "game/campaign_bridge.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"
#include "menus/holo_main_menu.hpp"
#include "menus/o_devintro.hpp"
#include "menus/sys_devnotes.hpp"
#include "terminal/holo_contact.hpp"

namespace zv::test {
namespace {

// A game on its main menu, with the title hologram, the panel and their buttons at hand.
struct MainMenuGame : TestGame {
    // Both ways run four frames in all: with a save they are split into one, the write, and three
    // more.
    explicit MainMenuGame(bool with_save = false) {
        if (with_save) {
            step(1);
            game_save(game());
        }
        step(with_save ? 3 : 4);
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed start-up is
        // recorded here and the test body still runs.
        EXPECT_EQ(g().Gamestate, MainMenu);
    }
    holo_Main_menu* title() { return find<holo_Main_menu>(); }
    sys_Devnotes* notes() { return find<sys_Devnotes>(); }
    o_devintro* note() { return find<o_devintro>(); }

    // Takes two frames, one with the finger down and one with the lift, so draw calls read
    // afterwards come from the frame of the lift.
    void tap(double x, double y) {
        touch_down(x, y);
        step();
        touch_up();
        step();
    }
    // Needs a live title. Its position is read before the first frame runs, so the tap itself may
    // destroy it.
    void tap_title() { tap(title()->button_x(), title()->button_y()); }
    void tap_note_continue() { tap(g().ScreenW / 2, g().ScreenH - o_devintro::kButtonFromBottom); }
    // The panel's one button, at the bottom of the terminal screen.
    void tap_panel_button() {
        // Aims 30 pixels below the line that lies kButtonFromBottom above the screen's lower edge:
        // were the screen 600 high from y 100 and the constant 80, that would be 100 + 600 - 80 +
        // 30 = 650.
        const TerminalDrawData& t = g().TerminalDrawData;
        tap(t.screenx + t.screenw / 2, t.screeny + t.screenh - sys_Devnotes::kButtonFromBottom + 30);
    }

    bool drew(const std::string& s) {
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Text && c.text == s) return true;
        return false;
    }
};

TEST(MainMenu, ANewGameOffersBeginAndASavedOneContinueStraightIntoIdle) {
    MainMenuGame fresh;
    ASSERT_NE(fresh.title(), nullptr);
    ASSERT_NE(fresh.notes(), nullptr);
    fresh.step();
    EXPECT_TRUE(fresh.drew("Begin"));
    EXPECT_FALSE(fresh.drew("Continue"));

    MainMenuGame saved(true);
    saved.step();
    EXPECT_TRUE(saved.drew("Continue"));
    EXPECT_FALSE(saved.drew("Begin"));
    saved.tap_title();
    EXPECT_EQ(saved.title(), nullptr);
    EXPECT_EQ(saved.note(), nullptr) << "a returning player skips the developer's note";
    EXPECT_EQ(saved.g().Gamestate, Idle);
    EXPECT_TRUE(saved.world().exists(saved.g().Hero));
}

TEST(MainMenu, TheTitleButtonReachesTheImageWidthPlusFiftyFromItsCentre) {
    struct Case {
        // A share of the reach, not pixels. For an image 350 wide the reach is 400, and 1.03 puts
        // the touch 412 from the centre, about 291 along each axis; a square reach of 400 would
        // still accept that, so the case shows the reach is round.
        double dx;
        bool starts;
    };
    for (const Case c : {Case{0, true}, Case{0.97, true}, Case{1.03, false}}) {
        // A touch that starts the game leaves the plain menu behind, so the cases cannot share one
        // game.
        MainMenuGame t;
        holo_Main_menu* h = t.title();
        ASSERT_NE(h, nullptr);
        const double r = h->button_radius();
        EXPECT_DOUBLE_EQ(r, t.world().assets().sprite_info(t.world().sprite("s_gui_begin"))->width + 50);
        // Outside the label, along the diagonal, at the given share of the reach.
        const double d = r * c.dx / std::sqrt(2.0);
        t.tap(h->button_x() + d, h->button_y() + d);
        EXPECT_EQ(t.note() != nullptr, c.starts) << "at " << c.dx << " of the reach";
    }
}

TEST(MainMenu, CreditsFlipsTheNotesUntilBeginDropsTheToggle) {
    MainMenuGame t;
    t.step();
    EXPECT_TRUE(t.drew("Credits"));
    EXPECT_TRUE(t.drew(devnotes_notes_text()));
    t.tap_panel_button();
    EXPECT_EQ(t.notes()->Page_, sys_Devnotes::PageCredits);
    EXPECT_TRUE(t.drew("Devnotes"));
    EXPECT_TRUE(t.drew(devnotes_credits_text()));
    t.tap_panel_button();
    EXPECT_EQ(t.notes()->Page_, sys_Devnotes::PageNotes);

    t.tap_panel_button();  // to the credits, then Begin
    // Leaving from the credits gives the page check below something to undo; from the notes page
    // it would pass without any change.
    t.tap_title();
    ASSERT_NE(t.note(), nullptr);
    EXPECT_FALSE(t.notes()->ShowCredits_);
    EXPECT_EQ(t.notes()->Page_, sys_Devnotes::PageNotes) << "the notes come back";
    // The note covers the panel's button; the page falls back to the notes whatever sets it.
    t.notes()->Page_ = sys_Devnotes::PageCredits;
    t.step();
    EXPECT_EQ(t.notes()->Page_, sys_Devnotes::PageNotes) << "no toggle any more";
    EXPECT_FALSE(t.drew("Credits"));
    EXPECT_FALSE(t.drew("Devnotes"));
}

TEST(MainMenu, TheNoteThenTheContactThenArrivedWhenTheMessageEnds) {
    MainMenuGame t;
    t.tap_title();
    ASSERT_NE(t.note(), nullptr);
    EXPECT_EQ(t.find<holo_Contact>(), nullptr) << "the contact waits for the note";
    EXPECT_TRUE(t.drew(devintro_text()));
    EXPECT_TRUE(t.drew("Continue"));

    // A touch elsewhere on the note does nothing.
    t.tap(t.g().ScreenW / 2, 200);
    ASSERT_NE(t.note(), nullptr);

    t.tap_note_continue();
    EXPECT_EQ(t.note(), nullptr);
    ASSERT_NE(t.find<holo_Contact>(), nullptr);
    EXPECT_EQ(t.notes()->Page_, sys_Devnotes::PageSkip);
    EXPECT_TRUE(t.drew("Skip"));
    EXPECT_FALSE(t.drew(devnotes_notes_text())) << "only Skip on the panel";

    const SoundIndex text = t.world().sound("snd_text");
    // The limit of 3600 frames, a minute at 60 a second, keeps a sound that never stops from
    // hanging the test.
    for (int i = 0; i < 60 * 60 && t.world().audio().is_playing(text); ++i) {
        ASSERT_EQ(t.g().Gamestate, MainMenu);
        t.step();
    }
    // Leaves two frames for the end of the sound to be noticed and the state to change.
    t.step(2);
    EXPECT_EQ(t.g().Gamestate, Arrived);
    EXPECT_EQ(t.notes(), nullptr);
    EXPECT_EQ(t.find<holo_Contact>(), nullptr);
    EXPECT_TRUE(t.world().exists(t.g().Hero));
}

TEST(MainMenu, SkipEndsTheOpeningSceneAtOnce) {
    MainMenuGame t;
    t.tap_title();
    t.tap_note_continue();
    ASSERT_NE(t.find<holo_Contact>(), nullptr);
    t.step(30);
    ASSERT_TRUE(t.world().audio().is_playing(t.world().sound("snd_text")));

    const TerminalDrawData& d = t.g().TerminalDrawData;
    t.touch_down(d.screenx + d.screenw / 2, d.screeny + d.screenh - 30);
    t.step();
    EXPECT_EQ(t.find<holo_Contact>(), nullptr);
    EXPECT_EQ(t.notes(), nullptr);
    EXPECT_EQ(t.title(), nullptr);
    EXPECT_EQ(t.g().Gamestate, MainMenu) << "play starts in Arrived next frame";
    EXPECT_FALSE(t.world().exists(t.g().Hero)) << "the hero comes with the start of play, next frame";
    t.touch_up();
    t.step();
    EXPECT_EQ(t.g().Gamestate, Arrived);
    EXPECT_TRUE(t.world().exists(t.g().Hero));
    EXPECT_EQ(t.count("o_wait"), 1u);
}

}  // namespace
}  // namespace zv::test
