#include "travel/props.hpp"
#include "travel/sys_hyperwarp.hpp"
#include "travel/sys_warp.hpp"
#include "travel/warp_sequence.hpp"

namespace zv {

void register_travel(ObjectRegistry& r) {
    r.add_family<o_propPar>();
    r.add<o_prop_rock>();
    r.add<o_prop_planet>();
    r.add<o_far_asteroid>();
    r.add<sys_Warp>();
    r.add<sys_HyperWarp>();
    r.add<ef_gather_energy>();
}

}  // namespace zv
