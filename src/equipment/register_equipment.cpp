#include "equipment/sys_equipment.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {

void register_equipment(ObjectRegistry& r) {
    r.add<sys_Equipment>();
    register_weapons(r);
}

}  // namespace zv
