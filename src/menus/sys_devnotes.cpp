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

sys_Devnotes::Box sys_Devnotes::button_box() const {
    const TerminalDrawData& t = g().TerminalDrawData;
    const double x1 = t.screenx + t.screenw / 2 - kButtonW / 2;
    const double y1 = t.screeny + t.screenh - kButtonFromBottom;
    return {x1, y1, x1 + kButtonW, y1 + kButtonH};
}

void sys_Devnotes::draw_button(const std::string& label) {
    const Box b = button_box();
    Draw& d = draw_api();
    d.rectangle(b.x1, b.y1, b.x2, b.y2, true);
    d.set_halign(1);
    d.set_valign(1);
    d.text_transformed(b.x1 + kButtonW / 2, b.y1 + kButtonH / 2, label, 1.2, 1.2, 0);
    d.set_halign(0);
    d.set_valign(0);
}

bool sys_Devnotes::button_touched() {
    Globals& G = g();
    const Box b = button_box();
    if (!G.k_TOUCH0 || G.Mx < b.x1 || G.Mx > b.x2 || G.My < b.y1 || G.My > b.y2) return false;
    G.k_TOUCH0 = false;  // one touch acts once
    return true;
}

void sys_Devnotes::clean_up() {
    terminal_.release(game());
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
            label = "Skip";
            break;
        default:
            break;
    }
    const bool has_button = Page_ == PageSkip || ShowCredits_;
    const bool pressed = has_button && button_touched();
    // The page stands still until it is turned: composed once under the frame, it costs one
    // image a frame instead of the dark backdrop, the text and the frame each blended.
    const auto page = [&] {
        d.set_color(G.GuiColor[2]);
        d.set_alpha(static_cast<float>(G.GuiAlpha[2]));
        d.set_font(w.font("fnt_VT323"));
        d.set_halign(0);
        d.set_valign(0);
        if (Page_ != PageSkip) d.text_ext_transformed(t.screenx, t.screeny, Text_, kSep, kWrap, kScale, kScale, 0);
        if (has_button) draw_button(label);
        d.set_color(c_white);
        d.set_alpha(1);
    };
    const auto key = static_cast<std::uint64_t>(1 + Page_ * 2 + (ShowCredits_ ? 1 : 0));
    terminal_.draw(game(), key, page, nullptr);
    if (!pressed) return;
    if (Page_ == PageSkip)
        skip();
    else
        Page_ = Page_ == PageNotes ? PageCredits : PageNotes;
}

}  // namespace zv
