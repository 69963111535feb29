#pragma once
// A new game in play: the hero at the centre, Arrived, Milestone 0 and the tutorial
// controller just made, as the opening scene leaves it.
#include <gtest/gtest.h>

#include <string>

#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"
#include "tutorial/dialog.hpp"
#include "tutorial/sys_tutorial.hpp"

namespace zv::test {

struct InPlay : TestGame {
    explicit InPlay(int milestone = 0) {
        step(4);  // boot, controller, backdrop, main menu
        g().Milestone = milestone;
        g().Gamestate = Arrived;
        scr_Play(game());
        step();
        EXPECT_EQ(g().Gamestate, Arrived);
    }
    void tap(double x, double y) {
        touch_down(x, y);
        step();
        touch_up();
        step();
    }
    // A steer on the play field, away from every box and button.
    void steer() { tap(g().ScreenW / 2, g().ScreenH * 0.7); }
    o_Dialog_speaker* box() { return find<o_Dialog_speaker>(); }
    const DrawCall* text_drawn(const std::string& s) {
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Text && c.text == s) return &c;
        return nullptr;
    }
};

}  // namespace zv::test
