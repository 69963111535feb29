#include "equipment/sys_equipment.hpp"

#include <algorithm>

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "customization/custom_screen.hpp"
#include "terminal/terminal_screen.hpp"

namespace zv {

bool pressed_in(const Globals& G, double x1, double y1, double x2, double y2) {
    return G.k_TOUCH0 && G.Mx >= x1 && G.Mx <= x2 && G.My >= y1 && G.My <= y2;
}

void sys_Equipment::create() {
    Globals& G = g();
    for (auto& list : G.LIST_Equip) std::sort(list.begin(), list.end());
    for (std::size_t i = 0; i < LIST_equip_.size(); ++i) LIST_equip_[i] = G.Equip[i];
    // Matches the default Slot_Select_ of 0; both must name the same slot.
    Equip_Select_ = G.Equip[0];
    surfw_ = G.HoloScreenW;
    surfh_ = G.HoloScreenH;
    HoloX_ = G.ScreenW / 2;
    HoloY_ = work_area_top(G, Equipment, G.TerminalDrawData.terminaly);
    open_panel();
    // locked_ stays true until this timer fires, and draw_gui_end neither draws nor reads touches
    // before then.
    set_timer(0, 1);
}

void sys_Equipment::open_panel() {
    // A second hologram over the first would show two panels: the old one goes first.
    panel_.release(game());
    panel_.open(game(), Equipment);
    panel_.render(game(), [this](Draw&) { scr_Equip_to_Surface(*this, c_white, 0.85); });
}

void sys_Equipment::set_text_input(bool on) {
    text_input = on;
    game().device().set_text_input(on);
}

void sys_Equipment::alarm(int timer) {
    if (timer == 0) locked_ = false;
}

void sys_Equipment::draw_gui_end() {
    if (locked_) return;
    Globals& G = g();
    // Must come before the terminal is drawn, because its tabs read Regionstate for this same
    // touch.
    if (G.k_TOUCH0) scr_Regionstate(G);
    if (G.k_TOUCH0_RELEASE) {
        Hold_ = 0;
        Activate_ = false;
    }
    const TerminalDrawData& t = G.TerminalDrawData;
    Draw& d = draw_api();
    d.rectangle_color(t.backx, t.backy, t.backx + t.backw, t.backy + t.backh, c_black, 0.65, false);
    // Remembered because the terminal may switch tabs: on the frame that opens the equipment tab,
    // the panel takes no input.
    const int tab_before = State_;
    scr_Equip_to_Terminal(*this, G.GuiColor[2], 1);
    if (!world().exists(id())) return;  // a touch on the terminal may have left the screen

    if (State_ == 1) {
        scr_CustomScreen(*this, c_white, 1);
    } else if (tab_before == 0) {
        bool rebuild = scr_Equip_panel_input(*this);
        const bool touch_edge = G.k_TOUCH0 || G.k_TOUCH0_RELEASE;
        if (touch_edge && (G.Regionstate == kRegionWorkArea || G.Regionstate == kRegionUpperArea)) rebuild = true;
        // A request at 2 drops to 1 in this same frame and is rendered on the next one. A new
        // request in between pushes the rendering back again.
        if (rebuild) UpdateScreen_ = 2;
        if (UpdateScreen_ == 1) {
            panel_.render(game(), [this, &G](Draw&) { scr_Equip_to_Surface(*this, G.GuiColor[2], G.GuiAlpha[2]); });
            UpdateScreen_ = 0;
        } else if (UpdateScreen_ > 1) {
            --UpdateScreen_;
        }
    }
    d.sprite_ext(world().sprite("s_Terminal"), 0, t.terminalx, t.terminaly, 1, 1, 0, c_white, 1);
    scr_Equip_hold_effect(*this);
}

void sys_Equipment::clean_up() {
    if (text_input) set_text_input(false);
    world().audio().stop_sound(world().sound("snd_upgrading"));
    panel_.release(game());
    world().destroy_all("sys_Navigation");
}

void scr_Equip_hold_effect(sys_Equipment& s) {
    World& w = s.world();
    Draw& d = w.draw();
    const SoundIndex sound = w.sound("snd_upgrading");
    if (s.Hold_ <= 0 || s.Equip_Select_ < 0) {
        w.audio().stop_sound(sound);
        return;
    }
    const SpriteIndex pic = w.sprite("s_equipDisplay_" + std::to_string(s.Slot_Select_));
    if (const SpriteInfo* info = w.assets().sprite_info(pic)) {
        const double p = std::clamp(static_cast<double>(s.Hold_) / s.HoldMax_, 0.0, 1.0);
        const double h = info->height;
        const double top = h * (1 - p);
        d.shader_set_flash(s.g().GuiAlpha[2]);
        d.sprite_part_ext(pic, s.Equip_Select_, 0, top, info->width, h - top, s.HoloX_ - s.surfw_ / 2,
                          s.HoloY_ - s.surfh_ + sys_Equipment::kDisplayY + top, 1, 1, c_white, 1);
        d.shader_reset();
    }
    if (!w.audio().is_playing(sound)) w.audio().play(sound, false);
}

}  // namespace zv
