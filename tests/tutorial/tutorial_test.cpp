#include <gtest/gtest.h>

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

    InPlay loaded(3);
    loaded.step(300);
    EXPECT_EQ(loaded.count("o_GUI_target_out") + loaded.count("o_GUI_target") + loaded.count("o_dialogPar"), 0u)
        << "a save at milestone 3 does not repeat its hints";
    EXPECT_EQ(loaded.g().Gamestate, Arrived);
}

// Each step as its timer finds it, the milestone already reached.
TEST(TutorialSteps, EachMilestoneGrantsPlacesAndSays) {
    struct Case {
        int milestone;
        GameState state_after;
        int primary, secondary;  // Equip after the step
        std::size_t rings, markers;
        const char* line;  // "" for no message
    };
    const Case cases[] = {
        {0, Arrived, -1, -1, 1, 0, ""},
        {1, Arrived, 0, -1, 1, 0, "Viz: Hostile detected. Weapons are hot and ready to fire."},
        {2, Combat, -1, -1, 0, 0, ""},
        {3, Idle, -1, -1, 0, 1, "Viz: Bounty Nearby! "},
        {4, Arrived, -1, 0, 1, 0, "Viz: Release Missiles ! "},
        {5, Arrived, -1, -1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        InPlay t(c.milestone);
        t.step();
        t.world().destroy_all("o_GUI_target_out");  // the milestone-0 ring of creation, if any
        t.g().Overworld_Selected = 3;
        tutorial(t)->set_timer(0, 1);
        t.step();
        EXPECT_EQ(t.g().Gamestate, c.state_after) << "milestone " << c.milestone;
        EXPECT_EQ(t.g().Equip[0], c.primary) << "milestone " << c.milestone;
        EXPECT_EQ(t.g().Equip[1], c.secondary) << "milestone " << c.milestone;
        EXPECT_EQ(t.count("o_GUI_target_out"), c.rings) << "milestone " << c.milestone;
        EXPECT_EQ(t.count("o_GUI_target"), c.markers) << "milestone " << c.milestone;
        if (c.milestone == 2) {
            EXPECT_EQ(t.g().Overworld_Selected, 0);
        }
        if (auto* m = t.find<o_GUI_target>()) {
            EXPECT_DOUBLE_EQ(m->X_, t.g().ARY_menu_x[1]);
            EXPECT_DOUBLE_EQ(m->Y_, t.g().ScreenH - 100);
            EXPECT_EQ(m->destroystate_, Navigation);
        }
        if (*c.line) {
            t.step(static_cast<int>(std::string(c.line).size() * 2.5) + 10);
            EXPECT_NE(t.text_drawn(c.line), nullptr) << "milestone " << c.milestone;
            t.step(200);
            EXPECT_EQ(t.count("o_dialogPar"), 0u) << "the message goes after 200 frames";
        } else {
            EXPECT_EQ(t.count("o_dialogPar"), 0u) << "milestone " << c.milestone;
        }
        EXPECT_EQ(t.g().Milestone, c.milestone) << "a step never advances the counter itself";
    }
}

TEST(TutorialSteps, TakingTheShipAdvancesAndTheNextStepFollows120FramesLater) {
    InPlay t;
    t.step();
    t.steer();
    EXPECT_EQ(t.count("o_GUI_target_out"), 0u);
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
    EXPECT_EQ(t.g().Gamestate, Combat);
    EXPECT_EQ(t.g().Overworld_Selected, 0);
}

TEST(TutorialSteps, AFingerStillDownTakesTheNewRingAtOnce) {
    InPlay t;
    t.step();
    t.touch_down(t.g().ScreenW / 2, t.g().ScreenH * 0.7);
    t.step();
    ASSERT_EQ(t.g().Milestone, 1);
    t.step(120);  // held all along
    EXPECT_EQ(t.g().Equip[0], 0);
    EXPECT_EQ(t.count("o_GUI_target_out"), 0u) << "shipcontrol was still true";
    EXPECT_EQ(t.g().Milestone, 2);
    t.touch_up();
    t.step(121);
    EXPECT_EQ(t.g().Gamestate, Combat);
}

TEST(TutorialRings, OnlyTheEarlyRingsAdvanceAndALostTargetNeverDoes) {
    {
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
    for (const DrawCall& c : t.renderer().calls) n += c.kind == DrawCall::Kind::Sprite && c.sprite == tri;
    EXPECT_EQ(n, 6u);
}

TEST(TutorialMarker, ArrowsCloseInOver51FramesAndTheMarkerGoesWithItsEndState) {
    InPlay t;
    const InstanceId id = scr_GUI_target(t.game(), 330, 1820, o_GUI_target::kAnyState, Navigation);
    auto* m = t.world().find<o_GUI_target>(id);
    t.step();
    EXPECT_DOUBLE_EQ(m->count_, 395);
    t.step(50);
    EXPECT_DOUBLE_EQ(m->count_, 400) << "past 150 it starts again: a cycle of 51 frames";
    t.g().Gamestate = Pause;
    t.step();
    EXPECT_DOUBLE_EQ(m->count_, 400) << "not drawn while paused";
    t.g().Gamestate = Idle;
    t.step();
    ASSERT_TRUE(t.world().exists(id));
    scr_Gamestate(t.game(), Navigation);
    t.step();
    EXPECT_FALSE(t.world().exists(id));
}

TEST(TutorialSteps, AStepDueOnTheRewardScreenWaitsUntilItIsLeft) {
    InPlay t(2);
    t.g().Gamestate = Reward;
    scr_tutorial_next(t.game(), 60);  // a fight won at milestone 2
    EXPECT_EQ(t.g().Milestone, 3);
    t.step(200);
    EXPECT_EQ(t.count("o_GUI_target"), 0u);
    EXPECT_EQ(t.g().Gamestate, Reward);
    t.g().Gamestate = Arrived;
    t.step();
    EXPECT_EQ(t.g().Gamestate, Idle);
    EXPECT_EQ(t.count("o_GUI_target"), 1u);
}

TEST(TutorialOpening, TheContactsWarningIsTypedOutInFullOnTheTerminalBeforeItsVoiceEnds) {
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
        t.step();
    }
    EXPECT_EQ(last, contact_warning_text());
    EXPECT_FALSE(t.world().audio().is_playing(voice)) << "the message goes with the voice";
    t.step();  // play starts the frame after the scene ends
    EXPECT_EQ(t.g().Gamestate, Arrived);
}

TEST(TutorialCounter, EveryAdvanceCountsLongAfterTheTutorial) {
    InPlay t(5);
    for (int i = 0; i < 5; ++i) scr_tutorial_next(t.game(), 30);
    EXPECT_EQ(t.g().Milestone, 10);
    t.step(40);
    EXPECT_EQ(t.count("o_dialogPar") + t.count("o_GUI_target_out"), 0u);
}

}  // namespace
}  // namespace zv::test
