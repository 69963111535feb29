#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/holo_main_menu.hpp"
#include "menus/o_devintro.hpp"
#include "tutorial/tutorial_fixture.hpp"
#include "tutorial/tutorial_next.hpp"

namespace zv::test {
namespace {

sys_Tutorial* tutorial(InPlay& t) {
    return t.find<sys_Tutorial>();
}

TEST(TutorialStart, ANewGameRingsTheShipAndALoadedOneWaitsForTheNextAdvance) {
    InPlay fresh;
    ASSERT_NE(tutorial(fresh), nullptr);
    fresh.step();
    auto* ring = fresh.find<o_GUI_target_out>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->target_, fresh.g().Hero);
    EXPECT_EQ(fresh.g().Milestone, 0);

    // 300 frames is well past the 120-frame delay between steps, so a step queued by loading would
    // have shown itself by now.
    InPlay loaded(3);
    loaded.step(300);
    EXPECT_EQ(loaded.count("o_GUI_target_out") + loaded.count("o_GUI_target") + loaded.count("o_dialogPar"), 0u)
        << "a save at milestone 3 does not repeat its hints";
    EXPECT_EQ(loaded.g().Gamestate, Arrived);
}

// Each step as its timer finds it, the milestone already reached.
TEST(TutorialSteps, EachMilestoneGrantsPlacesAndSaysWhatToDo) {
    struct Case {
        int milestone;
        GameState state_after;
        int primary, secondary;  // Equip after the step
        std::size_t rings, markers;
        std::vector<std::string> lines;  // shown one after the other
        bool stays;                      // up until the player does what it asks
    };
    const Case cases[] = {
        {0, Arrived, -1, -1, 1, 0, {"Viz: Touch and hold below the ship to fly it there."}, true},
        {1,
         Arrived,
         0,
         -1,
         1,
         0,
         {"Viz: Hostile detected. Weapons are hot and ready to fire.",
          "Viz: They fire while your finger steers. Touch and hold to fly into the fight."},
         false},
        {2, Combat, -1, -1, 0, 0, {}, false},
        {3,
         Idle,
         -1,
         -1,
         0,
         1,
         {"Viz: Bounty Nearby! ", "Viz: Open the star map below and warp to a marked bounty."},
         false},
        {4,
         Arrived,
         -1,
         0,
         1,
         0,
         {"Viz: Release Missiles ! ", "Viz: Lift your finger to launch them, then touch again to steer."},
         false},
        {5, Arrived, -1, -1, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("milestone " + std::to_string(c.milestone));
        InPlay t(c.milestone);
        t.step();
        // What the start of play put up at milestone 0.
        t.world().destroy_all("o_GUI_target_out");
        t.world().destroy_all("o_dialogPar");
        t.g().Overworld_Selected = 3;
        tutorial(t)->set_timer(0, 1);
        t.step();
        EXPECT_EQ(t.g().Gamestate, c.state_after);
        EXPECT_EQ(t.g().Equip[0], c.primary);
        EXPECT_EQ(t.g().Equip[1], c.secondary);
        EXPECT_EQ(t.count("o_GUI_target_out"), c.rings);
        EXPECT_EQ(t.count("o_GUI_target"), c.markers);
        if (c.milestone == 2) {
            EXPECT_EQ(t.g().Overworld_Selected, 0);
        }
        if (auto* m = t.find<o_GUI_target>()) {
            EXPECT_DOUBLE_EQ(m->X_, t.g().ARY_menu_x[1]);
            EXPECT_DOUBLE_EQ(m->Y_, t.g().ScreenH - 100);
            EXPECT_EQ(m->destroystate_, Navigation);
        }
        for (const std::string& line : c.lines) {
            // Typed at 0.4 characters a frame after the speaker's name, then left up for reading.
            const int typed = static_cast<int>((line.size() - 5) * 2.5) + 4;
            t.step(typed);
            EXPECT_NE(t.text_drawn(line), nullptr) << line;
            t.step(o_dialog_Tutorial::kReadFrames - 20);
            EXPECT_NE(t.text_drawn(line), nullptr) << "still up for reading: " << line;
            t.step(20);
        }
        if (c.stays) {
            t.step(600);
            EXPECT_NE(t.text_drawn(c.lines.back()), nullptr) << "an instruction waits for the player";
        } else {
            EXPECT_EQ(t.count("o_dialogPar"), 0u) << "read, the message goes";
        }
        EXPECT_EQ(t.g().Milestone, c.milestone) << "a step never advances the counter itself";
    }
}

TEST(TutorialSteps, TakingTheShipAdvancesAndTheFightWaitsForItsMessageToBeRead) {
    struct Case {
        const char* how;
        bool tap_through;
    };
    for (const Case c : {Case{"left to read", false}, Case{"tapped through", true}}) {
        SCOPED_TRACE(c.how);
        InPlay t;
        t.step();
        ASSERT_NE(t.box(), nullptr);
        EXPECT_EQ(t.box()->dialog_text, "Touch and hold below the ship to fly it there.");
        t.steer();
        EXPECT_EQ(t.count("o_GUI_target_out"), 0u);
        EXPECT_EQ(t.count("o_dialogPar"), 0u) << "done as asked, the instruction goes";
        EXPECT_EQ(t.g().Milestone, 1);
        t.step(117);
        EXPECT_EQ(t.g().Equip[0], -1) << "not yet";
        t.step(2);
        EXPECT_EQ(t.g().Equip[0], 0) << "the laser cannon, 120 frames after the ring went";
        EXPECT_EQ(t.count("o_GUI_target_out"), 1u);
        EXPECT_EQ(t.count("o_dialog_Tutorial"), 1u);

        t.steer();
        EXPECT_EQ(t.g().Milestone, 2);
        t.step(120);
        EXPECT_EQ(t.g().Gamestate, Arrived) << "the fight waits while its message is read";
        int frames = 0, read_at = -1;
        while (t.g().Gamestate != Combat && frames < 1200) {
            if (c.tap_through && frames % 30 == 0 && t.box()) {
                const auto b = t.box()->hit_box();
                t.tap((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
                frames += 2;
            } else {
                t.step();
                ++frames;
            }
            if (!t.box() && read_at < 0) read_at = frames;
        }
        EXPECT_EQ(t.g().Gamestate, Combat);
        EXPECT_GE(read_at, 0);
        EXPECT_LE(frames - read_at, 2) << "the fight follows as soon as the message is read";
        EXPECT_EQ(t.g().Overworld_Selected, 0);
        if (c.tap_through)
            EXPECT_LT(frames, 200) << "tapping reads it sooner";
        else
            EXPECT_GT(frames, 2 * o_dialog_Tutorial::kReadFrames);
    }
}

TEST(TutorialSteps, AFingerStillDownFromTheLastStepDoesNotTakeTheNewRing) {
    InPlay t;
    t.step();
    t.touch_down(t.g().ScreenW / 2, t.g().ScreenH * 0.7);
    t.step();
    ASSERT_EQ(t.g().Milestone, 1);
    t.step(180);  // held all along, a natural three seconds
    EXPECT_EQ(t.g().Equip[0], 0);
    EXPECT_EQ(t.count("o_GUI_target_out"), 1u) << "the ring waits for a touch of its own";
    EXPECT_EQ(t.g().Milestone, 1);
    t.touch_up();
    t.step();
    t.steer();
    EXPECT_EQ(t.g().Milestone, 2);
}

TEST(TutorialSteps, TheFirstFightSaysTheGunsFireWhileTheFingerSteers) {
    for (const int milestone : {2, 4}) {
        SCOPED_TRACE("milestone " + std::to_string(milestone));
        InPlay t(milestone);
        scr_Gamestate(t.game(), Combat);
        t.step();
        EXPECT_EQ(t.text_drawn(kFireWhileSteering) != nullptr, milestone == 2) << "only in the first fight";
        t.touch_down(t.g().ScreenW / 2, t.g().ScreenH * 0.7);
        t.step(2);
        EXPECT_EQ(t.text_drawn(kFireWhileSteering), nullptr) << "not while steering";
        t.touch_up();
        t.step(2);
        EXPECT_EQ(t.text_drawn(kFireWhileSteering) != nullptr, milestone == 2) << "back when the finger lifts";
    }
}

TEST(TutorialRings, OnlyTheEarlyRingsAdvanceAndALostTargetNeverDoes) {
    {
        // The ring of milestone 4 looks like the early ones and is cleared by the same steering,
        // but must leave the counter alone.
        InPlay t(4);
        tutorial(t)->set_timer(0, 1);
        t.step();
        ASSERT_EQ(t.count("o_GUI_target_out"), 1u);
        t.steer();
        EXPECT_EQ(t.count("o_GUI_target_out"), 0u);
        EXPECT_EQ(t.g().Milestone, 4) << "the missile ring goes without a step";
    }
    {
        InPlay t;
        t.step();
        ASSERT_EQ(t.count("o_GUI_target_out"), 1u);
        // With its target gone the ring has to remove itself, and this must not count as the
        // player taking the ship.
        t.world().destroy(t.g().Hero);
        t.step();
        EXPECT_EQ(t.count("o_GUI_target_out"), 0u);
        EXPECT_EQ(t.g().Milestone, 0);
    }
}

TEST(TutorialRings, SixTrianglesTurnADegreeAFrameAroundTheShip) {
    InPlay t;
    t.step();
    auto* ring = t.find<o_GUI_target_out>();
    const double a0 = ring->angoffset_;
    t.step(10);
    EXPECT_DOUBLE_EQ(ring->angoffset_, a0 + 10);
    EXPECT_NEAR(ring->radius_, 200, 10);
    const SpriteIndex tri = t.world().sprite("s_triangle");
    std::size_t n = 0;
    // The comparison adds 1 for each matching sprite call and 0 for the rest.
    for (const DrawCall& c : t.renderer().calls) n += c.kind == DrawCall::Kind::Sprite && c.sprite == tri;
    EXPECT_EQ(n, 6u);
}

TEST(TutorialMarker, ArrowsCloseInOver51FramesAndTheMarkerGoesWithItsEndState) {
    InPlay t;
    // The marker accepts any state until Navigation, its end state, comes up.
    const InstanceId id = scr_GUI_target(t.game(), 330, 1820, o_GUI_target::kAnyState, Navigation);
    auto* m = t.world().find<o_GUI_target>(id);
    t.step();
    // The figures fit a fall of 5 a frame: 395 after the first frame, 150 after the 50th, then
    // back to 400 on the 51st.
    EXPECT_DOUBLE_EQ(m->count_, 395);
    t.step(50);
    EXPECT_DOUBLE_EQ(m->count_, 400) << "past 150 it starts again: a cycle of 51 frames";
    t.g().Gamestate = Pause;
    t.step();
    EXPECT_DOUBLE_EQ(m->count_, 400) << "not drawn while paused";
    t.g().Gamestate = Idle;
    t.step();
    ASSERT_TRUE(t.world().exists(id));
    // The marker survived Pause and Idle above, so its removal in the next frame comes from this
    // change to Navigation.
    scr_Gamestate(t.game(), Navigation);
    t.step();
    EXPECT_FALSE(t.world().exists(id));
}

TEST(TutorialSteps, AStepDueOnTheRewardScreenWaitsUntilItIsLeft) {
    InPlay t(2);
    t.g().Gamestate = Reward;
    // The counter moves at once, while the step itself is due 60 frames later.
    scr_tutorial_next(t.game(), 60);  // a fight won at milestone 2
    EXPECT_EQ(t.g().Milestone, 3);
    // The 60 frames run out long before this ends, so the step is overdue but held back. One frame
    // after leaving the reward screen it must run, which shows it was delayed and not dropped.
    t.step(200);
    EXPECT_EQ(t.count("o_GUI_target"), 0u);
    EXPECT_EQ(t.g().Gamestate, Reward);
    t.g().Gamestate = Arrived;
    t.step();
    EXPECT_EQ(t.g().Gamestate, Idle);
    EXPECT_EQ(t.count("o_GUI_target"), 1u);
}

TEST(TutorialOpening, TheContactsWarningIsTypedOutInFullOnTheTerminalBeforeItsVoiceEnds) {
    // A pause stops the typing and the voice together: paused or not, the whole text is read.
    for (const int pause_at : {-1, 120}) {
        SCOPED_TRACE("paused at frame " + std::to_string(pause_at));
        TestGame t;
        t.step(4);
        auto tap = [&t](double x, double y) {
            t.touch_down(x, y);
            t.step();
            t.touch_up();
            t.step();
        };
        const auto* title = t.find<holo_Main_menu>();
        ASSERT_NE(title, nullptr);
        tap(title->button_x(), title->button_y());
        tap(t.g().ScreenW / 2, t.g().ScreenH - o_devintro::kButtonFromBottom);
        ASSERT_NE(t.find<o_Dialog_speaker>(), nullptr);
        const SoundIndex voice = t.world().sound("snd_text");
        std::string last;
        int frames = 0;
        while (auto* box = t.find<o_Dialog_speaker>()) {
            ASSERT_LT(++frames, 60 * 60);
            last = box->dialog_output;
            EXPECT_EQ(box->type_, 1) << "the opening scene's message is on the terminal";
            EXPECT_EQ(box->dialog_speaker, "Contact");
            if (frames == pause_at) {
                t.back();
                t.step(600);  // longer than the whole message
                ASSERT_EQ(t.world().room(), rm_pause);
                t.back();
                t.step(2);
                ASSERT_EQ(t.world().room(), rm_game);
            }
            t.step();
        }
        EXPECT_EQ(last, contact_warning_text());
        EXPECT_FALSE(t.world().audio().is_playing(voice)) << "the message goes with the voice";
        t.step();  // play starts the frame after the scene ends
        EXPECT_EQ(t.g().Gamestate, Arrived);
    }
}

TEST(TutorialCounter, EveryAdvanceCountsLongAfterTheTutorial) {
    InPlay t(5);
    // No frame runs between the calls, so each one must count at once: 5 + 5 = 10. The 40 frames
    // below then outlast the 30-frame delay.
    for (int i = 0; i < 5; ++i) scr_tutorial_next(t.game(), 30);
    EXPECT_EQ(t.g().Milestone, 10);
    t.step(40);
    EXPECT_EQ(t.count("o_dialogPar") + t.count("o_GUI_target_out"), 0u);
}

}  // namespace
}  // namespace zv::test
