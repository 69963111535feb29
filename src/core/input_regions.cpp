#include "core/input_regions.hpp"

namespace zv {

void scr_set_controls(SystemGlobals& g) {
    g.k_TOUCH0 = g.k_TOUCH0_RELEASE = g.k_TOUCH0_HOLD = g.k_BACK = false;
}

void scr_gui_region_set(SystemGlobals& g, double terminal_h, StateTable states) {
    const double w = g.ScreenW, h = g.ScreenH;
    const Region menu{0, h - kMenuHeight, w, h};
    const Region term_work{0, h - kMenuHeight - terminal_h, w, h - kMenuHeight};
    const Region term_upper{0, 0, w, term_work.y1};
    const Region flight_work{0, h / 4, w, h - kMenuHeight};
    const Region flight_upper{0, 0, w, h / 4};
    for (auto& list : g.ARY_region.items) list.clear();
    for (const StateRow& row : states) {
        if (row.layout == Layout::Terminal)
            g.ARY_region[row.state] = {menu, term_work, term_upper};
        else if (row.layout == Layout::Flight)
            g.ARY_region[row.state] = {menu, flight_work, flight_upper};
    }
    g.shipclampy1 = flight_work.y1;
    g.shipclampy2 = flight_work.y2;
    g.Regionstate = kRegionWorkArea;
}

void scr_Regionstate(SystemGlobals& g) {
    const auto& list = g.ARY_region[g.Gamestate];
    int found = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[static_cast<size_t>(i)].contains(g.Mx, g.My)) found = i;
    if (found >= 0) g.Regionstate = found;
}

std::array<double, 2> scr_pos_to_gui(const SystemGlobals& g, double x, double y) {
    return {x - g.ViewX, y - g.ViewY};
}

GuiPos scr_gui_to_pos(const SystemGlobals& g, double x, double y) {
    return {x + g.ViewX, y + g.ViewY};
}

double work_area_top(const SystemGlobals& g, GameState state, double fallback) {
    const auto& regions = g.ARY_region[state];
    return regions.size() > static_cast<std::size_t>(kRegionWorkArea) ? regions[kRegionWorkArea].y1 : fallback;
}

}  // namespace zv
