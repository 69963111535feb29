#pragma once
// The customize tab of the equipment screen: the page menu on the terminal, and the
// company, ship and crew pages drawn where the item panel stands.
#include "platform/types.hpp"

namespace zv {

class sys_Equipment;

// The ship outline and the three page buttons on the terminal.
void scr_Custom_page_menu(sys_Equipment& s, Color colour);
// The current page, its grids and the name entry; touches included.
void scr_CustomScreen(sys_Equipment& s, Color colour, double opacity);

}  // namespace zv
