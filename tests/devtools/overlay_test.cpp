// What the developer object draws: the information overlay in the GUI and a box
// of values over every enemy in the world, only while Debug is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "combat/enemy_0_gunship.hpp"
#include "combat/pickups.hpp"
#include "combat/sys_combat.hpp"
#include "devtools/dev_game.hpp"

namespace zv::test {
namespace {

std::vector<DrawCall> of_kind(const RecordingRenderer& r, DrawCall::Kind k) {
    std::vector<DrawCall> out;
    std::copy_if(r.calls.begin(), r.calls.end(), std::back_inserter(out),
                 [&](const DrawCall& c) { return c.kind == k; });
    return out;
}

std::optional<DrawCall> text_starting(const RecordingRenderer& r, const std::string& head) {
    for (const DrawCall& c : of_kind(r, DrawCall::Kind::Text))
        if (c.text.rfind(head, 0) == 0) return c;
    return std::nullopt;
}

TEST(DevtoolsOverlay, ShowsStateAndMilestoneOnlyWhileDebugIsOn) {
    DevGame t;
    t.step();
    EXPECT_FALSE(text_starting(t.renderer(), "Gamestate : "));
    t.press(Key::F12);
    const auto text = text_starting(t.renderer(), "Gamestate : ");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Gamestate : 10\r\nMilestone : 0\r\n");
    EXPECT_EQ(text->x, 20);
    EXPECT_EQ(text->y, 20);
    EXPECT_EQ(text->color, (Color{0, 128, 0}));
    EXPECT_FLOAT_EQ(text->alpha, 0.85f);
    EXPECT_EQ(text->font, t.world().font("fnt_debug"));

    // The black panel behind it, and an outline per region and per formation slot.
    const auto rects = of_kind(t.renderer(), DrawCall::Kind::Rectangle);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const DrawCall& c) {
        return c.x == 0 && c.y == 0 && c.x2 == 250 && c.y2 == 400 && c.color == c_black && c.alpha == 0.65f;
    }));
    const auto outlines = std::count_if(rects.begin(), rects.end(),
                                        [](const DrawCall& c) { return c.alpha == 0.65f && c.color == c_white; });
    EXPECT_GE(outlines, 3 + kFormationColumns * kFormationRows);
}

TEST(DevtoolsOverlay, InCombatTheDirectorsFightIsListed) {
    DevGame t;
    t.debug_and_play();
    t.press(Key::D3);  // a 10-wave test fight of the current faction at threat 3
    ASSERT_EQ(t.g().Gamestate, Combat);
    ASSERT_EQ(t.world().count<sys_Combat>(), 1u);
    const auto text = text_starting(t.renderer(), "Gamestate : ");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Gamestate : 3\r\nMilestone : 1000\r\nFaction : 0\r\nThreat : 3\r\nWaves : 10\r\n");
}

TEST(DevtoolsOverlay, WithoutADirectorCombatShowsOnlyTheFirstLines) {
    DevGame t;
    t.debug_and_play();
    t.press(Key::D1);
    t.world().destroy_all<sys_Combat>();  // gone without a next state: the fight is still on
    t.step();
    ASSERT_EQ(t.g().Gamestate, Combat);
    const auto text = text_starting(t.renderer(), "Gamestate : ");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Gamestate : 3\r\nMilestone : 1000\r\n");
}

TEST(DevtoolsEnemyBoxes, EveryEnemyGetsABoxWithItsValuesAndTarget) {
    DevGame t;
    t.debug_and_play();
    // Parked where they are (no director moves them), with values set after creation.
    const InstanceId gunship = t.world().create<o_enemy_0_2>(100, 200);
    const InstanceId coin = t.world().create<oCoinShip>(300, 250);
    auto* gs = t.world().find<o_enemy_0_2>(gunship);
    gs->Hp_ = 12;
    gs->State_ = 2;
    gs->Maxspeed_ = 8;
    gs->Speed_ = 3.5;
    gs->gotoX_ = 400;
    gs->gotoY_ = 500;
    auto* cs = t.world().find<oCoinShip>(coin);
    cs->Hp_ = 1;
    cs->gotoX_ = 50;
    cs->gotoY_ = 60;
    cs->phase = 2;
    t.step();  // state 2 is no state of the gunship's: it neither moves nor changes its values
    const auto boxes = [&] {
        std::vector<DrawCall> out;
        for (const DrawCall& c : of_kind(t.renderer(), DrawCall::Kind::Rectangle))
            if (c.color == c_black && std::abs(c.x2 - c.x - 250) < 0.01f && std::abs(c.y2 - c.y - 250) < 0.01f)
                out.push_back(c);
        return out;
    }();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].x, 100);
    EXPECT_EQ(boxes[0].y, 200);
    EXPECT_FLOAT_EQ(boxes[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(boxes[1].alpha, 0.85f);

    const auto first = text_starting(t.renderer(), "Hp_ : 12");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "Hp_ : 12\r\nState_ : 2\r\nMaxspeed_ : 8\r\nSpeed_ : 3.50\r\n");
    EXPECT_EQ(first->x, 120);
    EXPECT_EQ(first->y, 220);
    EXPECT_EQ(first->color, (Color{0, 128, 0}));
    const auto coin_text = text_starting(t.renderer(), "Hp_ : 1\r");
    ASSERT_TRUE(coin_text);
    EXPECT_EQ(coin_text->text, "Hp_ : 1\r\nState_ : 1\r\nMaxspeed_ : 5\r\nSpeed_ : 0\r\nPhase : 2\r\n");

    const auto circles = of_kind(t.renderer(), DrawCall::Kind::Circle);
    const auto at = [&](float x, float y) {
        return std::count_if(circles.begin(), circles.end(), [&](const DrawCall& c) {
            return c.x == x && c.y == y && c.x2 == 20 && c.count == 0 && c.color == (Color{0, 128, 0});
        });
    };
    EXPECT_EQ(at(400, 500), 1);
    EXPECT_EQ(at(50, 60), 1);

    t.press(Key::F12);  // Debug off: no boxes
    t.step();
    EXPECT_FALSE(text_starting(t.renderer(), "Hp_ : "));
}

}  // namespace
}  // namespace zv::test
