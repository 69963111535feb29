// A faction-0 bounty fought to its end: the finger sweeps the ship left and right
// under a stand-in gun until the director ends the fight in Reward.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "app/dump_state.hpp"
#include "combat/pickups.hpp"
#include "combat/shots.hpp"
#include "combat/sys_combat.hpp"
#include "core/gamestate.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"

namespace zv::test {
namespace {

// Fires a fan of hero bullets up from the ship every few frames; the real weapons
// are not what this fight is about, only that the enemies can be shot down.
class StandInGun final : public GameObject {
    ZV_OBJECT(test_stand_in_gun, GameObject)
public:
    void create() override { persistent = true; }
    void step() override {
        if (g().Gamestate != Combat || ++frames_ % 3 != 0) return;
        for (const double heading : {80.0, 85.0, 90.0, 95.0, 100.0})
            scr_make_bullet(game(), kHeroSide, g().HeroX, g().HeroY - 60, world().sprite("s_bullet_1_1"), 40, heading,
                            40);
    }

private:
    int frames_ = 0;
};

struct FightResult {
    std::optional<GameState> state;
    int waves = 0;
    bool hull_refilled_at_win = false;
    bool coin_ship_shot = false;
    bool boss_beaten = false;
    int fight_coins = 0;  // Coin gained while the fight was on
    int scrap = 0;        // Scrap gained, once every item has reached the hero
    int scrap_items = 0;
    std::string hash;
};

FightResult fight(std::uint64_t seed, int threat, int waves, int boss) {
    TestGame t(TestGameOptions{.seed = seed});
    t.step(4);
    scr_Play(t.game());
    t.step(3);
    Globals& G = t.g();
    G.Milestone = 1000;  // past the tutorial
    Bounty b;
    b.faction = 0;
    b.threat = threat;
    b.waves = waves;
    b.coin = 100;
    b.boss = boss;
    G.LIST_Overworld = {b};
    G.Overworld_Selected = 0;
    t.world().registry().add<StandInGun>();
    t.world().create<StandInGun>(0, 0);
    const int coin0 = G.Coin, scrap0 = G.Scrap;
    scr_Gamestate(t.game(), Combat);

    FightResult r;
    const double lo = G.lXstop + 150, hi = G.rXstop - 150, fy = G.ScreenH * 0.75;
    t.touch_down(G.ScreenW / 2, fy);
    std::set<std::uint64_t> items;
    bool won = false;
    for (int f = 0; f < 40000 && G.Gamestate == Combat; ++f) {
        // A sweep across and back every 240 frames.
        const double phase = std::fmod(f / 240.0, 1.0);
        t.touch_move(lo + (hi - lo) * (phase < 0.5 ? 2 * phase : 2 - 2 * phase), fy);
        t.step();
        if (const auto* coin = t.world().first_instance<oCoinShip>()) r.coin_ship_shot = coin->Hp_ <= 0;
        for (InstanceId id : t.world().all<o_item_scrap>()) items.insert(id.value);
        const auto* d = t.world().first_instance<sys_Combat>();
        if (d && d->Accomplished_ && !won) {
            won = true;
            r.hull_refilled_at_win = G.HULL == G.HULLMAX;
        }
        if (G.Gamestate == Combat) r.fight_coins = G.Coin - coin0;
    }
    r.state = G.Gamestate;
    r.boss_beaten = G.Boss == 0;
    r.waves = G.enemy_wave;
    t.touch_up();
    for (int f = 0; f < 600 && t.world().exists<o_item_scrap>(); ++f) {
        t.step();
        for (InstanceId id : t.world().all<o_item_scrap>()) items.insert(id.value);
    }
    EXPECT_FALSE(t.world().exists<o_item_scrap>()) << "every scrap item reaches the hero";
    r.scrap = G.Scrap - scrap0;
    r.scrap_items = static_cast<int>(items.size());
    r.hash = dump_state(t.game())["hash"].get<std::string>();
    return r;
}

TEST(Faction0Fight, ABountyFoughtToItsEndPaysCoinsAndScrapAndReplaysExactly) {
    struct Case {
        int threat, waves, boss;
    };
    for (const Case c : {Case{2, 4, 0}, Case{4, 2, 1}}) {
        SCOPED_TRACE("threat " + std::to_string(c.threat) + (c.boss ? " with the boss" : ""));
        const FightResult a = fight(7, c.threat, c.waves, c.boss);
        ASSERT_EQ(a.state, Reward) << "the fight is won and ends in Reward";
        EXPECT_EQ(a.waves, c.waves);
        EXPECT_EQ(a.boss_beaten, c.boss == 1);
        EXPECT_TRUE(a.hull_refilled_at_win);
        EXPECT_EQ(a.fight_coins, a.coin_ship_shot ? 500 : 0) << "only the coin ship pays during the fight";
        ASSERT_GE(a.scrap_items, c.boss ? 15 : 1)
            << "killed enemies drop crates (the boss alone 15 or 16), crates become scrap";
        EXPECT_GE(a.scrap, 11 * a.scrap_items);
        EXPECT_LE(a.scrap, 14 * a.scrap_items);

        const FightResult again = fight(7, c.threat, c.waves, c.boss);
        EXPECT_EQ(again.hash, a.hash) << "same seed, same fight";
        EXPECT_EQ(again.scrap, a.scrap);
    }
}

}  // namespace
}  // namespace zv::test
