#pragma once
// On-screen value printing for development. Nothing is drawn while Debug is off;
// every line drawn also goes to the log at debug level.
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "data/grid.hpp"

namespace zv {

// Resets the print lines and switches Debug on (the miner ship calls it).
void scr_debug_ini(Globals& g);
// Starts a new page of print lines at (30, 30); called once per frame after the last line.
void scr_debug_scripts_update(Globals& g);

// Whole numbers print without decimals, others with two.
std::string debug_value_text(double v);
inline std::string debug_value_text(std::string_view v) {
    return std::string(v);
}
inline std::string debug_value_text(const std::string& v) {
    return v;
}

// The next print line: name, a space and the value, left-aligned in fnt_debug.
void scr_debug_show_var(Game& game, std::string_view name, std::string_view value);
inline void scr_debug_show_var(Game& game, std::string_view name, double value) {
    scr_debug_show_var(game, name, debug_value_text(value));
}

// One value at (x, y) in the current drawing state.
void debug_draw_value(Game& game, double x, double y, const std::string& text);

inline constexpr double kDebugCellW = 50, kDebugCellH = 20;

// Column i at x + 50 i, row j at y + 20 j.
template <class T>
void scr_debug_show_grid(Game& game, const Grid<T>& grid, double x, double y) {
    if (!game.g().Debug) return;
    for (int j = 0; j < grid.height(); ++j)
        for (int i = 0; i < grid.width(); ++i)
            debug_draw_value(game, x + kDebugCellW * i, y + kDebugCellH * j, debug_value_text(*grid.find(i, j)));
}

// A table indexed [column][row], laid out like a grid.
template <class T>
void scr_debug_show_array2d(Game& game, const std::vector<std::vector<T>>& table, double x, double y) {
    if (!game.g().Debug) return;
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = 0; j < table[i].size(); ++j)
            debug_draw_value(game, x + kDebugCellW * static_cast<double>(i), y + kDebugCellH * static_cast<double>(j),
                             debug_value_text(table[i][j]));
}

// Entry i at (x, y + 20 i).
template <class T>
void scr_debug_show_list(Game& game, const std::vector<T>& list, double x, double y) {
    if (!game.g().Debug) return;
    for (std::size_t i = 0; i < list.size(); ++i)
        debug_draw_value(game, x, y + kDebugCellH * static_cast<double>(i), debug_value_text(list[i]));
}

}  // namespace zv
