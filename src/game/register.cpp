#include "combat/enemy_0_roster.hpp"
#include "combat/families.hpp"
#include "combat/o_hero.hpp"
#include "core/camera.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "game/state_machine.hpp"
#include "core/sys_audio.hpp"
#include "game/sys_game.hpp"
#include "game/sys_system.hpp"
#include "effects/animation.hpp"
#include "effects/sys_particles.hpp"
#include "equipment/sys_equipment.hpp"
#include "equipment/weapons/weapons.hpp"
#include "menus/holo_main_menu.hpp"
#include "menus/menu_pause.hpp"
#include "menus/o_devintro.hpp"
#include "menus/sys_devnotes.hpp"
#include "menus/sys_death.hpp"
#include "mining/sys_mining.hpp"
#include "starmap/sys_navigation.hpp"
#include "rewards/o_gotcoin.hpp"
#include "rewards/o_reward_video.hpp"
#include "rewards/sys_reward.hpp"
#include "terminal/holo_contact.hpp"
#include "terminal/holo_screen.hpp"
#include "terminal/sys_hologram.hpp"
#include "travel/props.hpp"
#include "travel/sys_hyperwarp.hpp"
#include "travel/sys_warp.hpp"
#include "tutorial/sys_tutorial.hpp"

namespace zv {

void register_objects(ObjectRegistry& r) {
    r.add<SYS_System>();
    r.add<sys_Camera>();
    r.add<obj_camera>();
    r.add<o_wait>();
    r.add<sys_Idle>();
    r.add<sys_Particles>();
    r.add<o_play_animation>();
    r.add<o_EF_spark>();
    r.add<SYS_Game>();
    r.add<sys_Audio>();
    r.add<o_Hero>();
    r.add<menu_Pause>();
    r.add_family<o_enemyPar>();
    r.add_family<o_allyPar>();
    r.add_family<o_bulletPar>();
    r.add_family<o_ebulletPar>();
    r.add_family<o_equipPar>();
    r.add_family<o_propPar>();
    register_combat(r);
    register_faction0(r);
    register_weapons(r);
    register_mining(r);
    r.add<o_prop_rock>();
    r.add<o_prop_planet>();
    r.add<o_far_asteroid>();
    r.add<sys_Warp>();
    r.add<sys_HyperWarp>();
    r.add<ef_gather_energy>();
    r.add<sys_Death>();
    r.add<sys_Hologram>();
    r.add<holo_Screen>();
    r.add<holo_Contact>();
    r.add<sys_Navigation>();
    r.add<o_point_of_interest>();
    r.add<holo_Main_menu>();
    r.add<sys_Devnotes>();
    r.add<o_devintro>();
    r.add<sys_Reward>();
    r.add<o_gotcoin>();
    r.add<o_reward_video>();
    r.add<sys_Equipment>();
    register_tutorial(r);
}

}  // namespace zv
