#pragma once
// A booted headless game with stand-in enemy types registered under the game's
// enemy names, a bounty to fight and a hero to hit.
#include <gtest/gtest.h>

#include <string>

#include "combat/families.hpp"
#include "combat/o_hero.hpp"
#include "combat/sys_combat.hpp"
#include "core/gamestate.hpp"
#include "harness/test_game.hpp"

namespace zv::test {

// Flies to its slot and sits there; leaves below the screen like a diving fighter.
template <const char* Name, int Hp>
class StandIn : public o_enemyPar {
public:
    static const ObjectType& static_type() {
        static const ObjectType t{Name, &o_enemyPar::static_type()};
        return t;
    }
    const ObjectType& type() const override { return static_type(); }
    void create() override {
        o_enemyPar::create();
        Hp_ = Hp;
        gotoX_ = gotoY_ = 12345;  // the director must override this
    }
    void step() override {
        if (check_killed() || left_screen(300)) return;
        fly_to_slot(10);
    }
};
inline constexpr char kE0[] = "o_enemy_0_0", kE1[] = "o_enemy_0_1", kE2[] = "o_enemy_0_2", kE3[] = "o_enemy_0_3",
                      kE4[] = "o_enemy_0_4", kReward[] = "sys_Reward";
using Fighter = StandIn<kE0, 30>;
using Gunship = StandIn<kE2, 800>;
using Boss = StandIn<kE4, 4000>;

// Counts its creations: the reward screen that ends a fight.
class RewardScreen : public GameObject {
public:
    static const ObjectType& static_type() {
        static const ObjectType t{kReward, &GameObject::static_type()};
        return t;
    }
    const ObjectType& type() const override { return static_type(); }
    void create() override { ++created; }
    static inline int created = 0;
};

struct Fight : TestGame {
    explicit Fight(std::uint64_t seed = 1) : TestGame(TestGameOptions{.seed = seed}) {
        ObjectRegistry& r = world().registry();
        r.add<Fighter>();
        r.add<StandIn<kE1, 200>>();
        r.add<Gunship>();
        r.add<StandIn<kE3, 7000>>();
        r.add<Boss>();
        r.add<RewardScreen>();
        RewardScreen::created = 0;
        step(4);  // past the start-up
    }

    // Enters Combat at a bounty of that many waves (threat 0, faction 0).
    void start(int waves, int boss = 0, int threat = 0) {
        Bounty b;
        b.waves = waves;
        b.boss = boss;
        b.threat = threat;
        g().LIST_Overworld = {b};
        g().Overworld_Selected = 0;
        g().Gamestate = Idle;
        scr_Gamestate(game(), Combat);
    }
    InstanceId add_hero(double hx, double hy) {
        g().Hero = world().create<o_Hero>(hx, hy);
        g().HeroX = g().HeroGotoX = hx;  // parked: the steering holds it there
        g().HeroY = g().HeroGotoY = hy;
        return g().Hero;
    }
    sys_Combat* director() { return world().first_instance<sys_Combat>(); }
    void kill_wave() {
        for (InstanceId id : g().LIST_enemy_wave)
            if (auto* e = world().find<o_enemyPar>(id)) e->Hp_ = 0;
    }
    template <class T>
    T* get(InstanceId id) {
        return world().find<T>(id);
    }
};

}  // namespace zv::test
