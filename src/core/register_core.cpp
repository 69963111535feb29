#include "core/camera.hpp"
#include "core/sys_audio.hpp"

namespace zv {

void register_core(ObjectRegistry& r) {
    r.add<sys_Camera>();
    r.add<obj_camera>();
    r.add<sys_Audio>();
}

}  // namespace zv
