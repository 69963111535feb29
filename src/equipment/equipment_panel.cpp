// The item panel of the equipment screen: the picture, the description and craft
// cost of an item not yet owned, or the two stat panels with their upgrade holds
// and the Equip button of an owned one. Touches are read every frame; the panel is
// drawn only when its picture is rebuilt.
#include <string>

#include "core/terminal_geometry.hpp"
#include "core/widgets.hpp"
#include "equipment/economy.hpp"
#include "equipment/sys_equipment.hpp"

namespace zv {
namespace {

constexpr Color c_red_text{255, 0, 0};
constexpr double kCraftX = 550, kCraftY = 400;
constexpr double kStatX = 325, kStatW = 650, kStatH = 250;
constexpr double kStatTop[2] = {50, 325};
// Room for a stat's name left of its upgrade button, and for the button's label inside it.
constexpr double kStatNameDrop = 22, kStatNameW = 260, kUpgradeLabelW = 335;
// Which control a hold belongs to: sliding onto another never carries it over.
constexpr int kControlCraft = 0, kControlStat1 = 1, kControlStat2 = 2;

bool on_button(const World& w, double px, double py, double cx, double cy) {
    return on_picture(w, w.sprite("s_gui_button_0"), px, py, cx, cy);
}

std::string number(int v) {
    return std::to_string(v);
}

// The hold rules of one control while the touch is on it: a press arms it (or is
// refused with a sound), a held finger counts while affordable, no finger resets.
void hold_control(sys_Equipment& s, int control, bool affordable) {
    Globals& G = s.g();
    World& w = s.world();
    if (G.k_TOUCH0) {
        if (affordable) {
            s.Activate_ = true;
            s.ActiveControl_ = control;
        } else {
            w.audio().play(w.sound("snd_cancel"), false);
        }
    }
    // A finger that slides from stat 1 onto stat 2 meets neither branch: Activate_ is still set
    // but ActiveControl_ is 1, so the count stands still, and it resumes if the finger returns to
    // stat 1. Losing the means to pay in mid-hold also only pauses it.
    if (G.k_TOUCH0_HOLD && s.Activate_ && s.ActiveControl_ == control) {
        if (affordable) ++s.Hold_;
    } else if (!G.k_TOUCH0_HOLD || !s.Activate_) {
        s.Hold_ = 0;
    }
}

bool hold_done(sys_Equipment& s) {
    if (s.Hold_ < s.HoldMax_) return false;
    // Clearing both means a finger that stays down cannot buy again: counting needs Activate_,
    // which only a new press sets.
    s.Hold_ = 0;
    s.Activate_ = false;
    return true;
}

// A cost row: each picture at its column, its amount at the next, red when that currency is short.
struct CostColumns {
    double coin, coin_amount, scrap, scrap_amount;
};
void draw_cost(Draw& d, const World& w, const CostColumns& x, double y, int coin, int scrap, const Globals& G,
               double icon_scale, double text_scale) {
    d.sprite_ext(w.sprite("s_gui_coin"), 0, x.coin, y, icon_scale, icon_scale, 0, c_white, 1);
    d.text_color(x.coin_amount, y, number(coin), text_scale, text_scale, 0, G.Coin < coin ? c_red_text : c_white, 1);
    d.sprite_ext(w.sprite("s_gui_scrap"), 0, x.scrap, y, icon_scale, icon_scale, 0, c_white, 1);
    d.text_color(x.scrap_amount, y, number(scrap), text_scale, text_scale, 0, G.Scrap < scrap ? c_red_text : c_white,
                 1);
}

void draw_craft_view(sys_Equipment& s, const EquipmentEntry& e) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const Color base = d.color;
    d.text_ext_transformed(50, 675, e.equipment + "\n" + e.description + "\n", 55, 1075, 0.85, 0.85, 0);
    const bool ok = scr_check_material(G, e.coin, e.scrap);
    if (!ok) d.set_color(c_red_text);
    d.text_transformed(400, 200, "Craft Cost: ", 1, 1, 0);
    draw_cost(d, w, {400, 450, 600, 650}, 275, e.coin, e.scrap, G, 1, 1);
    const SpriteIndex button = w.sprite("s_gui_button_0");
    d.set_halign(1);
    if (ok) {
        d.sprite_ext(button, 0, kCraftX, kCraftY, 1, 1, 0, c_white, 1);
        d.text_color(kCraftX, kCraftY, "Hold to Craft", 1.25, 1.25, 0, c_white, 1);
    } else {
        d.sprite_ext(button, 0, kCraftX, kCraftY, 1, 1, 0, c_white, 0.5);
        d.text_color(kCraftX, kCraftY, "Insufficient", 1.25, 1.25, 0, c_red_text, 1);
    }
    d.set_halign(0);
    d.set_color(base);
}

// An item not on sale: what it is, and that it cannot be had yet.
void draw_unavailable_view(sys_Equipment& s, const EquipmentEntry& e) {
    Draw& d = s.world().draw();
    d.text_ext_transformed(50, 675, e.equipment + "\n" + e.description + "\n", 55, 1075, 0.85, 0.85, 0);
    d.set_halign(1);
    d.text_color(kCraftX, kCraftY, "Not Yet Available", 1.25, 1.25, 0, c_silver, 1);
    d.set_halign(0);
}

void draw_stat(sys_Equipment& s, int stat, const std::string& name, int level) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const double top = kStatTop[stat - 1];
    d.rectangle_color(kStatX, top, kStatX + kStatW, top + kStatH, c_white, 1, true);
    d.rectangle_color(kStatX + 1, top + 1, kStatX + kStatW - 1, top + kStatH - 1, c_white, 1, true);
    // The name keeps left of the upgrade button and above the level ring.
    d.text_color(335, top + kStatNameDrop, name, d.fit_scale(name, 0.85, kStatNameW), 1, 0, c_white, 1);
    d.set_halign(1);
    d.sprite_ext(w.sprite("s_gui_circle_0"), 0, 435, top + 115, 1, 1, 0, c_white, 1);
    d.text_color(435, top + 115, number(level + 1), 1.2, 1.2, 0, c_white, 1);
    d.text_color(450, top + 205, upgrade_percent_text(G, level), 1.5, 1.5, 0, c_white, 1);
    d.set_halign(0);
    d.set_alpha(1);
    d.set_color(c_white);
    d.line_width(kStatX + 260, top + kStatH / 2.65, kStatX + 260, top + kStatH, 2);
    if (!upgrade_offered(level)) return;
    const Price price = upgrade_price(G, level);
    const bool ok = scr_check_material(G, price.coin, price.scrap);
    d.text_color(625, top + 170, "Next Lvl Cost: ", 0.85, 0.85, 0, c_white, 1);
    draw_cost(d, w, {625, 660, 800, 835}, top + 220, price.coin, price.scrap, G, 0.75, 0.8);
    const SpriteIndex button = w.sprite("s_gui_button_0");
    d.set_halign(1);
    d.sprite_ext(button, 0, 795, top + 75, 0.75, 0.95, 0, c_white, ok ? 1 : 0.5);
    const char* label = ok ? "Hold to Upgrade" : "Not Enough Resources";
    d.text_color(795, top + 75, label, d.fit_scale(label, 0.75, kUpgradeLabelW), 0.85, 0, ok ? c_white : c_red_text, 1);
    d.set_halign(0);
    if (s.Activate_ && s.ActiveControl_ == stat && s.g().k_TOUCH0_HOLD && ok)
        for (int k = 0; k < 10; ++k)
            d.rectangle_color(kStatX - k, top - k, kStatX + kStatW + k, top + kStatH + k, c_white, 0.6, true);
}

}  // namespace

bool scr_Equip_panel_input(sys_Equipment& s) {
    Globals& G = s.g();
    World& w = s.world();
    const int slot = s.Slot_Select_, item = s.Equip_Select_;
    const EquipmentEntry* e = equip_entry(G.EquipmentData, slot, item);
    if (!e || !e->available) return false;
    const auto p = holo_panel(G.TerminalDrawData, G.ScreenW, G.HoloScreenW, G.HoloScreenH).to_panel(G.Mx, G.My);
    const double px = p[0], py = p[1];

    if (!equip_owned(G, slot, item)) {
        // A finger slid out of the button keeps the count until it comes back or lifts.
        if (on_button(w, px, py, kCraftX, kCraftY))
            hold_control(s, kControlCraft, scr_check_material(G, e->coin, e->scrap));
        if (!hold_done(s)) return false;
        if (!scr_craft(G, slot, item, s.game().hooks())) return false;
        w.audio().play(w.sound("snd_upgrade"), false);
        return true;
    }
    for (int stat = 1; stat <= 2; ++stat) {
        const int level = equip_level(G, slot, item, stat);
        if (!upgrade_offered(level)) continue;
        const double top = kStatTop[stat - 1];
        if (px < kStatX || px > kStatX + kStatW || py < top || py > top + kStatH) continue;
        const Price price = upgrade_price(G, level);
        hold_control(s, stat == 1 ? kControlStat1 : kControlStat2, scr_check_material(G, price.coin, price.scrap));
        if (!hold_done(s)) continue;
        if (!scr_upgrade(G, slot, item, stat)) return false;
        w.audio().play(w.sound("snd_upgrade"), false);
        return true;
    }
    const bool equipped = G.Equip[static_cast<std::size_t>(slot)] == item;
    if (!equipped && G.k_TOUCH0 && on_button(w, px, py, G.HoloScreenW / 2, G.HoloScreenH - 100)) {
        scr_Equip(G, slot, item, s.game().hooks());
        w.audio().play(w.sound("snd_guncharge"), false);
        return true;
    }
    return false;
}

void scr_Equip_to_Surface(sys_Equipment& s, Color colour, double alpha) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const SpriteIndex back = w.sprite("s_holoback");
    d.sprite_ext(back, 0, 0, 0, 2, 2, 0, c_white, 1);
    const int slot = s.Slot_Select_, item = s.Equip_Select_;
    if (const EquipmentEntry* e = equip_entry(G.EquipmentData, slot, item)) {
        scr_draw_set_text(s.game(), 1, 0, w.font("fnt_Aero_small"), G.GuiColor[0], alpha);
        const bool owned = e->available && equip_owned(G, slot, item);
        // Beside the stat panels a long name shrinks to stay clear of them.
        const double room = owned ? 290 : 960, wide = d.string_width(e->equipment) * 1.1;
        const double k = wide > room ? 1.1 * room / wide : 1.1;
        d.text_transformed(25, 75, e->equipment, k, k, 0);
        if (owned) {
            d.sprite_ext(w.sprite("s_equipDisplay_" + std::to_string(slot)), item, 0, sys_Equipment::kDisplayY, 1, 1, 0,
                         c_white, 1);
        } else {
            const SpriteIndex blue = w.sprite("s_equipBlue_" + std::to_string(slot));
            d.sprite_ext(blue, item, 0, sys_Equipment::kDisplayY, 1, 1, 0, c_white, 1);
            if (const SpriteInfo* info = w.assets().sprite_info(blue))
                d.sprite_ext(w.sprite("s_gui_lock"), 0, info->width / 2.0,
                             info->height / 2.0 + sys_Equipment::kDisplayY, 1, 1, 0, c_white, 1);
        }
        d.set_color(colour);
        if (!e->available) {
            draw_unavailable_view(s, *e);
        } else if (!owned) {
            draw_craft_view(s, *e);
        } else {
            draw_stat(s, 1, e->upgrade1, equip_level(G, slot, item, 1));
            draw_stat(s, 2, e->upgrade2, equip_level(G, slot, item, 2));
            const bool equipped = G.Equip[static_cast<std::size_t>(slot)] == item;
            d.set_halign(1);
            if (!equipped)
                d.sprite_ext(w.sprite("s_gui_button_0"), 0, G.HoloScreenW / 2, G.HoloScreenH - 100, 1, 1, 0, c_white,
                             1);
            d.text_color(G.HoloScreenW / 2, G.HoloScreenH - 100, equipped ? "Equipped" : "Equip", 1.25, 1.25, 0,
                         c_white, 1);
            d.set_halign(0);
        }
    }
    d.sprite_ext(back, 1, 0, 0, 2, 2, 0, c_white, 1);
    d.reset_state();
}

}  // namespace zv
