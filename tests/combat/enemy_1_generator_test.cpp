// The force-field generator: every other enemy shrugs off hits while one lives, from
// its first drawn frame, and all are open again the moment it dies; its gun sweeps
// 240..300 and fires in windows from frame 200.
#include "combat/enemy_1_generator.hpp"

#include <algorithm>

#include "combat/enemy_1_snarer.hpp"
#include "combat/enemy_1_sniper.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/obj_mine.hpp"
#include "combat/pickups.hpp"
#include "fight_arena.hpp"

namespace zv::test {
namespace {

TEST(Generator, ShieldsEveryOtherEnemyWhileItLivesAndDropsTheFieldWhenItDies) {
    FightArena a;
    auto& gen = a.place<o_enemy_1_2>(540, 300);
    auto& sniper = a.place<o_enemy_1_1>(300, 500);
    a.step();  // the field goes up in the generator's draw

    const double before = sniper.Hp_;
    a.shoot_at(sniper, 30);
    EXPECT_EQ(sniper.Hp_, before) << "a shielded enemy takes no damage";
    EXPECT_EQ(sniper.Flash_, 0) << "nor flashes";
    EXPECT_EQ(a.world().count<o_bullet>(), 0u) << "the shot is used up anyway";

    a.shoot_at(gen, 30);
    EXPECT_EQ(gen.Hp_, o_enemy_1_2::kHp - 30) << "the generator itself is not shielded";

    // Spawned later, and of any kind: shielded from its first drawn frame.
    auto& mine = a.place<obj_mine>(700, 600);
    auto& snarer = a.place<o_enemy_1_0>(800, 400);
    auto& coin_ship = *a.world().find<oCoinShip>(a.world().create<oCoinShip>(200, 700));
    a.step();
    EXPECT_TRUE(mine.invincible_);
    EXPECT_TRUE(snarer.invincible_);
    EXPECT_FALSE(gen.invincible_);
    a.g().Coin = 0;
    a.shoot_at(coin_ship, 30);
    EXPECT_TRUE(a.world().exists(coin_ship.id())) << "the field protects the coin ship too";
    EXPECT_EQ(a.g().Coin, 0);

    // The field is drawn over each shielded enemy, not over the generator.
    const SpriteIndex field = a.world().sprite("s_forcefield_1");
    std::vector<std::pair<float, float>> at;
    for (const DrawCall& c : a.renderer().calls)
        if (c.kind == DrawCall::Kind::Sprite && c.sprite == field) at.emplace_back(c.x, c.y);
    EXPECT_EQ(at.size(), 4u);
    EXPECT_EQ(
        std::count(at.begin(), at.end(), std::pair<float, float>(static_cast<float>(gen.x), static_cast<float>(gen.y))),
        0);

    gen.Hp_ = 0;
    a.step();
    ASSERT_FALSE(a.world().exists<o_enemy_1_2>());
    a.world().each<o_enemyPar>([](o_enemyPar& e) { EXPECT_FALSE(e.invincible_) << e.type().name; });
    const double left = sniper.Hp_;
    a.shoot_at(sniper, 30);
    EXPECT_EQ(sniper.Hp_, left - 30);
}

TEST(Generator, SweepsItsGunPastEachBoundByOneStepAndFiresEvery16FramesFrom200) {
    FightArena a;
    auto& gen = a.place<o_enemy_1_2>(540, 300);
    double lo = 270, hi = 270;
    std::vector<int> shots;
    for (int f = 1; f <= 420; ++f) {
        const std::size_t n = a.world().count<o_ebullet>();
        a.step();
        lo = std::min(lo, gen.gun_angle_);
        hi = std::max(hi, gen.gun_angle_);
        if (a.world().count<o_ebullet>() > n) shots.push_back(f);
    }
    EXPECT_EQ(lo, 238);
    EXPECT_EQ(hi, 302);
    ASSERT_GE(shots.size(), 3u);
    EXPECT_GE(shots.front(), 200) << "no shot before the first window opens";
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 16);
    for (InstanceId id : a.world().all<o_ebullet>()) {
        const auto* b = a.world().find<o_ebullet>(id);
        EXPECT_EQ(b->Damage_, 10);
        EXPECT_EQ(b->speed, 10);
    }
}

}  // namespace
}  // namespace zv::test
