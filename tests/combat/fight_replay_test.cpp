// The command-line test fights played in the harness: the same touch scripts the
// replays record, with the fight's income followed frame by frame, which a state
// dump at the end cannot show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "app/touch_script.hpp"
#include "combat/enemy_0_carrier.hpp"
#include "combat/pickups.hpp"
#include "combat/sys_combat.hpp"
#include "core/gamestate.hpp"
#include "harness/replay_script.hpp"
#include "harness/test_game.hpp"

namespace zv::test {
namespace {

struct Played {
    std::optional<GameState> state;
    int coin_before = 0, scrap_before = 0;  // when the fight began
    int coin = 0, scrap = 0;
    int fight_coins = 0;  // Coin gained while the state was Combat
    bool coin_ship_shot = false, boss_beaten = false, hull_full_at_win = false;
    int scrap_items = 0;
    std::uint64_t won_at = 0, reward_at = 0;
};

Played play(const std::string& file) {
    const std::string text = read_text(file);
    const ScriptParse parsed = parse_touch_script(text);
    // A plain EXPECT, since the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(parsed.error.empty()) << file << ": " << parsed.error;
    const std::uint64_t frames = script_header(text, "frames");
    TestGame t(TestGameOptions{.seed = script_header(text, "seed"), .display_w = 1080, .display_h = 1920, .dev = true});
    // Bound once for the whole run, so a script must not lead to a retry, which builds a new game
    // with globals of its own.
    Globals& G = t.g();
    Played p;
    // Collects ids over all frames, because items vanish when collected. An item that lives for
    // many frames still counts once.
    std::set<std::uint64_t> items;
    std::size_t next = 0;
    bool in_fight = false, ship_last = false;
    int coin_last = 0;
    for (std::uint64_t f = 0; f < frames; ++f) {
        if (!play_frame(t, parsed, next, f)) ADD_FAILURE() << "a fight script uses touches and keys only";
        t.step();
        // Until the fight begins the comparison value just follows the balance, so the developer
        // start's coins are not taken for income.
        if (!in_fight) coin_last = G.Coin;
        if (G.Gamestate == Combat && !in_fight) {
            in_fight = true;
            p.coin_before = G.Coin;
            p.scrap_before = G.Scrap;
            coin_last = G.Coin;
        }
        // The coin ship pays in the update that destroys it, so a rise of Coin must come
        // in the frame the ship goes, and be its 500.
        const bool ship_now = t.world().exists<oCoinShip>();
        // ship_last is from the frame before and ship_now from this one, so the pair is true only
        // in the frame the ship goes. Both last values must be updated after this check, or the
        // change could not be seen.
        if (in_fight && G.Gamestate == Combat && G.Coin != coin_last) {
            EXPECT_TRUE(ship_last && !ship_now) << "coins rose in frame " << f << " without the coin ship going";
            EXPECT_EQ(G.Coin - coin_last, 500) << "frame " << f;
            p.coin_ship_shot = true;
            p.fight_coins += G.Coin - coin_last;
        }
        ship_last = ship_now;
        coin_last = G.Coin;
        for (InstanceId id : t.world().all<o_item_scrap>()) items.insert(id.value);
        if (const auto* d = t.world().first_instance<sys_Combat>(); d && d->Accomplished_ && !p.won_at) {
            p.won_at = f;
            // Taken in the frame of the win itself, since the hull may be different by the time
            // the script ends.
            p.hull_full_at_win = G.HULL == G.HULLMAX;
        }
        if (G.Gamestate == Reward && !p.reward_at) p.reward_at = f;
        // With ZV_TRACE set in the environment a progress line is printed every 250 frames; the
        // boss's hit points show as -1 while there is none.
        if (std::getenv("ZV_TRACE") && f % 250 == 0)
            std::cout << f << " state " << G.Gamestate << " hull " << G.HULL << " wave " << G.enemy_wave << " scrap "
                      << G.Scrap << " hero " << G.HeroX << "," << G.HeroY << " boss hp "
                      << (t.world().first_instance<o_enemy_0_4>() ? t.world().first_instance<o_enemy_0_4>()->Hp_ : -1)
                      << "\n";
    }
    p.state = G.Gamestate;
    p.coin = G.Coin;
    p.scrap = G.Scrap;
    p.boss_beaten = G.Boss == 0;
    p.scrap_items = static_cast<int>(items.size());
    EXPECT_FALSE(t.world().exists<o_item_scrap>()) << "every scrap item has reached the hero by the last frame";
    return p;
}

TEST(FightReplays, TheTestFightsAreWonWithTheDeveloperEquipmentAndPayAsTheyShould) {
    struct Case {
        const char* script;
        // Whether winning must leave G.Boss at 0. A script without a boss expects the opposite, so
        // the flag is compared both ways.
        bool boss;
        int min_items;  // the boss alone leaves 15 crates
    };
    for (const Case c : {Case{"fight_threat0.txt", false, 1}}) {
        SCOPED_TRACE(c.script);
        const Played p = play(std::string(ZV_REPLAY_DIR) + "/" + c.script);
        std::cout << c.script << ": won at frame " << p.won_at << ", Reward at " << p.reward_at << ", coin "
                  << p.fight_coins << ", scrap " << p.scrap - p.scrap_before << " from " << p.scrap_items << " items\n";
        ASSERT_EQ(p.state, Reward) << "the fight is won and ends in Reward";
        // Both are frame numbers of the same run, so the difference is exact: a win at frame 3000
        // must show Reward at 3060.
        EXPECT_EQ(p.reward_at, p.won_at + 60) << "Reward comes 60 frames after the win";
        EXPECT_TRUE(p.hull_full_at_win);
        EXPECT_EQ(p.boss_beaten, c.boss);
        EXPECT_EQ(p.coin_before, 20000) << "the developer start pays 20000 of each";
        EXPECT_TRUE(p.coin_ship_shot) << "the lasers shoot the coin ship down on its way across";
        EXPECT_EQ(p.fight_coins, 500) << "one coin ship a fight, and only it pays coins in the fight";
        ASSERT_GE(p.scrap_items, c.min_items);
        // Each scrap item is worth 11 to 14, so 20 items must bring between 220 and 280. The
        // bounds hold only if every item was collected, which play() checks at the end.
        EXPECT_GE(p.scrap - p.scrap_before, 11 * p.scrap_items);
        EXPECT_LE(p.scrap - p.scrap_before, 14 * p.scrap_items);
    }
}

}  // namespace
}  // namespace zv::test
