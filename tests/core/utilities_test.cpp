/*
 * Tests the small numeric helpers: stepping toward a target, percentages, random draws, directions
 * and grids. The random tests use fixed seeds, so they give the same result on each run, and
 * compare the project's engine with the standard one draw by draw.
 */
#include "core/utilities.hpp"

#include <gtest/gtest.h>

#include <random>

#include "runtime/random.hpp"

namespace zv::test {
namespace {

TEST(Utilities, ApproachNeverPassesTheTarget) {
    struct Case {
        double v, t, s, want;
    };
    // The step is cut short when it would overshoot: 4.2 toward 4 by 0.5 lands on 4, not 3.7. Both
    // spellings of the function must agree.
    for (const Case c :
         {Case{30, 4, 0.5, 29.5}, Case{4.2, 4, 0.5, 4}, Case{0, 0, 1, 0}, Case{-3, 4, 2, -1}, Case{3.9, 4, 0.5, 4}}) {
        EXPECT_DOUBLE_EQ(scr_approach(c.v, c.t, c.s), c.want) << c.v << "->" << c.t;
        EXPECT_DOUBLE_EQ(approach(c.v, c.t, c.s), c.want) << c.v << "->" << c.t;
    }
}

TEST(Utilities, ChanceCountsZeroToOneHundredInclusive) {
    Random r(3);
    int hundred = 0, ten = 0;
    // There are 101 equally likely outcomes, so a chance of 100 still misses once in 101 and only
    // 101 is certain. 202000 is 101 * 2000, giving about 200000 and 20000 expected hits.
    constexpr int kN = 202000;
    for (int i = 0; i < kN; ++i) {
        EXPECT_FALSE(Chance(r, 0));
        if (Chance(r, 100)) ++hundred;
        if (Chance(r, 10)) ++ten;
    }
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(Chance(r, 101));
    EXPECT_NEAR(hundred / double(kN), 100.0 / 101, 0.002);
    EXPECT_NEAR(ten / double(kN), 10.0 / 101, 0.003);
}

TEST(Utilities, PercentDecimalIsLimitedToZeroOne) {
    EXPECT_DOUBLE_EQ(scr_percent_decimal(150, 100), 1);
    EXPECT_DOUBLE_EQ(scr_percent_decimal(-5, 100), 0);
    EXPECT_DOUBLE_EQ(scr_percent_decimal(25, 100), 0.25);
    EXPECT_DOUBLE_EQ(scr_percent_decimal(5, 0), 1);  // an empty whole is full, never NaN
}

TEST(Utilities, RandomRangesIncludeBothEndsAndAreStableAcrossLibraries) {
    Random a(42), b(42);
    bool lo = false, hi = false;
    for (int i = 0; i < 2000; ++i) {
        const auto v = a.irange(1, 3);
        // The ends may be given in either order and must yield the same draw.
        EXPECT_EQ(v, b.irange(3, 1));
        lo |= v == 1;
        hi |= v == 3;
        const double x = a.real(2, 5);
        // The result is unused, but b must draw as often as a or the two sequences drift apart.
        b.real(2, 5);
        EXPECT_GE(x, 2);
        EXPECT_LT(x, 5);
    }
    EXPECT_TRUE(lo && hi);
    Random c(42);
    EXPECT_EQ(c.raw(), 13930160852258120406ull);  // std::mt19937_64 is fully specified
}

TEST(Utilities, TheEngineDrawsWhatTheStandardEngineDraws) {
    // Several refills deep, for seeds at the edges, and again after a reseed midway.
    for (const std::uint64_t s : {0ull, 1ull, 42ull, 5489ull, 0xFFFFFFFFFFFFFFFFull}) {
        // The engine refills its 312 words at a time, so 1000 draws cross three refills and stop
        // partway through a block. Reseeding there must also discard the unused rest of the block.
        Mt19937_64 ours(s);
        std::mt19937_64 std_engine(s);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), std_engine()) << "seed " << s << " draw " << i;
        // For the largest seed the unsigned sum wraps round to 6, the same for both engines.
        ours.seed(s + 7), std_engine.seed(s + 7);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), std_engine()) << "reseeded " << s << " draw " << i;
    }
}

TEST(Utilities, DirectionsAreCounterClockwiseWithYDown) {
    EXPECT_DOUBLE_EQ(point_direction(0, 0, 10, 0), 0);
    // Up on the screen is negative y, yet it counts as 90 degrees; lengthdir_y must use the same
    // sign.
    EXPECT_DOUBLE_EQ(point_direction(0, 0, 0, -10), 90);
    EXPECT_DOUBLE_EQ(point_direction(0, 0, 0, 10), 270);
    EXPECT_NEAR(lengthdir_y(10, 90), -10, 1e-12);
    const auto grid = array2d(2, 3, 7);
    EXPECT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[1].size(), 3u);
    EXPECT_EQ(grid[1][2], 7);
}

}  // namespace
}  // namespace zv::test
