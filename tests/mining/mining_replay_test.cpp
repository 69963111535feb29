// The recorded mining replays, played through the in-memory harness: the scripted
// finger must finish the run and reach Reward with iron and gems counted (the state
// hash the replay test compares does not cover the run's iron), and the power-ups it
// fires must really be spent.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/touch_script.hpp"
#include "harness/replay_script.hpp"
#include "mining_fixture.hpp"

namespace zv::test {
namespace {

struct ReplayCase {
    const char* script;
    int powerups_spent;   // at least this many slots emptied by a touch while drilling
    GameState end_state;  // the state the script leaves the game in
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// script, not by the raw bytes of the struct.
void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.script;
}

class MiningReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(MiningReplay, TheScriptedFingerFinishesTheRunWithIronAndGems) {
    const ReplayCase& c = GetParam();
    const std::string dir = ZV_REPLAY_DIR;
    const std::string text = read_text(dir + "/" + c.script);
    ASSERT_FALSE(text.empty()) << c.script;
    const ScriptParse script = parse_touch_script(text);
    ASSERT_TRUE(script.error.empty()) << script.error;
    const bool dev = script_header_text(text, "flags").find("--dev") != std::string::npos;

    // The folder name contains the script's name, so the two cases do not share a save folder.
    const auto saves = replay_save_folder(dir, text, "mining-" + std::string(c.script));

    // These outlive the inner block, because the checks on them run after the game is destroyed. A
    // reward_frame of -1 means Reward was not seen.
    int reward_frame = -1, spent = 0, iron = 0, gem = 0;
    bool mined = false;
    {
        TestGame t(TestGameOptions{.seed = script_header(text, "seed", 1), .dev = dev, .save_dir = saves});
        const std::uint64_t frames = script_header(text, "frames", 600);
        const char* trace = std::getenv("ZV_MINING_TRACE");
        std::size_t next = 0;
        // Starting from empty slots, the first frame of the run only records what is held and
        // counts nothing as spent.
        std::array<int, 2> queue_last{PowerupNone, PowerupNone};
        for (std::uint64_t f = 0; f < frames; ++f) {
            EXPECT_TRUE(play_frame(t, script, next, f)) << "frame " << f << ": a kind the harness cannot play";
            t.step();
            const auto* run = t.find<sys_Mining>();
            // Once true it stays true, even after the run object is gone.
            mined = mined || run;
            if (run) {
                for (std::size_t i = 0; i < 2; ++i) {
                    // Counts a slot going from filled to empty between two frames: {Breaker,
                    // PowerupNone} followed by two empty slots adds one. A slot that changes from
                    // one power-up to another adds nothing.
                    if (queue_last[i] != PowerupNone && run->powerup_queue[i] == PowerupNone) ++spent;
                    queue_last[i] = run->powerup_queue[i];
                }
                // Copied only while the run exists, so the checks see its last totals whatever
                // later frames do to the globals.
                iron = t.g().Iron;
                gem = t.g().Gem;
            }
            // Keeps the first Reward frame only, and ignores a Reward state that comes before any
            // run.
            if (reward_frame < 0 && mined && t.g().Gamestate == Reward) reward_frame = static_cast<int>(f);
            // With the variable set, every tenth frame is printed, or every frame if its value
            // starts with 'a'. In the output, -1 stands for no miner and -9 for no run.
            if (trace && (f % 10 == 0 || trace[0] == 'a')) {
                const auto* m = t.find<o_Hero_Miner>();
                std::cout << f << " state " << t.g().Gamestate << " miner " << (m ? m->state : -1) << " at "
                          << (m ? m->x : 0) << "," << (m ? m->y - t.world().view_y : 0) << " left "
                          << (run ? run->asteroid_spawn_number : -9) << " blocks " << t.count("o_asteroid_part")
                          << " iron " << t.g().Iron << " gem " << t.g().Gem << " q "
                          << (run ? run->powerup_queue[0] : -9) << (run ? run->powerup_queue[1] : -9) << "\n";
            }
        }
        EXPECT_EQ(t.g().Gamestate, c.end_state);
        EXPECT_EQ(t.count("o_Hero_Miner"), 0U);
    }
    // Done after the inner block, when the game that uses this folder is gone.
    std::filesystem::remove_all(saves);
    EXPECT_TRUE(mined) << "the run never started";
    EXPECT_GE(reward_frame, 0) << "the run never reached Reward";
    EXPECT_GT(iron, 0);
    EXPECT_GT(gem, 0);
    EXPECT_GE(spent, c.powerups_spent);
}

// The bounty script ends in Idle but must still pass through Reward, which reward_frame checks
// apart from the end state.
INSTANTIATE_TEST_SUITE_P(Scripts, MiningReplay,
                         ::testing::Values(ReplayCase{"mining_run.txt", 1, Reward},
                                           ReplayCase{"mining_bounty.txt", 2, Idle}),
                         [](const auto& row) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut: mining_run.txt becomes mining_run.
                             std::string name = row.param.script;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace zv::test
