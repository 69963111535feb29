// Whole mining runs under a random finger, one seed after another until the soak's
// frames are used up: every block breaks at most once (each break throws its four chips
// of debris and pays its iron once), and every run ends on the reward screen.
// A run given up in the pause menu starts the game afresh and does not count as ended.
// ZV_SOAK_FRAMES sets the frames per seed.
#include <gtest/gtest.h>

#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "harness/random_finger.hpp"
#include "mining/o_asteroid.hpp"
#include "mining/sys_mining.hpp"
#include "soak_watch.hpp"

namespace zv::test {
namespace {

// What one frame broke, seen from outside: blocks gone from the grid, chips thrown.
class BreakCounter {
public:
    // Blocks that were standing last frame and are gone now. A rebuilt rock gives its
    // cells new blocks; those start afresh.
    int blocks_gone(World& w) {
        int gone = 0;
        const auto* a = w.first_instance<o_asteroid>();
        if (!a) return 0;
        for (int x = 0; x < static_cast<int>(a->blocks_grid.size()); ++x)
            for (int y = 0; y < static_cast<int>(a->blocks_grid[static_cast<std::size_t>(x)].size()); ++y) {
                const InstanceId id = a->blocks_grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                const bool standing = w.find(id) != nullptr;
                auto [it, fresh] = standing_.try_emplace(id, standing);
                if (!fresh && it->second && !standing) ++gone;
                it->second = standing;
            }
        return gone;
    }
    int chips_thrown(World& w) {
        int n = 0;
        for (InstanceId id : w.all<o_rock_debris>()) n += seen_chips_.insert(id).second;
        return n;
    }

private:
    std::unordered_map<InstanceId, bool> standing_;
    std::unordered_set<InstanceId> seen_chips_;
};

class MiningSoak : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MiningSoak, EveryBlockBreaksOnceAndEveryRunEnds) {
    const std::uint64_t seed = GetParam();
    const int frames = soak_frames(4000);
    // A run is three rocks of twenty seconds' drilling at most, with the flights between.
    const int run_limit = 20000;
    int f = 0, runs = 0, abandons = 0, broken = 0;
    while (f < frames) {
        const std::uint64_t run_seed = seed * 1000 + static_cast<std::uint64_t>(runs);
        TestGame t(TestGameOptions{.seed = run_seed, .display_w = 1080, .display_h = 1920});
        t.step(4);
        t.g().Gamestate = Idle;
        scr_Gamestate(t.game(), zv::MiningRun);
        ASSERT_EQ(t.g().Gamestate, zv::MiningRun);
        SoakWatch watch(run_seed, run_limit);
        watch.start(t);
        RandomFinger finger(run_seed * 31 + 5);
        BreakCounter counter;
        int iron = t.g().Iron, gem = t.g().Gem, run_frames = 0;
        NewGameWatch new_game(t);
        bool abandoned = false;
        while (t.g().Gamestate != Reward && !abandoned) {
            ASSERT_LT(run_frames, run_limit) << "run seed " << run_seed << ": the mining run never ended";
            const int gap = finger.next(t);
            for (int i = 0; i < gap && t.g().Gamestate != Reward; ++i, ++f, ++run_frames) {
                t.step();
                // The pause menu's buttons give the run up by starting the game afresh.
                if ((abandoned = new_game.after_frame(t))) break;
                ASSERT_TRUE(t.g().Gamestate == zv::MiningRun || t.g().Gamestate == Pause || t.g().Gamestate == Reward)
                    << "run seed " << run_seed << " left for state " << t.g().Gamestate;
                const int gone = counter.blocks_gone(t.world());
                const int chips = counter.chips_thrown(t.world());
                const int got_iron = t.g().Iron - iron, got_gem = t.g().Gem - gem;
                iron = t.g().Iron;
                gem = t.g().Gem;
                broken += gone;
                const auto where = [&] {
                    return "run seed " + std::to_string(run_seed) + ", frame " + std::to_string(run_frames);
                };
                ASSERT_EQ(chips, 4 * gone) << where() << ": chips of a break without a block gone, or the reverse";
                ASSERT_GE(got_iron, 10 * gone) << where();
                ASSERT_LE(got_iron, 40 * gone) << where() << ": iron paid for more breaks than blocks gone";
                ASSERT_LE(got_gem, gone) << where();
                ASSERT_TRUE(watch.after_frame(t, run_frames));
            }
        }
        abandons += abandoned;
        ++runs;
    }
    std::cout << "mining soak seed " << seed << ": " << f << " frames, " << runs << " runs (" << abandons
              << " given up in the pause menu), " << broken << " blocks broken\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MiningSoak, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace zv::test
