// The recorded mining replay, played through the in-memory harness: the scripted
// finger must finish the run and reach Reward with iron and gems counted (the state
// hash the replay test compares does not cover the run's iron).
#include <cstdlib>
#include <iostream>

#include "app/touch_script.hpp"
#include "harness/replay_script.hpp"
#include "mining_fixture.hpp"

namespace zv::test {
namespace {

TEST(MiningReplay, TheScriptedFingerFinishesTheRunWithIronAndGems) {
    const std::string text = read_text(ZV_REPLAY_DIR "/mining_run.txt");
    ASSERT_FALSE(text.empty());
    const ScriptParse script = parse_touch_script(text);
    ASSERT_TRUE(script.error.empty()) << script.error;
    TestGame t(TestGameOptions{.seed = script_header(text, "seed", 1), .dev = true});
    const std::uint64_t frames = script_header(text, "frames", 600);
    const bool trace = std::getenv("ZV_MINING_TRACE") != nullptr;
    std::size_t next = 0;
    int reward_frame = -1;
    for (std::uint64_t f = 0; f < frames; ++f) {
        for (; next < script.events.size() && script.events[next].frame == f; ++next) {
            play_event(t, script.events[next]);
        }
        t.step();
        if (reward_frame < 0 && t.g().Gamestate == Reward) reward_frame = static_cast<int>(f);
        if (trace && (f % 10 == 0 || std::getenv("ZV_MINING_TRACE")[0] == 'a')) {
            const auto* m = t.find<o_Hero_Miner>();
            const auto* run = t.find<sys_Mining>();
            std::cout << f << " state " << t.g().Gamestate << " miner " << (m ? m->state : -1) << " at "
                      << (m ? m->x : 0) << "," << (m ? m->y - t.world().view_y : 0) << " left "
                      << (run ? run->asteroid_spawn_number : -9) << " blocks " << t.count("o_asteroid_part") << " iron "
                      << t.g().Iron << " gem " << t.g().Gem << " q " << (run ? run->powerup_queue[0] : -9)
                      << (run ? run->powerup_queue[1] : -9) << "\n";
        }
    }
    EXPECT_GE(reward_frame, 0) << "the run never reached Reward";
    EXPECT_EQ(t.g().Gamestate, Reward);
    EXPECT_GT(t.g().Iron, 0);
    EXPECT_GT(t.g().Gem, 0);
    EXPECT_EQ(t.count("o_Hero_Miner"), 0U);
}

}  // namespace
}  // namespace zv::test
