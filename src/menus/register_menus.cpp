#include "menus/holo_main_menu.hpp"
#include "menus/menu_pause.hpp"
#include "menus/menu_settings.hpp"
#include "menus/o_devintro.hpp"
#include "menus/save_notice.hpp"
#include "menus/sys_death.hpp"
#include "menus/sys_devnotes.hpp"

namespace zv {

void register_menus(ObjectRegistry& r) {
    r.add<menu_Pause>();
    r.add<menu_Settings>();
    r.add<o_save_notice>();
    r.add<sys_Death>();
    r.add<holo_Main_menu>();
    r.add<sys_Devnotes>();
    r.add<o_devintro>();
}

}  // namespace zv
