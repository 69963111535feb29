/*
 * Checks the formation lists, the grid that hands a faction and threat its list, the expansion of
 * a formation into enemy units, and the screen regions those units can occupy. The expected lists
 * and enemy counts are written out by hand, so the first test ties formation_list to them entry by
 * entry and later tests can compare against either. Every function is called directly, without a
 * running game, and the grids are built afresh in the tests that use them.
 */
#include "data/formations.hpp"

#include <gtest/gtest.h>

namespace zv {
namespace {

// EXPECT_DOUBLE_EQ allows a few units of rounding, which the divided and inset coordinates may
// carry. A failure is reported at these lines, so a caller that loops needs a SCOPED_TRACE to tell
// which region was wrong.
void expect_region(const Region& r, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(r.x1, x1);
    EXPECT_DOUBLE_EQ(r.y1, y1);
    EXPECT_DOUBLE_EQ(r.x2, x2);
    EXPECT_DOUBLE_EQ(r.y2, y2);
}

// The four lists as the game's design sets them out, row by row: the code's tables
// must match these, not merely themselves.
const std::vector<Formation> kExpectedLists[4] = {
    {{"0000", "xxxx"},
     {"xxxx", "0000"},
     {"0xx0", "xx0x"},
     {"0xx0", "x00x"},
     {"0xx0", "x0xx"},
     {"0xx0", "x0xx"},
     {"x00x", "0xx0"}},
    {{"0xx0", "xx0x"},
     {"0xx0", "x00x"},
     {"0x00", "x1xx"},
     {"00x0", "xx1x"},
     {"0000", "x1xx"},
     {"0000", "xx1x"},
     {"0xx0", "x11x"},
     {"x00x", "1xx1"}},
    {{"x2xx", "0xx0"},
     {"xx2x", "x00x"},
     {"x2xx", "1xx1"},
     {"xx2x", "x11x"},
     {"0xx0", "x11x"},
     {"0000", "x11x"},
     {"0xx0", "1xx1"},
     {"x00x", "0xx0"}},
    {{"x00x", "1xx1"},
     {"xx2x", "x11x"},
     {"0xx0", "x11x"},
     {"0000", "x11x"},
     {"0xx0", "1xx1"},
     {"x00x", "0xx0"},
     {"xx2x", "0xx0"},
     {"x3xx", "0xx0"}},
};
// Enemies per formation, in list order.
const std::vector<int> kExpectedEnemies[4] = {
    {4, 4, 3, 4, 3, 3, 4}, {3, 4, 4, 4, 5, 5, 4, 4}, {3, 3, 3, 3, 4, 6, 4, 4}, {4, 3, 4, 6, 4, 4, 3, 3}};

TEST(Formations, ListsHoldExactlyTheDesignedFormationsInOrder) {
    for (int tier = 0; tier < 4; ++tier) {
        SCOPED_TRACE("list T" + std::to_string(tier));
        const FormationList& list = formation_list(tier);
        const auto& expected = kExpectedLists[tier];
        // Must stop the test on a mismatch, because the loop below indexes both expected tables
        // with the list's own length.
        ASSERT_EQ(list.size(), expected.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].rear, expected[i].rear) << "formation " << i + 1;
            EXPECT_EQ(list[i].front, expected[i].front) << "formation " << i + 1;
            // Each character other than 'x' becomes one unit: "0xx0" over "xx0x" gives 2 + 1 = 3.
            EXPECT_EQ(static_cast<int>(formation_units(list[i]).size()), kExpectedEnemies[tier][i])
                << "formation " << i + 1;
        }
    }
}

// Which list each (faction, threat) cell holds: -1 for none.
TEST(Formations, EachFactionAndThreatDrawsFromItsDesignedList) {
    // Faction 0 uses list 3 for both threat 3 and threat 4, while faction 1 has no list at threat
    // 4.
    const int expected[2][5] = {{0, 1, 2, 3, 3}, {0, 1, 2, 3, -1}};
    const FormationGrid grid = set_GRID_faction_formations();
    for (int faction = 0; faction < 2; ++faction)
        for (int threat = 0; threat < 5; ++threat) {
            SCOPED_TRACE("faction " + std::to_string(faction) + " threat " + std::to_string(threat));
            const auto list = faction_formations(grid, faction, threat);
            const int tier = expected[faction][threat];
            if (tier < 0) {
                // A cell without a list gives an empty result, so the loop moves on before the
                // dereference further down.
                EXPECT_FALSE(list);
                continue;
            }
            ASSERT_TRUE(list);
            EXPECT_EQ(*list, kExpectedLists[tier]);
        }
    // Covers the rest of the 10 by 10 grid. Factions 0 and 1 start at threat 5 because their lower
    // cells were checked above; the other factions must be empty from threat 0.
    for (int faction = 0; faction < 10; ++faction)
        for (int threat = faction < 2 ? 5 : 0; threat < 10; ++threat)
            EXPECT_FALSE(faction_formations(grid, faction, threat)) << faction << ", " << threat;
}

TEST(Formations, EveryFormationIsFourByTwoWithThreeToSixEnemiesOfItsTier) {
    for (int tier = 0; tier < 4; ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        for (const Formation& f : formation_list(tier)) {
            ASSERT_EQ(f.rear.size(), 4u);
            ASSERT_EQ(f.front.size(), 4u);
            // A digit is an enemy type and may not exceed the list's number: list 1 accepts 'x',
            // '0' and '1', but a '2' fails there.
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
                    // Type 3 is allowed in one formation alone, so adding it to another means
                    // changing this rule too.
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
    // Each unit reads type, column, row, with row 0 for the rear. The '3' at index 1 of "x3xx"
    // gives {3, 1, 0}, and the zeros at both ends of "0xx0" give {0, 0, 1} and {0, 3, 1}.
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
    // The results are compared without dereferencing them, unlike in the loop above, so this looks
    // at which list is held and not at its contents.
    EXPECT_EQ(faction_formations(grid, 0, 4), faction_formations(grid, 0, 3)) << "one shared list, not a copy";
    EXPECT_EQ(faction_formations(grid, 0, 0), faction_formations(grid, 1, 0));
    EXPECT_FALSE(faction_formations(grid, 1, 4));
    EXPECT_FALSE(faction_formations(grid, 2, 0));
    // Indices outside 0 to 9 must also come back empty, so callers may ask for a cell without
    // checking the range first.
    EXPECT_FALSE(faction_formations(grid, -1, 0));
    EXPECT_FALSE(faction_formations(grid, 0, 10));
}

TEST(Formations, RegionsOnTheDesignCanvasAreSeventyByForty) {
    // The area is 1080 by 480, so each of the 4 by 2 cells is 270 by 240. An inset of 100 on each
    // side leaves 70 by 40: column 1 runs from 270 + 100 = 370 to 540 - 100 = 440.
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
    // Cells are now 320 by 300 and the inset is still 100, so the last region spans 1060 to 1180
    // and 400 to 500, which is 120 by 100.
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
