#pragma once
// The heaviest faction-0 moment, shared by the fight benchmarks: reached through a
// real boss bounty, then kept going between frames.
#include <array>
#include <cstdint>

#include "combat/enemy_0_carrier.hpp"
#include "combat/enemy_0_fighter.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/families.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat/obj_mine.hpp"
#include "combat/pickups.hpp"
#include "combat/shots.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv::bench {

// The heaviest faction-0 moment: the boss's barrage under way, mines from its last
// layings parked over the field, divers coming down, the coin ship out, and the hero
// under a held finger with all three slots armed and firing: the primary by itself,
// the secondary on every lift it can take, the shield kept on. Reached through a real
// boss bounty (the director runs too); the barrage is kept on and the crowd topped up
// between frames. Extra hero bullets stand for a still heavier volley.
struct BarrageLoad {
    std::size_t mines, divers, hero_bullets;
    std::array<int, 3> equip;   // the item in each slot
    bool every_weapon = false;  // arm_every_weapon beside them
};

// The loadouts the fight benchmarks compare: 0 Laser Cannon + Bolter + Shield, 1 Laser Beam + Missiles + Shield,
// 2 Laser Cannon + Shotgun + Shield, kEveryWeapon the first and then every other weapon armed beside it.
inline constexpr std::int64_t kEveryWeapon = 3;
inline std::array<int, 3> loadout(std::int64_t n) {
    if (n == 1) return {1, 0, 0};
    if (n == 2) return {0, 1, 0};
    return {0, 2, 0};
}

// The secondary fires on a lift: one is asked for every frame, and the gun takes
// it whenever it has reloaded. The shield is switched on again as it runs out.
inline void keep_firing(Game& game) {
    game.g().ActivateEquip[1] = true;
    if (!game.g().invincible)
        if (auto* shield = game.world().first_instance<o_equip_2_0>()) {
            shield->Uses_ = 1;
            game.g().ActivateEquip[2] = true;
        }
}

// Every weapon the hero can carry armed at once, beside the loadout's: more than any
// three slots fire, so the heaviest moment holds the cost of each of them.
inline void arm_every_weapon(Game& game) {
    World& w = game.world();
    for (const char* weapon :
         {"o_equip_0_0", "o_equip_0_1", "o_equip_1_0", "o_equip_1_1", "o_equip_1_2", "o_equip_2_0"})
        if (w.count(weapon) == 0) w.create_by_name(weapon, 0, 0);
}

inline void keep_the_barrage(Game& game, InstanceId boss_id, const BarrageLoad& load) {
    World& w = game.world();
    Random& r = w.random();
    const double W = game.g().ScreenW, H = game.g().ScreenH;
    auto* boss = w.find<o_enemy_0_4>(boss_id);
    if (!boss) return;
    game.g().HULL = game.g().HULLMAX;  // shells and mines land, the fight goes on
    boss->Hp_ = 1e12;                  // hit and flashing, never killed
    if (!boss->barrage_) {
        boss->barrage_ = true;
        boss->set_timer(Carrier0::kBarrageEndTimer, Carrier0::kBarrageFrames);
    }
    while (w.count<obj_mine>() < load.mines) w.create<obj_mine>(boss->x, boss->y);
    while (w.count<o_enemy_0_0>() < load.divers) {
        const double dx = r.real(200, W - 200);
        if (auto* d = w.find<o_enemy_0_0>(w.create<o_enemy_0_0>(dx, -300))) d->dive_now();
    }
    if (!w.exists<oCoinShip>()) w.create<oCoinShip>(-500, 600);
    keep_firing(game);
    const SpriteIndex pellet = w.sprite("s_bullet_1_1");
    while (w.count<o_bullet>() < load.hero_bullets) {
        const double bx = r.real(boss->x - 300, boss->x + 300);
        const double by = r.real(boss->y, H);
        scr_make_bullet(game, kHeroSide, bx, by, pellet, 40, 90, 10);
    }
}

// A one-wave bounty of that faction and threat (boss 1: the boss wave) entered through
// the state machine, which arms equip on entering Combat; the finger comes down under
// the ship and stays, so the ship is steered and the guns fire.
inline void enter_bounty(Game& game, int faction, int threat, int boss, const std::array<int, 3>& equip,
                         InputFrame& finger) {
    Globals& g = game.g();
    g.Hero = game.world().create_by_name("o_Hero", g.ScreenW / 2, g.ScreenH - 300);
    g.Milestone = 1000;
    Bounty b;
    b.faction = faction;
    b.threat = threat;
    b.waves = 1;
    b.boss = boss;
    g.LIST_Overworld = {b};
    g.Overworld_Selected = 0;
    g.Equip = equip;
    scr_Gamestate(game, Combat);
    // The finger at the foot of the flight area, the ship low: its shots cross the field.
    finger.x = static_cast<float>(g.ScreenW / 2);
    finger.y = static_cast<float>(g.shipclampy2 - 1);
    finger.pressed = finger.held = true;
}

// Takes a booted game to the first real barrage of a boss bounty, the hero out under
// a held finger. Returns the boss; finger is the input to keep giving every frame.
// Fewer lead-in frames than the minutes before the barrage reach the same load
// sooner: the crowd is then topped up from the start.
inline InstanceId enter_barrage(Game& game, const BarrageLoad& load, InputFrame& finger, int lead_in = 1330) {
    Globals& g = game.g();
    enter_bounty(game, 0, 4, 1, load.equip, finger);
    if (load.every_weapon) arm_every_weapon(game);
    InstanceId boss;
    for (int i = 0; i < 10 && !boss; ++i) {
        game.run_frame(finger);
        finger.pressed = false;
        boss = game.world().first<o_enemy_0_4>();
    }
    // Into the first real barrage, with the mines and divers of the minutes before it.
    for (int i = 0; i < lead_in; ++i) {
        if (auto* e = game.world().find<o_enemy_0_4>(boss)) e->Hp_ = 1e12;
        g.HULL = g.HULLMAX;
        if (lead_in < 1330) keep_the_barrage(game, boss, load);
        game.run_frame(finger);
    }
    return boss;
}

}  // namespace zv::bench
