#pragma once
// A booted headless game in a mining run, with helpers to reach the asteroid's
// blocks and to bring a fresh asteroid down onto the miner under a chosen column.
#include <gtest/gtest.h>

#include "core/gamestate.hpp"
#include "harness/test_game.hpp"
#include "mining/o_asteroid.hpp"
#include "mining/o_hero_miner.hpp"
#include "mining/sys_mining.hpp"

namespace zv::test {

struct MiningRun : TestGame {
    explicit MiningRun(bool dev = false) : TestGame(TestGameOptions{.dev = dev}) {
        step(4);  // past the start-up
        g().Gamestate = Idle;
        scr_Gamestate(game(), zv::MiningRun);
        step();  // the first asteroid is built in the first frame
    }

    sys_Mining& run() { return *world().first_instance<sys_Mining>(); }
    o_Hero_Miner& miner() { return *world().first_instance<o_Hero_Miner>(); }
    o_asteroid& asteroid() { return *world().first_instance<o_asteroid>(); }
    double B() { return g().asteroid_block_size; }

    o_asteroid_part* block(int gx, int gy) { return find_asteroid_block(world(), gx, gy, asteroid()); }
    int blocks_left() { return static_cast<int>(world().count<o_asteroid_part>()); }
    bool standing(int gx, int gy) { return block(gx, gy) != nullptr; }

    // Every block plain, so breaking them adds neither gems nor power-ups.
    void all_plain() {
        world().each<o_asteroid_part>([](o_asteroid_part& p) { p.Type_ = PlainBlock; });
    }

    // Puts the miner a few pixels under the bottom block of column gx and lets the
    // asteroid fall onto it; returns once the miner has bound (or after max frames).
    void bring_down_onto(int gx, int max_frames = 200) {
        o_Hero_Miner& m = miner();
        const o_asteroid_part* bottom = block(gx, asteroid().height - 1);
        ASSERT_NE(bottom, nullptr);
        m.x = bottom->x;
        m.set_top(world().bbox(*bottom)->bottom + 6);
        for (int i = 0; i < max_frames && m.state == Flying; ++i) step();
        ASSERT_NE(miner().state, Flying) << "the asteroid never bound the miner";
    }

    // Steps until the miner is in that state (or max frames).
    bool step_until_state(int state, int max_frames = 600) {
        for (int i = 0; i < max_frames; ++i) {
            if (miner().state == state) return true;
            step();
        }
        return miner().state == state;
    }
};

}  // namespace zv::test
