// The terminal half of the equipment screen: the two tabs, the slot column and the
// 3 x 3 item grid of the selected slot (the customize tab shows its page menu instead).
#include <string>

#include "core/input_regions.hpp"
#include "core/widgets.hpp"
#include "customization/custom_screen.hpp"
#include "equipment/economy.hpp"
#include "equipment/sys_equipment.hpp"

namespace zv {
namespace {

// Both tabs share this footprint, and the press tests in scr_Equip_to_Terminal use it too, so a
// tab's drawn frame and its touch area change together.
constexpr double kTabW = 300, kTabH = 75;
constexpr double kCellGap = 30;
// Pressed areas include their edges: 14 px from each side covers 28 of the 30 px gap and leaves a
// dead strip of 2 px. Lower kCellGap and this value must come down with it.
constexpr double kCellWiden = 14;  // half the gap less one: neighbouring cells never share a touch

// The defaults are the fallback cell: a sprite without info still gives a 100 x 100 cell, so the
// layout never collapses to zero.
struct Size {
    double w = 100, h = 100;
};

Size sprite_size(const World& w, SpriteIndex s) {
    if (const SpriteInfo* info = w.assets().sprite_info(s))
        return {static_cast<double>(info->width), static_cast<double>(info->height)};
    return {};
}

// A sprite without info counts as zero frames, which makes scr_Equip_grid_select offer no items at
// all.
int sprite_frames(const World& w, SpriteIndex s) {
    const SpriteInfo* info = w.assets().sprite_info(s);
    return info ? info->frames : 0;
}

// Draws in whatever colour and alpha are current, so callers set the alpha first.
void outline(Draw& d, double x1, double y1, double x2, double y2, double width) {
    d.line_width(x1, y1, x2, y1, width);
    d.line_width(x2, y1, x2, y2, width);
    d.line_width(x2, y2, x1, y2, width);
    d.line_width(x1, y2, x1, y1, width);
}

// The bottom side is left open. The alpha stays at 1 or 0.3 afterwards, and the caller has to set
// it again before drawing anything else.
void draw_tab(Draw& d, double x, double y, const char* text, bool current) {
    d.set_alpha(current ? 1.0F : 0.3F);
    d.line_width(x, y, x + kTabW, y, 2);
    d.line_width(x, y, x, y + kTabH, 2);
    d.line_width(x + kTabW, y, x + kTabW, y + kTabH, 2);
    d.text_transformed(x + 40, y + 10, text, 1.2, 1.2, 0);
}

// The selected slot; the slot column with what each slot holds.
int scr_Equip_grid_equipped(sys_Equipment& s, double x, double y, double gap, int selected) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const TerminalDrawData& t = G.TerminalDrawData;
    const Size cell = sprite_size(w, w.sprite("s_equip_0"));
    // Each label stands level with its slot's cell, the rule above it half a gap over the cell.
    d.set_halign(2);
    d.set_valign(1);
    for (int i = 0; i < kEquipSlots; ++i) {
        const double cy = y + (cell.h + gap) * i;
        const int item = G.Equip[static_cast<std::size_t>(i)];
        const EquipmentEntry* e = equip_entry(G.EquipmentData, i, item);
        std::string label(equip_slot_label(i));
        label += e ? e->equipment : std::string("<empty>");
        d.set_alpha(1);
        d.text_transformed(t.screenx + 230, cy + cell.h / 2, label, 0.85, 0.85, 0);
        d.line_width(t.screenx, cy - gap / 2, t.screenx + 230, cy - gap / 2, 2);
    }
    d.set_halign(0);
    d.set_valign(0);
    for (int i = 0; i < kEquipSlots; ++i) {
        const double cx = x, cy = y + (cell.h + gap) * i;
        d.rectangle_color(cx, cy, cx + cell.w, cy + cell.h, d.color, 0.15, false);
        const int item = G.Equip[static_cast<std::size_t>(i)];
        if (item >= 0) {
            const SpriteIndex icons = w.sprite("s_equip_" + std::to_string(i));
            d.shader_set_flash(1);
            d.sprite_ext(icons, item, cx + cell.w / 2, cy + cell.h / 2, 1, 1, 0, d.color, 1);
            d.shader_reset();
        }
        if (pressed_in(G, cx - kCellWiden, cy - kCellWiden, cx + cell.w + kCellWiden, cy + cell.h + kCellWiden)) {
            selected = i;
            w.audio().play(w.sound("snd_select"), false);
        }
    }
    const double sy = y + (cell.h + gap) * selected;
    d.set_alpha(1);
    outline(d, x - 5, sy - 5, x + cell.w + 5, sy + cell.h + 5, 2);
    d.line_width(x + cell.w + 5, sy + cell.h / 2, t.screenx + 465, sy + cell.h / 2, 3);
    return selected;
}

// The selected item of the slot; its 3 x 3 grid, locked items dimmed under a lock.
int scr_Equip_grid_select(sys_Equipment& s, double x, double y, int slot, double gap, int selected) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const SpriteIndex icons = w.sprite("s_equip_" + std::to_string(slot));
    const Size cell = sprite_size(w, icons);
    // Never more cells than the catalogue has items: art cannot invent an item.
    const int offered = std::min(sprite_frames(w, icons), equip_item_count(G.EquipmentData, slot));
    for (int n = 0; n < 9; ++n) {
        // Cells run left to right, then down: n = 5 gives column 2, row 1.
        const double cx = x + (cell.w + gap) * (n % 3), cy = y + (cell.h + gap) * (n / 3);
        d.rectangle_color(cx, cy, cx + cell.w, cy + cell.h, d.color, 0.15, false);
        // Cells past the offered items keep their background but are skipped before the press
        // test, so they can't be selected.
        if (n >= offered) continue;
        const bool owned = equip_owned(G, slot, n);
        d.shader_set_flash(1);
        d.sprite_ext(icons, n, cx + cell.w / 2, cy + cell.h / 2, 1, 1, 0, d.color, owned ? 1 : 0.2);
        d.shader_reset();
        if (!owned) d.sprite_ext(w.sprite("s_lock"), 0, cx + cell.w / 2, cy + cell.h / 2, 1, 1, 0, c_white, 0.5);
        // Ownership isn't tested here, so a locked item can be selected as well.
        if (pressed_in(G, cx - kCellWiden, cy - kCellWiden, cx + cell.w + kCellWiden, cy + cell.h + kCellWiden)) {
            selected = n;
            w.audio().play(w.sound("snd_select"), false);
        }
    }
    d.set_alpha(1);
    // The selection may be -1 when the slot is empty, or may lie past the offered items, and then
    // no cell is outlined.
    if (selected >= 0 && selected < offered) {
        const double sx = x + (cell.w + gap) * (selected % 3), sy = y + (cell.h + gap) * (selected / 3);
        outline(d, sx - 5, sy - 5, sx + cell.w + 5, sy + cell.h + 5, 2);
    }
    // The frame spans three cells and two gaps plus 10 px on every side: 100 px cells with a gap
    // of 30 give 360 + 20 = 380 px.
    outline(d, x - 10, y - 10, x + 3 * cell.w + 2 * gap + 10, y + 3 * cell.h + 2 * gap + 10, 2);
    return selected;
}

}  // namespace

// Tabs are handled first because they decide what the rest of the frame draws. On the equipment
// tab the slot column runs before the item grid, since the grid shows the slot just chosen.
void scr_Equip_to_Terminal(sys_Equipment& s, Color colour, double alpha) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const TerminalDrawData& t = G.TerminalDrawData;
    scr_draw_set_text(s.game(), 0, 0, w.font("fnt_VT323"), colour, alpha);

    // With 300 px tabs, the left one ends 40 px before the terminal's centre and the right one
    // starts 30 px after it, leaving 70 px between them.
    const double cust_x = t.screenx + t.screenw / 2 - 340, equip_x = t.screenx + t.screenw / 2 + 30;
    draw_tab(d, cust_x, t.screeny, "CUSTOMIZE", s.State_ == 1);
    draw_tab(d, equip_x, t.screeny, "EQUIPMENT", s.State_ == 0);
    d.set_alpha(static_cast<float>(alpha));
    const bool work = G.Regionstate == kRegionWorkArea;
    // The State_ test makes a press on the open tab do nothing, so the panel isn't rebuilt and the
    // hold isn't lost.
    if (work && pressed_in(G, equip_x, t.screeny, equip_x + kTabW, t.screeny + kTabH) && s.State_ != 0) {
        s.State_ = 0;
        s.cState = 0;
        if (s.text_input) s.set_text_input(false);
        s.open_panel();
        // The press is used up: later pressed_in tests in this frame fail, so one touch can't
        // switch the tab and also pick a cell.
        G.k_TOUCH0 = false;
    }
    // The customize page is reached from its own tab; the item panel steps aside for it.
    if (work && pressed_in(G, cust_x, t.screeny, cust_x + kTabW, t.screeny + kTabH) && s.State_ != 1) {
        s.State_ = 1;
        s.Hold_ = 0;
        s.Activate_ = false;
        s.panel().release(s.game());
        G.k_TOUCH0 = false;
    }

    if (s.State_ == 1) {
        scr_Custom_page_menu(s, colour);
        return;
    }
    const int slot_before = s.Slot_Select_;
    s.Slot_Select_ = scr_Equip_grid_equipped(s, t.screenx + 250, t.screeny + 125, kCellGap, s.Slot_Select_);
    if (s.Slot_Select_ != slot_before) {
        // A new slot starts on the item equipped there, which is -1 for an empty slot.
        s.Equip_Select_ = G.Equip[static_cast<std::size_t>(s.Slot_Select_)];
        s.Hold_ = 0;
        s.Activate_ = false;
    }
    const int item_before = s.Equip_Select_;
    s.Equip_Select_ =
        scr_Equip_grid_select(s, t.screenx + 475, t.screeny + 125, s.Slot_Select_, kCellGap, s.Equip_Select_);
    if (s.Equip_Select_ != item_before) {
        s.Hold_ = 0;  // a hold never carries over to another item
        s.Activate_ = false;
    }
    d.set_alpha(1);
}

}  // namespace zv
