#pragma once
// How handlers consume the sampled touch, the three touch regions per game state,
// and GUI <-> world coordinates.
#include <array>

#include "core/globals.hpp"

namespace zv {

class World;

inline constexpr double kMenuHeight = 160;

// Clears the touch and back flags; Mx, My are left alone.
void scr_set_controls(SystemGlobals& g);
// Builds ARY_region from each state's layout, and the ship band; terminal_h is the
// height of the terminal image.
void scr_gui_region_set(SystemGlobals& g, double terminal_h, StateTable states);
// Regionstate from (Mx, My) and the current Gamestate: the highest-index region containing it wins.
void scr_Regionstate(SystemGlobals& g);

struct GuiPos {
    double x, y;
};
std::array<double, 2> scr_pos_to_gui(const SystemGlobals& g, double x, double y);
GuiPos scr_gui_to_pos(const SystemGlobals& g, double x, double y);

// Top edge of a state's work area, where its holograms stand; fallback before the regions are built.
double work_area_top(const SystemGlobals& g, GameState state, double fallback);

}  // namespace zv
