#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "combat/damage.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat/obj_mine.hpp"
#include "combat/pickups.hpp"
#include "combat/shots.hpp"
#include "combat_fixture.hpp"
#include "effects/animation.hpp"

namespace zv::test {
namespace {

// A fight in progress with one wave fighter parked at (500, 500) and the hero far below.
struct Skirmish : Fight {
    Skirmish() {
        start(3);
        add_hero(540, 1700);
        step(2);
        // The wave list is filled by then, and the first id in it becomes the foe. Position and
        // goto are set together below so that it stays at (500, 500) instead of flying to its
        // slot.
        for (InstanceId id : g().LIST_enemy_wave)
            if (!enemy) enemy = id;
        auto* e = get<o_enemyPar>(enemy);
        e->x = e->gotoX_ = 500;
        e->y = e->gotoY_ = 500;
    }
    // Looks the foe up afresh and dereferences it, so neither this nor shoot may be called once
    // the foe is dead.
    o_enemyPar& foe() { return *get<o_enemyPar>(enemy); }
    InstanceId shoot(double damage) {
        return scr_make_bullet(game(), kHeroSide, foe().x, foe().y, kNoAsset, 0, 90, damage);
    }
    InstanceId enemy;
};

TEST(EnemyFamily, AHitFlashesAndDamagesUnlessTheEnemyIsInvincibleAndAlwaysUsesTheShot) {
    for (bool invincible : {false, true}) {
        Skirmish s;
        s.foe().invincible_ = invincible;
        const InstanceId shot = s.shoot(7);
        s.step();
        EXPECT_FALSE(s.world().exists(shot));
        EXPECT_EQ(s.foe().Hp_, invincible ? 30 : 23);
        EXPECT_EQ(s.foe().Flash_ > 0, !invincible);
    }
}

TEST(EnemyFamily, ExactlyZeroHitPointsCountsAsKilled) {
    Skirmish s;
    const auto wave = s.g().LIST_enemy_wave.size();
    const auto animations = s.world().count<o_play_animation>();
    // The foe has 30 hit points, so this shot leaves exactly 0. Counts are taken beforehand
    // because the scene may already hold animations of its own.
    s.shoot(30);
    s.step(2);
    EXPECT_FALSE(s.world().exists(s.enemy));
    EXPECT_EQ(s.g().LIST_enemy_wave.size(), wave - 1);
    EXPECT_GT(s.world().count<o_play_animation>(), animations) << "a killed fighter explodes";
}

TEST(EnemyFamily, LeavingTheBottomDropsNothing) {
    Skirmish s;
    s.foe().y = s.foe().gotoY_ = s.g().ScreenH + 301;
    const auto wave = s.g().LIST_enemy_wave.size();
    const auto animations = s.world().count<o_play_animation>();
    s.step();
    EXPECT_FALSE(s.world().exists(s.enemy));
    EXPECT_EQ(s.g().LIST_enemy_wave.size(), wave - 1);
    EXPECT_EQ(s.world().count<o_crate>(), 0u);
    EXPECT_EQ(s.world().count<o_play_animation>(), animations);
}

TEST(EnemyFamily, KilledGunshipsDropSixToEightCratesPlusAChanceOfOne) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Fight f(seed);
        f.add_hero(540, -5000);  // far from the crates so they stay crates
        f.start(2);
        const InstanceId gunship = f.world().create<Gunship>(500, 500);
        f.get<o_enemyPar>(gunship)->Hp_ = 0;
        f.step();
        const auto crates = f.world().count<o_crate>();
        EXPECT_GE(crates, 6u);
        EXPECT_LE(crates, 9u);
    }
}

TEST(AllyFamily, EnemyShotsHurtTheHeroOnlyInCombatAndNotThroughTheShield) {
    struct Case {
        const char* what;
        bool shield;
        bool snare;
        double hull_after;
        bool flashed;
    };
    const Case cases[] = {
        {"gun bullet", false, false, 90, true},
        {"snare orb", false, true, 100, true},
        {"under the shield", true, false, 100, false},
    };
    for (const Case& c : cases) {
        Skirmish s;
        s.g().invincible = c.shield;
        s.g().HULL = 100;
        o_allyPar& hero = *s.get<o_allyPar>(s.g().Hero);
        InstanceId shot;
        if (c.snare)
            shot = s.world().create<o_e1_0_bullet>(hero.x, hero.y);
        else
            shot = scr_make_bullet(s.game(), kEnemySide, hero.x, hero.y, kNoAsset, 0, 270, 10);
        s.step();
        EXPECT_FALSE(s.world().exists(shot)) << c.what;
        EXPECT_EQ(s.g().HULL, c.hull_after) << c.what;
        EXPECT_EQ(hero.Flash_ > 0, c.flashed) << c.what;
        EXPECT_EQ(s.g().Snare > 0, c.snare && !c.shield) << c.what;
    }
}

TEST(AllyFamily, TakeDamageNeedsAHeroTheCombatStateAndNoShield) {
    Skirmish s;
    scr_take_damage(s.game(), 0);
    EXPECT_EQ(s.g().HULL, 100);
    EXPECT_EQ(s.get<o_allyPar>(s.g().Hero)->Flash_, 1) << "0 damage still flashes";
    // Each condition is broken by itself and restored before the next, so an unchanged hull points
    // to that one guard. The hero goes last because destroying it cannot be undone.
    s.g().Gamestate = Reward;
    scr_take_damage(s.game(), 10);
    EXPECT_EQ(s.g().HULL, 100);
    s.g().Gamestate = Combat;
    s.g().invincible = true;
    scr_take_damage(s.game(), 10);
    EXPECT_EQ(s.g().HULL, 100);
    s.g().invincible = false;
    s.world().destroy(s.g().Hero);
    scr_take_damage(s.game(), 10);
    EXPECT_EQ(s.g().HULL, 100);
}

// A fixed ally for blast tests: the hero is steered, this one stays put.
class Buoy final : public o_allyPar {
    ZV_OBJECT(Buoy, o_allyPar)
};

// The blast is a hit on the hull like any other: once, however many allies it reaches,
// with the hero's flash and the red vignette, and nothing under the shield.
TEST(EnemyMine, BlastHitsTheHullOnceForAlliesUpToFiftyPixelsAfter180Frames) {
    struct Case {
        double distance;
        bool travelling;
        int buoys;
        bool shield;
        double hull_after;
    };
    for (const Case c : {Case{50, false, 1, false, 95}, Case{51, false, 1, false, 100}, Case{5000, true, 1, false, 100},
                         Case{50, false, 2, false, 95}, Case{50, false, 1, true, 100}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " px, " << c.buoys << " allies"
                                        << (c.shield ? ", shield" : ""));
        Skirmish s;
        const InstanceId mine = s.world().create<obj_mine>(300, 300);
        auto* m = s.get<obj_mine>(mine);
        m->shiftx = 300;
        m->shifty = c.travelling ? 5000 : 300;
        for (int i = 0; i < c.buoys; ++i) s.world().create<Buoy>(300 + c.distance, 300);
        s.g().HULL = 100;
        s.step(179);
        EXPECT_TRUE(s.world().exists(mine));
        EXPECT_EQ(m->armed, true);
        s.g().invincible = c.shield;
        s.step();
        EXPECT_FALSE(s.world().exists(mine)) << "blows at 180 frames, arrived or not";
        EXPECT_EQ(s.g().HULL, c.hull_after);
        const bool hit = c.hull_after < 100;
        EXPECT_EQ(s.get<o_allyPar>(s.g().Hero)->Flash_ > 0, hit) << "the hero flashes with the hit";
        if (!c.shield) {  // the shield glows in the vignette
            EXPECT_EQ(s.g().FlashRed_ > 0, hit) << "and the screen with it";
        }
    }
}

TEST(CoinShip, OneShotPaysExactly500AndAnEscapeNothing) {
    Skirmish s;
    s.g().Coin = 0;
    const InstanceId ship = s.world().create<oCoinShip>(-500, 600);
    s.step(60);
    auto* c = s.get<oCoinShip>(ship);
    ASSERT_NE(c, nullptr);
    scr_make_bullet(s.game(), kHeroSide, c->x, c->y, kNoAsset, 0, 90, 10);
    s.step(2);
    EXPECT_FALSE(s.world().exists(ship));
    EXPECT_EQ(s.g().Coin, 500);

    const InstanceId runner = s.world().create<oCoinShip>(-500, 600);
    s.step(900);
    ASSERT_TRUE(s.world().exists(runner)) << "an escaped coin ship is never removed";
    EXPECT_LT(s.get<oCoinShip>(runner)->y, 0) << "it leaves through the top";
    // Still the 500 from the first ship: leaving through the top adds nothing.
    EXPECT_EQ(s.g().Coin, 500);
}

TEST(CoinShip, EscapesInWideLoopsOfAbout144Frames) {
    Skirmish s;
    const InstanceId ship = s.world().create<oCoinShip>(-500, 600);
    auto* c = s.get<oCoinShip>(ship);
    for (int frame = 0; frame < 600 && c->phase != 2; ++frame) s.step();
    ASSERT_EQ(c->phase, 2);
    // The frames at which it turns from heading right to heading left: one per loop.
    std::vector<int> turns;
    double last_x = c->x;
    bool rightward = false;
    for (int frame = 0; frame < 600; ++frame) {
        s.step();
        const bool now = c->x > last_x;
        if (rightward && !now) turns.push_back(frame);
        rightward = now;
        last_x = c->x;
    }
    ASSERT_GE(turns.size(), 3u);
    for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_NEAR(turns[i] - turns[i - 1], 144, 6) << "loop " << i;
}

TEST(EnemyFamily, AKilledMinorEnemyDropsACrateOneTimeInThreePlusTheCommonOne) {
    // Two chances of 1 in 3: about two crates in three kills.
    Fight f(5);
    f.add_hero(540, -5000);  // far from the crates so they stay crates
    f.start(2);
    constexpr int kKills = 600;
    for (int i = 0; i < kKills; ++i) f.get<o_enemyPar>(f.world().create<Fighter>(500, 500))->Hp_ = 0;
    f.step();
    const double per_kill = static_cast<double>(f.world().count<o_crate>()) / kKills;
    EXPECT_GT(per_kill, 0.55);
    EXPECT_LT(per_kill, 0.78);
}

TEST(Pickups, CratesNearTheHeroTurnIntoScrapThatFliesHomeAndPays) {
    Skirmish s;
    s.g().Scrap = 0;
    o_allyPar& hero = *s.get<o_allyPar>(s.g().Hero);
    s.g().HeroX = hero.x, s.g().HeroY = hero.y;
    const InstanceId crate = s.world().create<o_crate>(hero.x + 150, hero.y - 100);
    s.step();
    EXPECT_FALSE(s.world().exists(crate));
    ASSERT_EQ(s.world().count<o_item_scrap>(), 1u);
    s.step(10);
    EXPECT_EQ(s.world().count<o_item_scrap>(), 0u);
    EXPECT_GE(s.g().Scrap, 11);
    EXPECT_LE(s.g().Scrap, 14);

    // Each of 11 to 14, both ends included, turns up.
    std::set<double> paid;
    for (int i = 0; i < 200; ++i) {
        const double before = s.g().Scrap;
        s.world().create<o_crate>(hero.x + 150, hero.y - 100);
        s.step(12);
        paid.insert(s.g().Scrap - before);
    }
    EXPECT_EQ(paid, (std::set<double>{11, 12, 13, 14}));
}

}  // namespace
}  // namespace zv::test
