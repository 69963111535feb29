// The miner ship: binding, drilling, steering, the power-ups and the climb out.
#include "core/camera.hpp"
#include "mining_fixture.hpp"

namespace zv::test {
namespace {

struct MinerTest : ::testing::Test {
    MiningRun r;
    void SetUp() override { r.all_plain(); }
    // Drills until the miner has left the rock (or gives up).
    void drill_out() { ASSERT_TRUE(r.step_until_state(Leaving, 1500)); }
};

TEST_F(MinerTest, AMinerThatNeverTouchesTheScreenBindsToTheLowestBlockThatReachesIt) {
    // The asteroid falls onto the miner standing at the bottom centre.
    for (int i = 0; i < 600 && r.miner().state == Flying; ++i) r.step();
    ASSERT_EQ(r.miner().state, Docking);
    const auto* bound = r.world().find<o_asteroid_part>(r.miner().binded_block);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->gridy, 4);
    EXPECT_TRUE(r.asteroid().mining_mode);
    EXPECT_EQ(r.world().first_instance<obj_camera>()->target, r.miner().id());
}

// The miner flies sideways into column 0 with its top just under a block's bottom:
// only a block with nothing below it binds.
TEST(MinerBinding, OnlyTheLowestBlockOfAColumnBinds) {
    for (int gy : {2, 3, 4}) {
        SCOPED_TRACE(gy);
        MiningRun r;
        r.asteroid().mining_mode_on();  // hold the rock still
        o_Hero_Miner& m = r.miner();
        const o_asteroid_part* b = r.block(0, gy);
        const Rect box = *r.world().bbox(*b);
        const double right_of_centre = r.world().bbox(m)->right - m.x;
        m.x = box.left - 4 - right_of_centre;
        // It falls 4 px with the rock this frame and is then pushed straight back out
        // sideways, leaving the block above and the one below it at once.
        m.set_top(box.bottom - 0.5 - 4);
        m.hsp = 8;
        m.vsp = r.g().asteroid_sp;
        r.step();
        EXPECT_EQ(m.state, gy == 4 ? Docking : Flying);
    }
}

TEST_F(MinerTest, DrillingAnInnerColumnBreaksThirteenBlocks) {
    r.bring_down_onto(2);
    drill_out();
    EXPECT_EQ(r.blocks_left(), 30 - 13);
    for (int gy = 0; gy < 5; ++gy) EXPECT_FALSE(r.standing(2, gy)) << gy;
    EXPECT_TRUE(r.standing(1, 0));
    EXPECT_TRUE(r.standing(3, 0));
    for (int gy = 1; gy < 5; ++gy) EXPECT_FALSE(r.standing(1, gy) || r.standing(3, gy)) << gy;
}

TEST_F(MinerTest, DrillingAnOuterColumnBreaksNine) {
    r.bring_down_onto(5);
    drill_out();
    EXPECT_EQ(r.blocks_left(), 30 - 9);
}

TEST_F(MinerTest, ABlockBreaksAfterTwentyDrillingFrames) {
    r.bring_down_onto(2);
    ASSERT_TRUE(r.step_until_state(Drilling));
    const InstanceId first = r.miner().mined_block;
    r.step(19);
    EXPECT_TRUE(r.world().exists(first));
    r.step();
    EXPECT_FALSE(r.world().exists(first));
    EXPECT_EQ(r.miner().state, Docking);
}

TEST_F(MinerTest, HoldingBesideTheMinerDrillsTheNeighbourWithoutRestartingTheCount) {
    r.bring_down_onto(2);
    ASSERT_TRUE(r.step_until_state(Drilling));
    const InstanceId left = r.asteroid().blocks_grid[1][4];
    r.step(10);
    r.touch_down(r.miner().x - r.world().view_x - 200, 1500);
    r.step(3);
    EXPECT_EQ(r.miner().mined_block, left);
    r.touch_up();
    r.step(6);  // 19 drilling frames so far
    EXPECT_TRUE(r.world().exists(left));
    r.step();
    EXPECT_FALSE(r.world().exists(left));
    EXPECT_TRUE(r.standing(2, 4));  // the bound block was not drilled
}

TEST_F(MinerTest, TheClimbOutGoesToTheLastBlocksTopThenThreeHundredHigher) {
    r.bring_down_onto(2);
    const double top_of_column = r.world().bbox(*r.block(2, 0))->top;
    drill_out();
    ASSERT_TRUE(r.step_until_state(Flying, 600) || r.miner().finish_mining_phase == 1);
    // Phase 0 placed it on the last block's top, phase 1 ended 300 above.
    EXPECT_NEAR(r.miner().top(), top_of_column - 300, 10);
    EXPECT_FALSE(r.asteroid().mining_mode);
    EXPECT_DOUBLE_EQ(r.asteroid().sp_to, r.g().asteroid_boost_sp);
}

TEST_F(MinerTest, TheExplosiveClearsItsMaskInsideTheGridAndReleasesTheAsteroid) {
    r.bring_down_onto(0);
    ASSERT_TRUE(r.step_until_state(Drilling));
    r.miner().controll_use_powerup(Explosive);
    r.step();
    // Centred on (0, 4): columns 0..2, rows 2..4 without the corner (2, 2); corners out of the grid.
    EXPECT_EQ(r.blocks_left(), 30 - 8);
    EXPECT_TRUE(r.standing(2, 2));
    EXPECT_FALSE(r.standing(1, 2));
    EXPECT_EQ(r.miner().state, Flying);
    EXPECT_FALSE(r.asteroid().mining_mode);
}

TEST_F(MinerTest, TheBreakerFromABottomRowBlockIsSpentWithoutEffect) {
    r.bring_down_onto(2);
    ASSERT_TRUE(r.step_until_state(Drilling));
    const InstanceId drilled = r.miner().mined_block;
    r.miner().controll_use_powerup(Breaker);
    r.step(5);
    EXPECT_EQ(r.miner().state, Breaking);  // waits for a direction
    r.miner().move_h = 1;
    r.step();
    EXPECT_EQ(r.miner().state, Drilling);
    EXPECT_EQ(r.miner().mined_block, drilled);
    EXPECT_EQ(r.blocks_left(), 30);
}

// Drills column gx up to row 3 and fires the breaker toward side from there.
void breaker_from_row_three(MiningRun& r, int gx, int side) {
    r.bring_down_onto(gx);
    ASSERT_TRUE(r.step_until_state(Drilling));
    r.step(25);  // the bottom block is gone, docking under (gx, 3)
    ASSERT_TRUE(r.step_until_state(Drilling));
    ASSERT_EQ(r.world().find<o_asteroid_part>(r.miner().mined_block)->gridy, 3);
    r.miner().controll_use_powerup(Breaker);
    r.step();
    r.miner().move_h = side;
    for (int i = 0; i < 60 && r.miner().state == Breaking; ++i) r.step();
}

TEST_F(MinerTest, TheBreakerCarvesThreeColumnsLevelWithTheShip) {
    breaker_from_row_three(r, 1, 1);
    // The ship sits in row 4 under (1, 3): columns 2, 3 and 4 lose that row, column 5 keeps it.
    for (int gx = 2; gx <= 4; ++gx) {
        EXPECT_FALSE(r.standing(gx, 4)) << gx;
        EXPECT_TRUE(r.standing(gx, 3)) << gx;
    }
    EXPECT_TRUE(r.standing(5, 4));
    EXPECT_EQ(r.miner().state, Drilling);
    EXPECT_EQ(r.world().find<o_asteroid_part>(r.miner().mined_block), r.block(4, 3));
    EXPECT_GT(r.miner().x, r.block(3, 3)->x);  // it rode along sideways
}

TEST_F(MinerTest, TheBreakerStopsAtTheAsteroidsEdgeWithOneColumnLeft) {
    breaker_from_row_three(r, 4, 1);
    EXPECT_FALSE(r.standing(5, 4));
    EXPECT_EQ(r.miner().state, Drilling);
    EXPECT_EQ(r.world().find<o_asteroid_part>(r.miner().mined_block), r.block(5, 3));
    EXPECT_EQ(r.blocks_left(), 30 - 1 - 1);  // the first drilled block and one carved
}

}  // namespace
}  // namespace zv::test
