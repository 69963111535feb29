#pragma once
// A fight without a director for the roster tests: the state Combat, the hero parked
// where a test wants it, enemies placed by hand and hero shots fired at them.
#include <gtest/gtest.h>

#include "combat/families.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat/o_hero.hpp"
#include "combat/shots.hpp"
#include "core/gamestate.hpp"
#include "harness/test_game.hpp"

namespace zv::test {

struct FightArena : TestGame {
    explicit FightArena(std::uint64_t seed = 1) : TestGame(TestGameOptions{.seed = seed}) {
        step(4);
        g().Gamestate = Combat;
        park_hero(g().ScreenW / 2, g().ScreenH - 200);
    }
    void park_hero(double hx, double hy) {
        if (!world().exists(g().Hero)) g().Hero = world().create<o_Hero>(hx, hy);
        Instance* h = world().find(g().Hero);
        h->x = hx;
        h->y = hy;
        g().HeroX = g().HeroGotoX = hx;
        g().HeroY = g().HeroGotoY = hy;
    }
    // An enemy placed at its slot, so it settles at once.
    template <class T>
    T& place(double px, double py) {
        T* e = world().find<T>(world().create<T>(px, py));
        e->gotoX_ = px;
        e->gotoY_ = py;
        return *e;
    }
    // A hero bullet of that damage fired into the enemy from just below it; the frame runs.
    void shoot_at(const o_enemyPar& e, double damage) {
        scr_make_bullet(game(), kHeroSide, e.x, e.y + 30, world().sprite("s_bullet_1_1"), 0, 90, damage);
        step();
    }
};

}  // namespace zv::test
