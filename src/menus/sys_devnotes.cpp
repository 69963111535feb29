#include "menus/sys_devnotes.hpp"

#include "core/gamestate.hpp"
#include "core/version.hpp"

namespace zv {

const std::string& devnotes_notes_text() {
    static const std::string text = "Zorvane: Beta V_" + std::string(kGameVersion) +
                                    "\r\n"
                                    "\r\n"
                                    "Development Notes. Date 4-3-23 :\r\n"
                                    " - Shield no longer drops mid warp\r\n"
                                    " - Coin ship escapes less often\r\n"
                                    " - Star map remembers cleared sites\r\n"
                                    "\r\n"
                                    "Episode 1: Mining, Coming Soon!:\r\n"
                                    " - Drill asteroids for iron and gems\r\n"
                                    " - Two new miner power-ups\r\n"
                                    " - Gateways to the Cryo frontier";
    return text;
}

const std::string& devnotes_credits_text() {
    static const std::string text =
        "Driftlight Studio\r\n"
        "Lead Developer: Ren Halloway @renhalloway\r\n"
        "\r\n"
        "Code : \r\n"
        "    Ren Halloway\r\n"
        "    Mika Sorensen\r\n"
        "    Tobi Adeyemi\r\n"
        "Art :\r\n"
        "    Lena Vasquez\r\n"
        "    Ren Halloway\r\n"
        "Music :\r\n"
        "    Oskar Lindqvist";
    return text;
}

void sys_Devnotes::create() {
    Page_ = PageNotes;
    ShowCredits_ = true;
}

// Draws the button with its label and reports a touch-down inside it.
bool sys_Devnotes::button(const std::string& label) {
    Globals& G = g();
    const TerminalDrawData& t = G.TerminalDrawData;
    Draw& d = draw_api();
    const double x1 = t.screenx + t.screenw / 2 - kButtonW / 2;
    const double y1 = t.screeny + t.screenh - kButtonFromBottom;
    const double x2 = x1 + kButtonW, y2 = y1 + kButtonH;
    d.rectangle(x1, y1, x2, y2, true);
    d.set_halign(1);
    d.set_valign(1);
    d.text_transformed(x1 + kButtonW / 2, y1 + kButtonH / 2, label, 1.2, 1.2, 0);
    d.set_halign(0);
    d.set_valign(0);
    if (!G.k_TOUCH0 || G.Mx < x1 || G.Mx > x2 || G.My < y1 || G.My > y2) return false;
    G.k_TOUCH0 = false;  // one touch acts once
    return true;
}

void sys_Devnotes::skip() {
    Game& gm = game();
    World& w = world();
    scr_Play(gm, Arrived);
    w.destroy_all("holo_Contact");
    w.destroy_all("holo_Main_menu");
    w.destroy_all("o_dialogPar");
    w.destroy(id());
}

void sys_Devnotes::draw_gui() {
    Globals& G = g();
    if (!ShowCredits_ && Page_ != PageSkip) Page_ = PageNotes;
    const TerminalDrawData& t = G.TerminalDrawData;
    Draw& d = draw_api();
    World& w = world();
    d.rectangle_color(t.backx, t.backy, t.backx + t.backw, t.backy + t.backh, c_black, 0.65, false);

    d.set_color(G.GuiColor[2]);
    d.set_alpha(static_cast<float>(G.GuiAlpha[2]));
    d.set_font(w.font("fnt_VT323"));
    d.set_halign(0);
    d.set_valign(0);
    constexpr double kSep = 45, kWrap = 800, kScale = 0.95;

    std::string label;
    switch (Page_) {
        case PageNotes:
            Text_ = devnotes_notes_text();
            label = "Credits";
            break;
        case PageCredits:
            Text_ = devnotes_credits_text();
            label = "Devnotes";
            break;
        case PageSkip:
            if (button("Skip")) {
                skip();
                return;
            }
            break;
        default:
            break;
    }
    if (Page_ != PageSkip) d.text_ext_transformed(t.screenx, t.screeny, Text_, kSep, kWrap, kScale, kScale, 0);
    if (ShowCredits_ && Page_ != PageSkip && button(label)) Page_ = Page_ == PageNotes ? PageCredits : PageNotes;

    d.set_color(c_white);
    d.set_alpha(1);
    d.sprite_ext(w.sprite("s_Terminal"), 0, t.terminalx, t.terminaly, 1, 1, 0, c_white, 1);
}

}  // namespace zv
