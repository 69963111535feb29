/*
 * Checks how dialog lines are stored, typed out, advanced by taps, closed and drawn. A test source
 * collects lines, scr_start_dialog puts up a box for it, and stepping the game then loads the line
 * into the box and types it out over the following frames. Tests read progress from the box's
 * dialog_output and from the text the renderer recorded. Closing a dialog takes the box and the
 * waiting sources with it, so pointers to them must not be used afterwards.
 */
#include <gtest/gtest.h>

#include "combat/families.hpp"
#include "tutorial/tutorial_fixture.hpp"

namespace zv::test {
namespace {

// A source of its own, so a test decides the lines.
class TestSource final : public o_dialogPar {
    ZV_OBJECT(TestSource, o_dialogPar)
};

class Target final : public o_enemyPar {
    ZV_OBJECT(Target, o_enemyPar)
};

struct Dialogs : InPlay {
    Dialogs() : InPlay(1) {  // past the opening scene: portrait style
        world().registry().add<TestSource>();
        world().registry().add<Target>();
    }
    // Each call makes a new source; keep the returned reference to go on adding lines to the same
    // one.
    TestSource& source() {
        const InstanceId id = world().create<TestSource>(0, 0);
        return *world().find<TestSource>(id);
    }
    // A dialog of the given lines, started at line 0.
    void start(std::initializer_list<DialogLine> lines) {
        TestSource& s = source();
        for (const DialogLine& l : lines) scr_add_dialog(s, l.speaker, l.text, l.color, l.continue_, l.avatar);
        scr_start_dialog(s, 0);
    }
    // Needs a box on screen, since box() is dereferenced, and runs two frames: one with the touch
    // down and one after its release.
    void tap_box() {
        const auto b = box()->hit_box();
        tap((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    }
};

TEST(DialogLines, AddStoresAtTheNextIndexWithDefaults) {
    Dialogs t;
    TestSource& s = t.source();
    EXPECT_EQ(scr_add_dialog(s), 0);
    EXPECT_EQ(scr_add_dialog(s, "Viz", "two", c_white, 1, 3), 1);
    EXPECT_EQ(s.dialog_line, 2);
    ASSERT_EQ(s.dialog.size(), 2u);
    EXPECT_EQ(s.dialog[0].speaker, "player");
    EXPECT_EQ(s.dialog[0].text, "");
    EXPECT_EQ(s.dialog[0].continue_, 0);
    EXPECT_EQ(s.dialog[0].avatar, 0);
    EXPECT_EQ(s.dialog[1].speaker, "Viz");
    EXPECT_EQ(s.dialog[1].continue_, 1);
    EXPECT_EQ(s.dialog[1].avatar, 3);
}

TEST(DialogTyping, TenCharactersShowFromTheFourthFrameAndAreCompleteAfter26) {
    Dialogs t;
    t.start({{"Viz", "0123456789"}});
    ASSERT_NE(t.box(), nullptr);
    t.step();  // the load frame: fields in, nothing typed
    o_Dialog_speaker* b = t.box();
    EXPECT_FALSE(b->fetch);
    EXPECT_EQ(b->dialog_output, "");
    EXPECT_NE(t.text_drawn("Viz: "), nullptr) << "drawn with an empty message";
    t.step(3);
    EXPECT_EQ(b->dialog_output, "");
    t.step();
    EXPECT_EQ(b->dialog_output, "0") << "the fourth frame after the load";
    // Frames since the load now total 3 + 1 + 21 = 25 with nine characters out; the tenth comes on
    // frame 26.
    t.step(21);
    EXPECT_EQ(b->dialog_output, "012345678");
    t.step();
    EXPECT_EQ(b->dialog_output, "0123456789");
    EXPECT_NE(t.text_drawn("Viz: 0123456789"), nullptr);
    t.step(100);
    EXPECT_NE(t.box(), nullptr) << "a shown line stays until the dialog is closed";
}

TEST(DialogTaps, ATapWhileTypingCompletesTheLineOneOnAShownLineFollowsItsContinue) {
    struct Case {
        int continue_;
        bool box_left, source_left;
        const char* shown_after;  // the message the box has two frames after the advance
    };
    // Continue 0 closes the dialog, 1 moves on to line "B" and 2 keeps the shown line. In the last
    // case the text must still be whole: ten characters take 26 frames to type, so a restart would
    // show only part of them here.
    for (const Case c : {Case{0, false, false, ""}, Case{1, true, true, "B"}, Case{2, true, true, "first line"}}) {
        Dialogs t;
        t.start({{"Viz", "first line", c_white, c.continue_}, {"Viz", "B", c_white, 0}});
        t.step(3);
        ASSERT_LT(t.box()->dialog_output.size(), 10u);
        t.tap_box();
        ASSERT_NE(t.box(), nullptr) << "the tap while typing only finishes the typing";
        EXPECT_EQ(t.box()->dialog_output, "first line");
        EXPECT_EQ(t.box()->dialog_line, 0);

        t.tap_box();
        t.step(5);
        EXPECT_EQ(t.box() != nullptr, c.box_left) << "continue " << c.continue_;
        EXPECT_EQ(t.count("TestSource") == 1, c.source_left) << "continue " << c.continue_;
        if (c.box_left) {
            EXPECT_EQ(t.box()->dialog_output, c.shown_after) << "continue " << c.continue_;
        }
    }
}

TEST(DialogTaps, ATapOffTheBoxOrOverATerminalScreenLeavesItTyping) {
    Dialogs t;
    t.start({{"Viz", "a message long enough to still be typing"}});
    t.step(2);
    t.steer();
    // A completed line would have 40 characters, so staying under 10 shows that typing went on
    // undisturbed.
    EXPECT_LT(t.box()->dialog_output.size(), 10u) << "a steer is not an advance";
    t.g().Gamestate = Navigation;  // the screen's own controls own the touch
    const auto b = t.box()->hit_box();
    t.tap((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    EXPECT_LT(t.box()->dialog_output.size(), 12u);
}

TEST(DialogQueue, OnlyOneDialogAtATimeAndTheLaterSourceGoesWithTheFamily) {
    Dialogs t;
    t.start({{"Viz", "first"}});
    // With a box already up, starting another dialog adds its source but no second box.
    t.start({{"Contact", "second"}});
    EXPECT_EQ(t.count("o_Dialog_speaker"), 1u);
    EXPECT_EQ(t.count("TestSource"), 2u);
    t.step(30);
    EXPECT_EQ(t.box()->dialog_text, "first") << "the second waits for nothing and is not shown";
    EXPECT_EQ(t.text_drawn("Contact: second"), nullptr);
    t.tap_box();  // shown in full already: continue 0 closes everything
    // The second source never had a box, but it belongs to the closed family and goes too.
    EXPECT_EQ(t.count("o_dialogPar"), 0u);

    t.start({{"Viz", "after"}});
    EXPECT_EQ(t.count("o_Dialog_speaker"), 1u) << "a new dialog once the last has gone";
}

TEST(DialogQueue, AnEnemyClosesADialogAfterOneDrawing) {
    Dialogs t;
    t.world().create<Target>(540, 300);
    t.start({{"", "notice"}});
    t.step();
    EXPECT_EQ(t.count("o_dialogPar"), 0u);
    EXPECT_NE(t.text_drawn(": "), nullptr) << "the speaker's colon stands even with no name";
    t.step();
    EXPECT_EQ(t.text_drawn(": "), nullptr);
}

TEST(DialogStyle, PortraitBoxPastTheOpeningTerminalTextAtMilestoneZero) {
    for (int milestone : {0, 1}) {
        Dialogs t;
        t.g().Milestone = milestone;
        t.start({{"Viz", "a#b"}});
        // Twelve frames are enough to load the line and type its three characters.
        t.step(12);
        const DrawCall* c = t.text_drawn("Viz: a\nb");
        ASSERT_NE(c, nullptr) << "\"#\" breaks the line";
        const double a = t.box()->avatar_size();
        if (milestone == 0) {
            EXPECT_EQ(t.box()->type_, 1);
            EXPECT_FLOAT_EQ(c->x, static_cast<float>(t.g().TerminalDrawData.screenx));
            EXPECT_FLOAT_EQ(c->y, static_cast<float>(t.g().TerminalDrawData.screeny));
        } else {
            EXPECT_EQ(t.box()->type_, 0);
            // Beside the portrait the text moves right with avatar_size(): a size of 100 would put
            // it at 170.
            EXPECT_FLOAT_EQ(c->x, static_cast<float>(30 + a + 30 + 10));
            EXPECT_FLOAT_EQ(c->y, 436.f);
        }
    }
}

}  // namespace
}  // namespace zv::test
