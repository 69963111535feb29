#include "effects/animation.hpp"
#include "effects/sys_particles.hpp"

namespace zv {

void register_effects(ObjectRegistry& r) {
    r.add<sys_Particles>();
    r.add<o_play_animation>();
    r.add<o_EF_spark>();
}

}  // namespace zv
