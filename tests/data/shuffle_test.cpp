#include "data/shuffle.hpp"

#include <gtest/gtest.h>

#include <map>

namespace zv {
namespace {

// All six orders of three elements come up equally often. The classic mistake of
// swapping with any position gives 4/27 and 5/27 instead of 1/6, about 11% off.
TEST(Shuffle, EveryOrderIsEquallyLikely) {
    constexpr int kRuns = 60000;
    std::map<std::vector<int>, int> seen;
    Random rng(99);
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> v = {0, 1, 2};
        scr_shuffle(v, rng);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    const double expected = kRuns / 6.0;
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, expected, expected * 0.05);
}

TEST(Shuffle, ShortListsAreLeftAlone) {
    Random rng(1);
    std::vector<int> empty, one = {42};
    scr_shuffle(empty, rng);
    scr_shuffle(one, rng);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(Shuffle, SameSeedSameOrder) {
    Random a(5), b(5);
    std::vector<int> x = {1, 2, 3, 4, 5, 6, 7, 8}, y = x;
    scr_shuffle(x, a);
    scr_shuffle(y, b);
    EXPECT_EQ(x, y);
}

}  // namespace
}  // namespace zv
