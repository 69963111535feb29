#pragma once
// A new game in play: the hero at the centre, Arrived, Milestone 0 and the tutorial
// controller just made, as the opening scene leaves it.
#include <gtest/gtest.h>

#include <algorithm>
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
        scr_Play(game(), Arrived);  // as the new-game introduction does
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
    // The text drawn as s reads, wherever its lines were broken.
    const DrawCall* text_drawn(const std::string& s) {
        const auto read = [](std::string t) {
            std::replace(t.begin(), t.end(), '\n', ' ');
            return t;
        };
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Text && read(c.text) == read(s)) return &c;
        return nullptr;
    }
};

}  // namespace zv::test
