#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "core/campaign_globals.hpp"
#include "starmap/overworld.hpp"

namespace zv::test {

// The campaign data as the controller leaves it on the design canvas, past the tutorial.
inline CampaignGlobals campaign(int milestone = 5) {
    CampaignGlobals g;
    g.TerminalDrawData = scr_set_Terminal_draw_data(kTerminalImageW, kTerminalImageH, 1760, 1080);
    g.Milestone = milestone;
    return g;
}

inline int cell(double c) {
    return static_cast<int>(std::floor(c));
}

// Every live record sits strictly inside a free cell of its own, marked 1, and
// every cell marked 1 holds one.
inline void expect_map_consistent(const CampaignGlobals& g) {
    const Grid<int>& grid = g.GRID_Overworld;
    ASSERT_EQ(grid.width(), 6);
    ASSERT_EQ(grid.height(), 6);
    Grid<int> seen(6, 6, 0);
    for (const auto& entry : g.LIST_Overworld) {
        if (!entry) continue;
        const int x = cell(entry->x), y = cell(entry->y);
        ASSERT_TRUE(grid.in_bounds(x, y)) << entry->x << "," << entry->y;
        EXPECT_GE(entry->x - x, 0.1);
        EXPECT_LT(entry->x - x, 0.9);
        EXPECT_GE(entry->y - y, 0.1);
        EXPECT_LT(entry->y - y, 0.9);
        EXPECT_FALSE((x == 2 || x == 3) && (y == 2 || y == 3)) << "centre cell " << x << "," << y;
        EXPECT_EQ(grid.get(x, y, 0), kCellPoint);
        EXPECT_EQ(seen.get(x, y, 0), 0) << "two records share cell " << x << "," << y;
        seen.set(x, y, 1);
    }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (grid.get(x, y, 0) == kCellPoint) {
                EXPECT_EQ(seen.get(x, y, 0), 1) << x << "," << y;
            }
    EXPECT_EQ(grid.get(2, 2, 0), kCellLocked);
    EXPECT_EQ(grid.get(3, 2, 0), kCellLocked);
    EXPECT_EQ(grid.get(2, 3, 0), kCellLocked);
    EXPECT_EQ(grid.get(3, 3, 0), kCellStar);
}

}  // namespace zv::test
