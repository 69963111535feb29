#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "combat/enemy_1_carrier.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat/pickups.hpp"
#include "combat_fixture.hpp"
#include "data/formations.hpp"

namespace zv::test {
namespace {

// Plays a fight of n waves, killing each wave as it arrives; returns the wave (1-based)
// the coin ship came with, 0 when none did.
int coin_ship_wave(Fight& f, int waves) {
    f.start(waves);
    int came_with = 0, ships = 0;
    // The frame limit, 40 per wave, keeps a fight that stalls from hanging the test.
    for (int frame = 0; frame < 40 * waves && f.director() && !f.director()->Accomplished_; ++frame) {
        // Counted before the step, so a ship still around from an earlier fight is not taken for a
        // new one.
        const auto before = f.world().count<oCoinShip>();
        f.step();
        if (f.world().count<oCoinShip>() > before) {
            ++ships;
            // With a wave on screen the ship belongs to enemy_wave. With the list empty it came
            // ahead of its wave, so it is counted for the next number.
            came_with = f.g().enemy_wave + (f.g().LIST_enemy_wave.empty() ? 1 : 0);
        }
        f.kill_wave();
    }
    EXPECT_LE(ships, 1);
    return came_with;
}

TEST(CombatDirector, CoinShipComesOncePerFightWithTheRightWave) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        Fight f(seed);
        // A fight of one wave has no earlier wave to choose, so here the ship does come with the
        // last one.
        for (int fight = 0; fight < 30; ++fight) EXPECT_EQ(coin_ship_wave(f, 1), 1);
        std::map<int, int> with;
        const int fights = 150;
        for (int fight = 0; fight < fights; ++fight) ++with[coin_ship_wave(f, 4)];
        EXPECT_EQ(with[0] + with[4], 0) << "the coin ship always comes, and never with the last wave";
        // 1 in 10 for wave 1, 9 in 100 for wave 2, the rest with wave 3.
        EXPECT_GE(with[1], 4);
        // Wave 1 should have the ship in about 15 of the 150 fights, and wave 3 in about 121,
        // since 0.9 x 0.9 = 0.81. The bounds are wide enough for chance but would catch a wrong
        // order of odds.
        EXPECT_LE(with[1], 30);
        EXPECT_GE(with[3], 100);
    }
}

TEST(CombatDirector, WavesFollowTheShuffledListAndReshuffleWhenItIsUsedUp) {
    Fight f(7);
    // Twelve waves over seven formations force a second pass through the list.
    f.start(12);  // threat 0 has 7 formations
    sys_Combat* d = f.director();
    ASSERT_NE(d, nullptr);
    FormationList sorted_t0 = formation_list(0);
    auto by_text = [](const Formation& a, const Formation& b) { return a.rear + a.front < b.rear + b.front; };
    // Sorting both sides by their text makes the later comparison ignore the order, which the
    // shuffle changes.
    std::sort(sorted_t0.begin(), sorted_t0.end(), by_text);
    const FormationList first_order = d->LIST_Formations_;
    bool reshuffled = false;
    for (int wave = 1; wave <= 12; ++wave) {
        while (static_cast<int>(f.g().enemy_wave) < wave) f.step();
        d = f.director();
        ASSERT_NE(d, nullptr);
        // A copy, because sorting the director's own list would change the order of the waves
        // still to come.
        FormationList now = d->LIST_Formations_;
        std::sort(now.begin(), now.end(), by_text);
        EXPECT_EQ(now, sorted_t0) << "the director's copy always holds the whole list";
        // Formation_count_ has already moved past the formation in use, so the current one is at
        // count - 1. On wave 8 the count is back at 1 and the index is 0.
        const Formation& used = d->LIST_Formations_[d->Formation_count_ - 1];
        const auto units = formation_units(used);
        ASSERT_EQ(f.g().LIST_enemy_wave.size(), units.size()) << "wave " << wave;
        if (wave == 8) {
            EXPECT_EQ(d->Formation_count_, 1u) << "the eighth wave takes the first formation of a new order";
            reshuffled = d->LIST_Formations_ != first_order;
        }
        for (InstanceId id : f.g().LIST_enemy_wave) {
            auto* e = f.get<o_enemyPar>(id);
            ASSERT_NE(e, nullptr);
            EXPECT_GE(e->ystart, -900);
            EXPECT_LE(e->ystart, -600);
            EXPECT_GE(e->xstart, 0);
            EXPECT_LT(e->xstart, f.g().ScreenW);
            // The slot target replaced the type's own default, inside one of the formation's cells.
            bool in_a_cell = false;
            // An enemy may match any cell of its formation, as the test does not assume that the
            // wave list and the units share an order.
            for (const FormationUnit& u : units) {
                const Region cell = f.g().GRID_formation_regions.get(u.column, u.row, Region{});
                in_a_cell = in_a_cell || cell.contains(e->gotoX_, e->gotoY_);
            }
            EXPECT_TRUE(in_a_cell) << e->gotoX_ << "," << e->gotoY_;
        }
        f.kill_wave();
    }
    EXPECT_TRUE(reshuffled);  // 1 in 5040 to fail by chance with this seed; it does not
}

TEST(CombatDirector, WinningCashesCratesRefillsTheHullAndEndsInRewardSixtyFramesLater) {
    Fight f;
    f.start(1);
    f.step(2);
    ASSERT_FALSE(f.g().LIST_enemy_wave.empty());
    const InstanceId crate = f.world().create<o_crate>(100, -500);  // far from the hero, still flying out
    // Set below the maximum so that the refill at victory can be seen.
    f.g().HULL = 40;
    f.kill_wave();
    // Two steps: the enemies go in their own update, and the director may see the empty wave only
    // on its next.
    f.step(2);
    ASSERT_TRUE(f.director()->Accomplished_);
    EXPECT_EQ(f.g().HULL, f.g().HULLMAX);
    EXPECT_FALSE(f.world().exists(crate));
    EXPECT_GE(f.world().count<o_item_scrap>(), 1u);
    // Read after the victory, so the one step added below must come from the end of the fight, not
    // from winning it.
    const double milestone = f.g().Milestone;
    // Brackets the delay: after 58 more frames the director is still there, and two frames later
    // it has gone and the reward screen exists.
    f.step(58);
    EXPECT_NE(f.director(), nullptr);
    f.step(2);
    EXPECT_EQ(f.director(), nullptr);
    EXPECT_EQ(RewardScreen::created, 1);
    EXPECT_EQ(f.g().Milestone, milestone + 1);
}

TEST(CombatDirector, BossBountyReplacesTheLastWaveAndPaysTheBountyWhenTheBossDies) {
    Fight f;
    f.start(1, /*boss=*/1);
    int frame = 0;
    while (!f.director()->BossMob_ && frame++ < 20) f.step();
    sys_Combat* d = f.director();
    ASSERT_TRUE(d->BossMob_);
    EXPECT_EQ(f.g().enemy_wave, 1);
    EXPECT_TRUE(f.g().LIST_enemy_wave.empty()) << "the last wave vanished and the boss is not in the list";
    // The coin ship counts as an enemy too, so it is allowed for. Anything beyond it and the boss
    // would be a leftover from the replaced wave.
    EXPECT_EQ(f.world().count<o_enemyPar>(), 1u + f.world().count<oCoinShip>());
    EXPECT_EQ(f.world().count<o_crate>(), 0u) << "removed enemies leave nothing";
    auto* boss = f.get<o_enemyPar>(d->BossMob_);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type().name, std::string_view("o_enemy_0_4"));
    const Region rear_left = f.g().GRID_formation_regions.get(0, 0, Region{});
    EXPECT_TRUE(rear_left.contains(boss->gotoX_, boss->gotoY_));
    // The wave list is empty all this time, yet the fight must not be won while the boss lives.
    f.step(30);
    EXPECT_FALSE(d->Accomplished_);
    f.g().HULL = 50;
    boss->Hp_ = 0;
    f.step(2);  // the boss goes in its own update, the director sees it on its next
    EXPECT_EQ(f.g().Boss, 0);
    EXPECT_TRUE(d->Accomplished_);
    EXPECT_EQ(f.g().HULL, f.g().HULLMAX);
    // Crates and scrap are added together because victory cashes crates into scrap, possibly
    // before this line counts them.
    EXPECT_GE(f.world().count<o_crate>() + f.world().count<o_item_scrap>(), 15u) << "a major explosion's crates";
}

TEST(CombatDirector, AFightAfterTheBossIsBeatenIsWhole) {
    Fight f;
    f.g().Boss = 0;
    f.start(3);
    ASSERT_NE(f.director(), nullptr);
    for (int frame = 0; frame < 200 && !f.director()->Accomplished_; ++frame) {
        f.step();
        f.kill_wave();
    }
    EXPECT_EQ(f.g().enemy_wave, 3) << "every wave is fought";
    EXPECT_EQ(RewardScreen::created, 0) << "the bounty is not paid before the fight is won";
    f.step(62);
    EXPECT_EQ(RewardScreen::created, 1);
    EXPECT_EQ(f.g().Boss, 0) << "the guardian stays beaten";
}

TEST(CombatDirector, TheWavesLeftBarIsFullThroughTheFirstWaveAndLosesAWaveAtEachNext) {
    Fight f;
    f.start(4);
    // The green fill of the upper bar, as drawn in the last frame (600 pixels is full).
    const auto fill = [&f]() -> double {
        for (const DrawCall& c : f.renderer().calls)
            if (c.kind == DrawCall::Kind::Rectangle && c.color == Color{0, 255, 0} && c.target == kNoAsset)
                return c.y2 - c.y;
        return 0;
    };
    for (int wave = 1; wave <= 4; ++wave) {
        for (int frame = 0; frame < 20 && f.g().enemy_wave < wave; ++frame) f.step();
        ASSERT_EQ(f.g().enemy_wave, wave);
        f.step();
        EXPECT_NEAR(fill(), 600.0 * (4 - wave + 1) / 4, 0.5) << "during wave " << wave;
        f.kill_wave();
    }
}

TEST(CombatDirector, BoundaryKeepsItsEdgesAndNeverRemovesEnemyShotsAboveTheScreen) {
    Fight f;
    f.start(3);
    const double W = f.g().ScreenW, H = f.g().ScreenH;
    struct Case {
        bool hero_side;
        double x, y;
        bool survives;
    };
    // The margin is 100 on each side and inclusive: W + 100 stays and W + 100.5 goes. Enemy shots
    // are exempt at y 0 and above, even far out to the side, so W + 5000 stays at y 0 while W +
    // 100.5 goes at y 1.
    const Case cases[] = {
        {true, W + 100, 500, true},   {true, W + 100.5, 500, false}, {true, -100, -100, true},
        {true, 500, -100.5, false},   {true, 500, H + 100, true},    {false, 500, -5000, true},
        {false, W + 5000, 0, true},   {false, W + 100.5, 1, false},  {false, 500, H + 101, false},
        {false, -100, H + 100, true},
    };
    // Runs parallel to cases: the same index gives a shot and its expected fate.
    std::vector<InstanceId> ids;
    for (const Case& c : cases) {
        if (c.hero_side)
            ids.push_back(f.world().create<o_bullet>(c.x, c.y));
        else
            ids.push_back(f.world().create<o_ebullet>(c.x, c.y));
    }
    f.step();
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(f.world().exists(ids[i]), cases[i].survives)
            << (cases[i].hero_side ? "hero" : "enemy") << " shot at " << cases[i].x << "," << cases[i].y;
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// The faction-1 gateway has no list of its own: its waves come from the hardest list
// with the carrier held back for the last wave fought, then the boss.
TEST(CombatDirector, CryoGatewayBuildsToOneCarrierAsTheLastWaveThenTheBoss) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        Fight f(seed);
        // Built by hand because Fight::start sets no faction.
        Bounty b;
        b.faction = 1;
        b.threat = 4;
        b.waves = 12;
        b.boss = 1;
        f.g().LIST_Overworld = {b};
        f.g().Overworld_Selected = 0;
        f.g().Gamestate = Idle;
        scr_Gamestate(f.game(), Combat);
        ASSERT_TRUE(f.director()->gate_guard_.has_value());
        std::vector<int> carrier_waves;
        int frames = 0;
        while (!f.director()->BossMob_ && frames++ < 400) {
            f.step();
            if (f.g().LIST_enemy_wave.empty()) continue;
            for (InstanceId id : f.g().LIST_enemy_wave)
                if (f.world().find<o_enemy_1_3>(id)) carrier_waves.push_back(f.g().enemy_wave);
            // Loops over a copy, so destroying enemies cannot disturb the loop if the list
            // shrinks. Clearing the wave in the frame it is seen also means that a carrier is
            // recorded once.
            for (InstanceId id : std::vector<InstanceId>(f.g().LIST_enemy_wave)) f.world().destroy(id);
        }
        sys_Combat* d = f.director();
        ASSERT_TRUE(d->BossMob_) << "seed " << seed;
        // Of the 12 waves the last gives way to the boss, so wave 11 is the last one fought.
        // Comparing the whole vector also proves that no other wave brought a carrier.
        EXPECT_EQ(carrier_waves, (std::vector<int>{11})) << "seed " << seed << ": one carrier, the last wave fought";
        EXPECT_EQ(f.get<o_enemyPar>(d->BossMob_)->type().name, std::string_view("o_enemy_1_4"));
    }
}

TEST(CombatDirector, CellsWithTheirOwnListHoldNothingBack) {
    Fight f;
    f.start(12, /*boss=*/1, /*threat=*/4);  // faction 0's gateway fights its list as it stands
    EXPECT_FALSE(f.director()->gate_guard_.has_value());
    // Nothing was taken out: threat 4 fights with as many formations as formation_list(3) holds.
    EXPECT_EQ(f.director()->LIST_Formations_.size(), formation_list(3).size());
}

}  // namespace
}  // namespace zv::test
