#include "menus/menu_settings.hpp"

#include <algorithm>

namespace zv {

// Draws the button and reports a touch-down inside it (edges included), which it uses up.
bool menu_Settings::button(double x1, double y1, double w, double h, const std::string& label) {
    Globals& G = g();
    Draw& d = draw_api();
    d.rectangle(x1, y1, x1 + w, y1 + h, true);
    d.set_halign(1);
    d.set_valign(1);
    d.text_transformed(x1 + w / 2, y1 + h / 2, label, 1.2, 1.2, 0);
    d.set_halign(0);
    d.set_valign(0);
    if (!G.k_TOUCH0 || G.Mx < x1 || G.Mx > x1 + w || G.My < y1 || G.My > y1 + h) return false;
    G.k_TOUCH0 = false;
    return true;
}

bool menu_Settings::volume_line(double top, const char* label, int& percent) {
    const TerminalDrawData& t = g().TerminalDrawData;
    Draw& d = draw_api();
    d.set_valign(1);
    d.text_transformed(t.screenx + 20, top + kButtonH / 2, label, 1.2, 1.2, 0);
    const double right = t.screenx + t.screenw - 20;
    const double minus = right - 2 * kStepW - 170, plus = right - kStepW;
    d.set_halign(1);
    d.text_transformed((minus + kStepW + plus) / 2, top + kButtonH / 2, std::to_string(percent) + " %", 1.2, 1.2, 0);
    d.set_halign(0);
    d.set_valign(0);
    constexpr int step = PlayerSettings::kVolumeStep;
    const int was = percent;
    if (button(minus, top, kStepW, kButtonH, "-")) percent = std::max(0, percent - step);
    if (button(plus, top, kStepW, kButtonH, "+")) percent = std::min(100, percent + step);
    return percent != was;
}

bool menu_Settings::toggle_line(double top, const char* label, bool& on) {
    const TerminalDrawData& t = g().TerminalDrawData;
    Draw& d = draw_api();
    d.set_valign(1);
    d.text_transformed(t.screenx + 20, top + kButtonH / 2, label, 1.2, 1.2, 0);
    d.set_valign(0);
    if (!button(t.screenx + t.screenw - 20 - kToggleW, top, kToggleW, kButtonH, on ? "On" : "Off")) return false;
    on = !on;
    return true;
}

void menu_Settings::draw_gui() {
    Globals& G = g();
    Game& gm = game();
    World& w = world();
    const TerminalDrawData& t = G.TerminalDrawData;
    Draw& d = draw_api();
    d.rectangle_color(t.backx, t.backy, t.backx + t.backw, t.backy + t.backh, c_black, 0.65, false);
    d.set_color(G.GuiColor[2]);
    d.set_alpha(static_cast<float>(G.GuiAlpha[2]));
    d.set_font(w.font("fnt_VT323"));
    d.set_halign(1);
    d.set_valign(0);
    d.text_transformed(t.screenx + t.screenw / 2, t.screeny + kTitleY, "Settings", 1.5, 1.5, 0);
    d.set_halign(0);

    PlayerSettings s = gm.settings();
    bool changed = false;
    double line = t.screeny + kFirstLineY;
    changed |= volume_line(line, "Music", s.music_volume);
    changed |= volume_line(line += kLinePitch, "Sounds", s.sound_volume);
    changed |= toggle_line(line += kLinePitch, "Screen shake", s.screen_shake);
    if (gm.device().can_vibrate()) changed |= toggle_line(line += kLinePitch, "Vibration", s.vibration);
    if (const auto place = gm.device().window_place()) {
        // The window as it is now: the page switches it and the file remembers it.
        if (!s.window) s.window = place;
        s.window->fullscreen = place->fullscreen;
        changed |= toggle_line(line += kLinePitch, "Full screen", s.window->fullscreen);
    }
    const bool back =
        button(t.screenx + t.screenw / 2 - kBackW / 2, t.screeny + t.screenh - kBackFromBottom, kBackW, kBackH, "Back");
    if (changed) gm.change_settings(s);

    d.set_color(c_white);
    d.set_alpha(1);
    d.sprite_ext(w.sprite("s_Terminal"), 0, t.terminalx, t.terminaly, 1, 1, 0, c_white, 1);
    if (back) w.destroy(id());  // the pause menu puts the notes back
}

}  // namespace zv
