// The asteroid: its block grid, the corner autotiling of its rock and its motion.
#include <algorithm>
#include <map>

#include "mining/autotiling.hpp"
#include "mining_fixture.hpp"

namespace zv::test {
namespace {

TEST(Autotiling, TheCornerRuleReadsTheFourCornerCells) {
    TestGame t;
    Grid<int> grid(3, 3, 0);
    grid.set(1, 1, 1);  // one rock cell
    Autotiling a(t.world(), 0, 0, 0, kNoAsset, 10, 2, 2, grid);
    // Tile (i, j) has cell (1, 1) on a different corner: bottom-right, bottom-left, top-right, top-left.
    EXPECT_EQ(a.compute_tile_index(0, 0), 8);
    EXPECT_EQ(a.compute_tile_index(1, 0), 4);
    EXPECT_EQ(a.compute_tile_index(0, 1), 2);
    EXPECT_EQ(a.compute_tile_index(1, 1), 1);
    Grid<int> subset(3, 3, 0);
    subset.set(1, 1, 2);
    Autotiling s(t.world(), 0, 0, 0, kNoAsset, 10, 2, 2, grid, subset);
    EXPECT_EQ(s.compute_tile_index(1, 1), 1 + 32);  // the third group of 16
}

TEST(AsteroidTiles, AnIntactAsteroidIsFullInsideWithPartialTilesOnItsRim) {
    MiningRun r;
    const TileMap* tm = r.asteroid().autotiler->tilemap();
    ASSERT_NE(tm, nullptr);
    ASSERT_EQ(tm->columns(), 8);
    ASSERT_EQ(tm->rows(), 7);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(tm->get(i, j), 15) << i << "," << j;
    EXPECT_EQ(tm->get(0, 0), 8);  // its bottom-right corner is block (0, 0)
    EXPECT_EQ(tm->get(6, 0), 4);  // bottom-left is block (5, 0)
    EXPECT_EQ(tm->get(0, 5), 2);  // top-right is block (0, 4)
    EXPECT_EQ(tm->get(6, 5), 1);
    EXPECT_EQ(tm->get(7, 3), 0);  // the last column and row stay empty
    EXPECT_EQ(tm->get(3, 6), 0);
    EXPECT_EQ(tm->get(3, 0), 12);  // the top edge
    EXPECT_EQ(tm->get(0, 3), 10);  // the left edge
    // The layer sits one block up and left of block (0, 0).
    EXPECT_DOUBLE_EQ(tm->x, r.asteroid().x - r.B());
    EXPECT_DOUBLE_EQ(tm->y, r.asteroid().y - r.B());
}

TEST(AsteroidTiles, BreakingABlockRedrawsOnlyTheThreeByThreeTilesAroundIt) {
    MiningRun r;
    r.all_plain();
    TileMap* tm = r.asteroid().autotiler->tilemap();
    ASSERT_NE(tm, nullptr);
    tm->set(3, 0, 99);  // outside the region: must stay as it is
    tm->set(2, 2, 99);  // inside: redrawn
    r.block(0, 0)->break_block();
    EXPECT_EQ(tm->get(0, 0), 0);
    EXPECT_EQ(tm->get(1, 1), 15 - 1);  // its top-left corner is gone
    EXPECT_EQ(tm->get(1, 0), 8);
    EXPECT_EQ(tm->get(2, 2), 15);
    EXPECT_EQ(tm->get(3, 0), 99);
}

TEST(AsteroidBlocks, LookupsOutsideTheGridOrOfBrokenBlocksFindNoBlock) {
    MiningRun r;
    r.all_plain();
    const o_asteroid& a = r.asteroid();
    EXPECT_FALSE(get_asteroid_block(-1, 0, a));
    EXPECT_FALSE(get_asteroid_block(6, 0, a));
    EXPECT_FALSE(get_asteroid_block(0, 5, a));
    const InstanceId b = get_asteroid_block(2, 3, a);
    ASSERT_TRUE(b);
    r.block(2, 3)->break_block();
    EXPECT_EQ(get_asteroid_block(2, 3, a), b);  // the dead reference stays in the grid
    EXPECT_EQ(r.block(2, 3), nullptr);
    try_destroy_asteroid_block(r.world(), 2, 3, a);  // nothing to break: nothing paid
    try_destroy_asteroid_block(r.world(), 9, 9, a);
    EXPECT_EQ(r.blocks_left(), 29);
}

TEST(AsteroidBlocks, BlocksDoNotFallWhenEverythingBelowThemIsBroken) {
    MiningRun r;
    r.all_plain();
    for (auto [gx, gy] : {std::pair{1, 3}, {2, 3}, {3, 3}}) r.block(gx, gy)->break_block();
    r.step(5);
    ASSERT_NE(r.block(2, 2), nullptr);
    EXPECT_DOUBLE_EQ(r.block(2, 2)->y - r.block(2, 0)->y, 2 * r.B());
}

TEST(AsteroidBlocks, BreakingPaysIronAndTheBlocksOwnReward) {
    MiningRun r;
    r.all_plain();
    r.run().powerup_queue = {PowerupNone, Explosive};
    r.block(0, 0)->Type_ = GemBlock;
    r.block(1, 0)->Type_ = PowerupBlock;
    r.g().Iron = 0;
    r.g().Gem = 0;
    r.block(0, 0)->break_block();
    EXPECT_GE(r.g().Iron, 10);
    EXPECT_LE(r.g().Iron, 40);
    EXPECT_EQ(r.g().Gem, 1);
    r.block(1, 0)->break_block();
    EXPECT_NE(r.run().powerup_queue[0], PowerupNone);
    EXPECT_LE(r.g().Iron, 80);
}

TEST(AsteroidBlocks, FiveInSevenArePlainOneAPowerUpOneAGem) {
    MiningRun r;
    std::map<int, int> kinds;
    int blocks = 0;
    for (int rock = 0; rock < 60; ++rock) {
        r.asteroid().transform_to_new_asteroid();
        r.world().each<o_asteroid_part>([&](o_asteroid_part& b) {
            ++kinds[b.Type_];
            ++blocks;
        });
    }
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_NEAR(static_cast<double>(kinds[PlainBlock]) / blocks, 5.0 / 7, 0.03);
    EXPECT_NEAR(static_cast<double>(kinds[PowerupBlock]) / blocks, 1.0 / 7, 0.02);
    EXPECT_NEAR(static_cast<double>(kinds[GemBlock]) / blocks, 1.0 / 7, 0.02);
}

TEST(AsteroidMotion, ReleasedItSpeedsUpToSixteenAndStandsStillWhileMined) {
    MiningRun r;
    o_asteroid& a = r.asteroid();
    a.mining_mode_off();  // released: from its base speed toward its boost
    r.step(40);
    const double y0 = a.y;
    r.step();
    EXPECT_DOUBLE_EQ(a.y - y0, 16) << "the boost, in pixels a frame";
    a.mining_mode_on();
    const double y = a.y;
    r.step(10);
    EXPECT_DOUBLE_EQ(a.y, y);
    a.mining_mode_off();
    EXPECT_DOUBLE_EQ(a.sp, 4);
    r.step();
    EXPECT_DOUBLE_EQ(a.y, y + 4.5);
}

TEST(AsteroidMotion, ARebuildComesInAboveTheViewCentredOnIt) {
    MiningRun r;
    o_asteroid& a = r.asteroid();
    a.transform_to_new_asteroid();
    EXPECT_DOUBLE_EQ(a.y, r.world().view_y - 6 * r.B());
    // The middle of the rock (block centres half a block inside its edges) is the view's middle.
    EXPECT_DOUBLE_EQ(a.x - r.B() / 2 + 3 * r.B(), r.world().view_x + r.world().view_w / 2);
    EXPECT_EQ(r.blocks_left(), 30);
}

TEST(ExplosiveMask, IsTheFiveByFiveSquareWithoutItsCorners) {
    const auto mask = make_explosive_powerup_coords();
    EXPECT_EQ(mask.size(), 21U);
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const bool corner = std::abs(dx) == 2 && std::abs(dy) == 2;
            const bool in = std::any_of(mask.begin(), mask.end(),
                                        [&](const grid_offset& o) { return o.gridx == dx && o.gridy == dy; });
            EXPECT_EQ(in, !corner) << dx << "," << dy;
        }
    }
}

}  // namespace
}  // namespace zv::test
