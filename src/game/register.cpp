#include "combat/families.hpp"
#include "core/camera.hpp"
#include "core/game.hpp"
#include "effects/sys_particles.hpp"
#include "equipment/sys_equipment.hpp"
#include "game/state_machine.hpp"
#include "game/sys_game.hpp"
#include "game/sys_system.hpp"
#include "menus/menu_pause.hpp"
#include "mining/sys_mining.hpp"
#include "rewards/sys_reward.hpp"
#include "starmap/sys_navigation.hpp"
#include "terminal/sys_hologram.hpp"
#include "travel/props.hpp"
#include "tutorial/sys_tutorial.hpp"

namespace zv {

void register_objects(ObjectRegistry& r) {
    r.add<SYS_System>();
    r.add<SYS_Game>();
    r.add<o_wait>();
    r.add<sys_Idle>();
    register_core(r);
    register_effects(r);
    register_combat(r);
    register_mining(r);
    register_travel(r);
    register_terminal(r);
    register_starmap(r);
    register_menus(r);
    register_rewards(r);
    register_equipment(r);
    register_tutorial(r);
}

}  // namespace zv
