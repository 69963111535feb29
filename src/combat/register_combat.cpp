#include "combat/enemy_0_roster.hpp"
#include "combat/enemy_1_carrier.hpp"
#include "combat/enemy_1_generator.hpp"
#include "combat/enemy_1_snarer.hpp"
#include "combat/enemy_1_sniper.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/families.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat/o_hero.hpp"
#include "combat/obj_mine.hpp"
#include "combat/pickups.hpp"
#include "combat/sys_combat.hpp"

namespace zv {

void register_combat(ObjectRegistry& r) {
    r.add_family<o_enemyPar>();
    r.add_family<o_allyPar>();
    r.add_family<o_bulletPar>();
    r.add_family<o_ebulletPar>();
    r.add_family<o_equipPar>();
    r.add<o_Hero>();
    register_faction0(r);
    r.add<sys_Combat>();
    r.add<o_bullet>();
    r.add<o_missile_01>();
    r.add<o_ebullet>();
    r.add<o_ebullet_01>();
    r.add<obj_Ebullet_04>();
    r.add<o_e1_0_bullet>();
    r.add<o_boss_missile>();
    r.add<obj_mine>();
    r.add<oCoinShip>();
    r.add<o_crate>();
    r.add<o_item_scrap>();

    // Faction 1, the Cryo Collective.
    r.add<o_enemy_1_0>();
    r.add<o_enemy_1_1>();
    r.add<o_enemy_1_2>();
    r.add<o_enemy_1_3>();
    r.add<o_enemy_1_4>();
}

}  // namespace zv
