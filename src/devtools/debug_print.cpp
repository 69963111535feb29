#include "devtools/debug_print.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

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

std::string debug_value_text(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    if (std::fabs(v) >= 1e15) {
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    // As %.0f and %.2f print it, in integers: the browser's C library (musl, exact in big
    // numbers) showed as 8% of a frame in a profile with the values on screen. Below 1e15 the value is
    // m / 2^k exactly, m < 2^53, so its hundredths m * 100 / 2^k fit in 64 bits.
    char* p = buf;
    if (std::signbit(v)) *p++ = '-';
    int e = 0;
    const double f = std::frexp(std::fabs(v), &e);
    const auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    const int k = 53 - e;  // at least 3 below 1e15
    if (v == std::floor(v)) return std::string(buf, std::to_chars(p, std::end(buf), m >> k).ptr);
    std::uint64_t hundredths = 0;  // below 2^-8 when k > 60: that rounds to 0.00
    if (k <= 60) {
        // Rounded half to even on the exact value, as printf rounds.
        const std::uint64_t n = m * 100, q = n >> k, r = n & ((std::uint64_t{1} << k) - 1);
        const std::uint64_t half = std::uint64_t{1} << (k - 1);
        hundredths = q + ((r > half || (r == half && (q & 1) != 0)) ? 1 : 0);
    }
    p = std::to_chars(p, std::end(buf) - 3, hundredths / 100).ptr;  // room for the decimals
    *p++ = '.';
    *p++ = static_cast<char>('0' + hundredths / 10 % 10);
    *p++ = static_cast<char>('0' + hundredths % 10);
    return std::string(buf, p);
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
