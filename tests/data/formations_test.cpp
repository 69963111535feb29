#include "data/formations.hpp"

#include <gtest/gtest.h>

namespace zv {
namespace {

void expect_region(const Region& r, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(r.x1, x1);
    EXPECT_DOUBLE_EQ(r.y1, y1);
    EXPECT_DOUBLE_EQ(r.x2, x2);
    EXPECT_DOUBLE_EQ(r.y2, y2);
}

TEST(Formations, EveryFormationIsFourByTwoWithThreeToSixEnemiesOfItsTier) {
    for (int tier = 0; tier < 4; ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        for (const Formation& f : formation_list(tier)) {
            ASSERT_EQ(f.rear.size(), 4u);
            ASSERT_EQ(f.front.size(), 4u);
            for (char c : f.rear + f.front) EXPECT_TRUE(c == 'x' || (c >= '0' && c - '0' <= tier)) << f.rear;
            const auto units = formation_units(f);
            EXPECT_GE(units.size(), 3u);
            EXPECT_LE(units.size(), 6u);
            int type2 = 0;
            for (const auto& u : units) {
                if (u.type == 2) {
                    ++type2;
                    EXPECT_EQ(u.row, 0) << "type 2 stands only in the rear";
                }
                if (u.type == 3) {
                    EXPECT_EQ(f, (Formation{"x3xx", "0xx0"}));
                }
            }
            EXPECT_LE(type2, 1);
        }
    }
    EXPECT_EQ(formation_list(0).size(), 7u);
    EXPECT_EQ(formation_list(1).size(), 8u);
    EXPECT_EQ(formation_list(2).size(), 8u);
    EXPECT_EQ(formation_list(3).size(), 8u);
    // The repeated T0 entry is deliberate: it is drawn twice as often.
    EXPECT_EQ(formation_list(0)[4], formation_list(0)[5]);
}

TEST(Formations, UnitsComeRearFirstLeftToRight) {
    const auto units = formation_units({"x3xx", "0xx0"});
    const std::vector<FormationUnit> expected = {{3, 1, 0}, {0, 0, 1}, {0, 3, 1}};
    EXPECT_EQ(units, expected);
    // Faction 1 names those units o_enemy_1_3 and o_enemy_1_0.
    EXPECT_EQ(get_faction_index(1, units[0].type).object, "o_enemy_1_3");
    EXPECT_EQ(get_faction_index(1, units[1].type).object, "o_enemy_1_0");
}

TEST(Formations, GridSharesTheListsPerFactionAndThreat) {
    const FormationGrid grid = set_GRID_faction_formations();
    EXPECT_EQ(grid.width(), 10);
    EXPECT_EQ(grid.height(), 10);
    for (int faction = 0; faction < 2; ++faction)
        for (int threat = 0; threat < 4; ++threat) {
            const auto list = faction_formations(grid, faction, threat);
            ASSERT_TRUE(list);
            EXPECT_EQ(*list, formation_list(threat));
        }
    EXPECT_EQ(faction_formations(grid, 0, 4), faction_formations(grid, 0, 3)) << "one shared list, not a copy";
    EXPECT_EQ(faction_formations(grid, 0, 0), faction_formations(grid, 1, 0));
    EXPECT_FALSE(faction_formations(grid, 1, 4));
    EXPECT_FALSE(faction_formations(grid, 2, 0));
    EXPECT_FALSE(faction_formations(grid, -1, 0));
    EXPECT_FALSE(faction_formations(grid, 0, 10));
}

TEST(Formations, RegionsOnTheDesignCanvasAreSeventyByForty) {
    const Grid<Region> cells = set_GRID_formation_regions(Region{0, 0, 1080, 1920.0 / 4});
    ASSERT_EQ(cells.width(), 4);
    ASSERT_EQ(cells.height(), 2);
    const double x1[] = {100, 370, 640, 910};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        expect_region(cells.get(c, 0, {}), x1[c], 100, x1[c] + 70, 140);
        expect_region(cells.get(c, 1, {}), x1[c], 340, x1[c] + 70, 380);
    }
}

TEST(Formations, RegionsWidenWithTheScreenButKeepTheInset) {
    const Grid<Region> cells = set_GRID_formation_regions(Region{0, 0, 1280, 2400.0 / 4});
    expect_region(cells.get(3, 1, {}), 3 * 320 + 100, 300 + 100, 4 * 320 - 100, 600 - 100);
}

TEST(Formations, FactionIndexNamesObjectAndSprite) {
    const FactionIndex i = get_faction_index(0, 0);
    EXPECT_EQ(i.object, "o_enemy_0_0");
    EXPECT_EQ(i.sprite, "s_enemy_0_0");
    EXPECT_EQ(get_faction_index(1, 4).sprite, "s_enemy_1_4");
}

}  // namespace
}  // namespace zv
