#include "core/camera.hpp"
#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "core/sys_system.hpp"
#include "effects/animation.hpp"
#include "effects/sys_particles.hpp"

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
}

}  // namespace zv
