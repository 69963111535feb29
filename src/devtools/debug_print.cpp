/*
 * Prints named values down the screen for development. A line counter in the globals places each
 * line below the last, so it has to be reset every frame or the lines run off the screen.
 */
#include "devtools/debug_print.hpp"

#include <cmath>
#include <cstdio>

#include "platform/log.hpp"

namespace zv {

void scr_debug_ini(Globals& g) {
    g.VAR_BAR_LENGTH = 0;
    g.VAR_BAR_X = g.VAR_BAR_Y = 0;
    g.VAR_BAR_ROW_DELTA = 20;
    g.Debug = true;
}

// The counter goes up before a line is placed, so the first line lands at y = 30 + 1 x 20 = 50.
void scr_debug_scripts_update(Globals& g) {
    g.VAR_BAR_LENGTH = 0;
    g.VAR_BAR_X = g.VAR_BAR_Y = 30;
}

// Non-finite values are handled first, as they have no digits to format. From 1e15 upward %g keeps
// the text short; below that, 3 gives "3" and 2.5 gives "2.50".
std::string debug_value_text(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    if (std::fabs(v) >= 1e15)
        std::snprintf(buf, sizeof buf, "%g", v);
    else if (v == std::floor(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

void debug_draw_value(Game& game, double x, double y, const std::string& text) {
    game.world().draw().text(x, y, text);
    if (log::level() == log::Level::Debug) log::debug(text);
}

void scr_debug_show_var(Game& game, std::string_view name, std::string_view value) {
    Globals& g = game.g();
    if (!g.Debug) return;
    Draw& d = game.world().draw();
    // Saved and put back at the end, so a debug line does not alter the caller's own text drawing.
    const FontIndex font = d.font;
    const int halign = d.halign;
    g.VAR_BAR_LENGTH += 1;
    d.set_font(game.world().font("fnt_debug"));
    d.set_halign(0);
    std::string line(name);
    line += ' ';
    line += value;
    debug_draw_value(game, g.VAR_BAR_X, g.VAR_BAR_Y + g.VAR_BAR_LENGTH * g.VAR_BAR_ROW_DELTA, line);
    d.set_font(font);
    d.set_halign(halign);
}

}  // namespace zv
