#include "terminal/holo_contact.hpp"
#include "terminal/holo_screen.hpp"
#include "terminal/sys_hologram.hpp"

namespace zv {

void register_terminal(ObjectRegistry& r) {
    r.add<sys_Hologram>();
    r.add<holo_Screen>();
    r.add<holo_Contact>();
}

}  // namespace zv
