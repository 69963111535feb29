// The run: its start, the power-up queue and buttons, the asteroid sequence and the end.
#include <array>
#include <stdexcept>
#include <string>

#include "combat/o_hero.hpp"
#include "core/camera.hpp"
#include "mining_fixture.hpp"

namespace zv::test {
namespace {

TEST(MiningRunStart, WithoutAHeroTheMinerStartsAtTheBottomCentre) {
    MiningRun r;
    const SpriteInfo* rocket = r.world().assets().sprite_info(r.world().sprite("s_rocket"));
    ASSERT_NE(rocket, nullptr);
    // One frame of no input has not moved it sideways; it only falls with nothing under it... never: it stays.
    EXPECT_DOUBLE_EQ(r.miner().x, r.g().ScreenW / 2);
    EXPECT_DOUBLE_EQ(r.miner().y, r.g().ScreenH - 2.0 * rocket->height);
    EXPECT_FALSE(r.world().exists<sys_Camera>());
    EXPECT_TRUE(r.world().exists<obj_camera>());
    EXPECT_EQ(r.blocks_left(), 30);
    EXPECT_EQ(r.run().asteroid_spawn_number, 2);
}

TEST(MiningRunStart, TheMinerTakesTheHerosPlace) {
    TestGame t;
    t.step(4);
    t.g().Hero = t.world().create<o_Hero>(300, 1400);
    t.g().Gamestate = Idle;
    scr_Gamestate(t.game(), zv::MiningRun);
    EXPECT_FALSE(t.world().exists<o_Hero>());
    ASSERT_NE(t.find<o_Hero_Miner>(), nullptr);
    EXPECT_DOUBLE_EQ(t.find<o_Hero_Miner>()->x, 300);
    EXPECT_DOUBLE_EQ(t.find<o_Hero_Miner>()->y, 1400);
}

TEST(PowerupQueue, EarnedPowerupsFillTheFirstEmptySlotAndAreLostWhenFull) {
    MiningRun r;
    sys_Mining& m = r.run();
    ASSERT_EQ(m.powerup_queue[0], Breaker);
    ASSERT_EQ(m.powerup_queue[1], PowerupNone);

    m.powerup_queue = {PowerupNone, Explosive};
    m.add_powerup();
    EXPECT_NE(m.powerup_queue[0], PowerupNone);  // slot 0 filled
    EXPECT_EQ(m.powerup_queue[1], Explosive);

    m.powerup_queue = {Explosive, Explosive};
    for (int i = 0; i < 20; ++i) m.add_powerup();  // a breaker among these would show if one got in
    EXPECT_EQ(m.powerup_queue[0], Explosive);
    EXPECT_EQ(m.powerup_queue[1], Explosive);
}

TEST(PowerupQueue, ASlotOutOfRangeStopsWithItsNumber) {
    MiningRun r;
    try {
        r.run().use_powerup(2);
        FAIL() << "slot 2 was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "bad value for powerup slot number: 2");
    }
    EXPECT_THROW(r.run().use_powerup(-1), std::out_of_range);
    EXPECT_EQ(r.run().powerup_queue[0], Breaker);  // nothing was used up
}

// Touches the button of that slot where it is drawn on the screen.
void touch_button(MiningRun& r, int slot) {
    const auto ids = r.world().all<o_powerup_ui_button>();
    for (InstanceId id : ids) {
        auto* b = r.world().find<o_powerup_ui_button>(id);
        if (b->slot_number != slot) continue;
        r.touch_down(b->x - r.world().view_x, b->y - r.world().view_y);
        r.step();
        r.touch_up();
        r.step();
        return;
    }
    FAIL() << "no button for slot " << slot;
}

TEST(PowerupButtons, ButtonsWorkOnlyWhileDrilling) {
    MiningRun r;
    r.all_plain();
    touch_button(r, 0);  // flying: the breaker stays
    EXPECT_EQ(r.run().powerup_queue[0], Breaker);
    EXPECT_EQ(r.miner().state, Flying);

    r.bring_down_onto(2);
    ASSERT_TRUE(r.step_until_state(Drilling));
    touch_button(r, 1);  // an empty slot: nothing
    EXPECT_EQ(r.miner().state, Drilling);
    touch_button(r, 0);
    EXPECT_EQ(r.run().powerup_queue[0], PowerupNone);
    EXPECT_EQ(r.miner().state, Breaking);  // the breaker waits for a direction
}

TEST(PowerupButtons, TheButtonsStayOnTheScreenWhileTheCameraFollows) {
    MiningRun r;
    auto* b = r.world().find<o_powerup_ui_button>(r.world().first<o_powerup_ui_button>());
    const double gx = b->x - r.world().view_x, gy = b->y - r.world().view_y;
    r.bring_down_onto(1);
    r.step(60);
    ASSERT_NE(r.world().view_y, 0);  // the follow camera moved the view
    EXPECT_NEAR(b->x - r.world().view_x, gx, 1e-6);
    EXPECT_NEAR(b->y - r.world().view_y, gy, 1e-6);
}

// Each held power-up's icon is drawn after its slot's button art, at the button's
// place, so the frame's translucent fill does not dim it; an empty slot draws none.
TEST(PowerupButtons, HeldIconsAreDrawnOverTheirButtons) {
    MiningRun r;
    r.all_plain();  // power-up blocks draw the same icons
    World& w = r.world();
    const SpriteIndex slot_art = w.sprite("s_powerup_ui"), icons = w.sprite("s_powerups");
    const struct {
        std::array<int, 2> queue;
        int drawn;
    } cases[] = {{{Breaker, PowerupNone}, 1},
                 {{Explosive, Breaker}, 2},
                 {{PowerupNone, Explosive}, 1},
                 {{PowerupNone, PowerupNone}, 0}};
    for (const auto& c : cases) {
        r.run().powerup_queue = c.queue;
        r.step();
        std::array<std::ptrdiff_t, 2> button_at{-1, -1};
        std::array<const DrawCall*, 2> button{};
        int drawn = 0;
        const auto& calls = r.renderer().calls;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const DrawCall& d = calls[i];
            if (d.kind != DrawCall::Kind::Sprite) continue;
            if (d.sprite == slot_art) {
                button_at[static_cast<std::size_t>(d.frame)] = static_cast<std::ptrdiff_t>(i);
                button[static_cast<std::size_t>(d.frame)] = &d;
            }
            if (d.sprite != icons) continue;
            ++drawn;
            // The icon of the slot whose button sits where it is drawn.
            int slot = -1;
            for (int s = 0; s < 2; ++s)
                if (button[static_cast<std::size_t>(s)] && button[static_cast<std::size_t>(s)]->x == d.x &&
                    button[static_cast<std::size_t>(s)]->y == d.y)
                    slot = s;
            ASSERT_NE(slot, -1) << "an icon drawn before its button, or away from it, at " << d.x << "," << d.y;
            EXPECT_EQ(d.frame, c.queue[static_cast<std::size_t>(slot)]) << "slot " << slot;
            EXPECT_LT(button_at[static_cast<std::size_t>(slot)], static_cast<std::ptrdiff_t>(i));
            EXPECT_FLOAT_EQ(d.xscale, 2);
        }
        EXPECT_EQ(drawn, c.drawn) << "queue " << c.queue[0] << "," << c.queue[1];
        EXPECT_NE(button[0], nullptr);
        EXPECT_NE(button[1], nullptr);
    }
}

TEST(AsteroidSequence, TheNextAsteroidComesNinetyFramesAfterTheMinerIsAboveTheTop) {
    MiningRun r;
    o_Hero_Miner& m = r.miner();
    const InstanceId first_block = r.asteroid().blocks_grid[0][0];
    m.set_top(r.asteroid().y - 300);  // above the rock
    r.step(89);
    EXPECT_TRUE(r.world().exists(first_block));
    EXPECT_EQ(r.run().asteroid_spawn_number, 2);
    r.step();  // the 90th frame raises the flag, the run rebuilds the asteroid in the same frame
    EXPECT_FALSE(r.world().exists(first_block));
    EXPECT_EQ(r.blocks_left(), 30);
    EXPECT_EQ(r.run().asteroid_spawn_number, 1);
    EXPECT_DOUBLE_EQ(r.asteroid().sp_to, r.g().asteroid_boost_sp);
}

TEST(AsteroidSequence, TheCountdownRunsOutEvenIfTheMinerDropsBack) {
    MiningRun r;
    r.miner().set_top(r.asteroid().y - 300);
    r.step(10);
    r.miner().set_top(r.asteroid().y + 2000);  // far below again
    r.step(80);
    EXPECT_EQ(r.run().asteroid_spawn_number, 1);
}

TEST(RunEnd, TheClimbOutOfTheLastAsteroidEndsInRewardWithTheFlightSceneBack) {
    MiningRun r;
    r.run().asteroid_spawn_number = 0;  // this is the last one
    r.all_plain();
    r.bring_down_onto(0);
    for (int i = 0; i < 1200 && r.g().Gamestate == zv::MiningRun; ++i) r.step();
    EXPECT_EQ(r.g().Gamestate, Reward);
    EXPECT_GT(r.g().Iron, 0);
    for (const char* gone : {"o_Hero_Miner", "oDrill", "o_asteroid", "o_asteroid_part", "o_powerup_ui",
                             "o_powerup_ui_button", "obj_camera", "sys_Mining"})
        EXPECT_EQ(r.count(gone), 0U) << gone;
    EXPECT_NE(r.world().find<o_Hero>(r.g().Hero), nullptr);
    EXPECT_TRUE(r.world().exists<sys_Camera>());
    EXPECT_FALSE(r.world().audio().is_playing(r.world().sound("snd_Music_Mining")));
}

TEST(RunEnd, AClimbOutWithAsteroidsToComeDoesNotEndTheRun) {
    MiningRun r;
    r.all_plain();
    r.bring_down_onto(0);
    ASSERT_TRUE(r.step_until_state(Leaving, 1200));
    ASSERT_TRUE(r.step_until_state(Flying, 600));
    EXPECT_EQ(r.g().Gamestate, zv::MiningRun);
}

TEST(RunEnd, TheLastAsteroidLeftBehindEndsTheRunToo) {
    MiningRun r;
    r.run().asteroid_spawn_number = 0;
    r.miner().set_top(r.asteroid().y - 300);  // never bound: the rock passes by
    r.step(89);
    EXPECT_EQ(r.g().Gamestate, zv::MiningRun);
    r.step(2);
    EXPECT_EQ(r.g().Gamestate, Reward);
}

TEST(DeveloperDisplays, TheMinerSwitchesThemOnOnlyInDevRuns) {
    {
        MiningRun player;
        EXPECT_FALSE(player.g().Debug);
    }
    MiningRun dev(true);
    EXPECT_TRUE(dev.g().Debug);
    EXPECT_DOUBLE_EQ(dev.g().VAR_BAR_ROW_DELTA, 30);
}

}  // namespace
}  // namespace zv::test
