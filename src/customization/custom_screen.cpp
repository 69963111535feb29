#include "customization/custom_screen.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/input_regions.hpp"
#include "core/widgets.hpp"
#include "customization/company_name.hpp"
#include "equipment/sys_equipment.hpp"

namespace zv {
namespace {

constexpr double kGridGap = 30, kCellWiden = 14;
constexpr double kPageW = 400, kPageH = 80;
constexpr double kNameInset = 30;  // the button's rounded end, kept clear of the name
constexpr const char* kPageNames[3] = {"Company", "Ship", "Crew"};
constexpr const char* kPageTitles[3] = {"COMPANY", "SHIP", "CREW"};

struct Pic {
    SpriteIndex sprite = kNoAsset;
    double w = 100, h = 100;
    double xorig = 0;
    int frames = 0;
};

Pic pic(const World& w, const char* name) {
    Pic p;
    p.sprite = w.sprite(name);
    if (const SpriteInfo* info = w.assets().sprite_info(p.sprite)) {
        p.w = info->width;
        p.h = info->height;
        p.xorig = info->xorig;
        p.frames = info->frames;
    }
    return p;
}

bool listed(const std::vector<int>& list, int n) {
    return n >= 0 && static_cast<std::size_t>(n) < list.size() && list[static_cast<std::size_t>(n)] != 0;
}

constexpr double kCrewRim = 6;  // the chosen crew slot's outline stands off its portrait

void outline(Draw& d, double x1, double y1, double x2, double y2) {
    d.rectangle_color(x1, y1, x2, y2, c_white, 1, true);
    d.rectangle_color(x1 + 1, y1 + 1, x2 - 1, y2 - 1, c_white, 1, true);
}

// A grid of a picture's sub-images; a touched cell becomes the pick. `centred` draws
// each image at its cell's centre moved 20 px down (ships), else at the top-left.
// `scale` shrinks the cells where a picture is larger than the page has room for.
int scr_draw_grid(Game& game, double x, double y, const std::vector<int>& list, const Pic& p, int rows, int columns,
                  double gap, int selected, bool centred, double scale = 1) {
    const Globals& G = game.g();
    Draw& d = game.world().draw();
    const double cw = p.w * scale, ch = p.h * scale;
    int picked = selected;
    for (int n = 0; n < rows * columns; ++n) {
        const double cx = x + (cw + gap) * (n % columns), cy = y + (ch + gap) * (n / columns);
        d.rectangle_color(cx, cy, cx + cw, cy + ch, c_white, 0.15, false);
        if (n >= p.frames) continue;
        const double a = listed(list, n) ? 0.1 : 1;
        if (centred)
            d.sprite_ext(p.sprite, n, cx + cw / 2, cy + ch / 2 + 20 * scale, scale, scale, 0, c_white, a);
        else
            d.sprite_ext(p.sprite, n, cx, cy, scale, scale, 0, c_white, a);
        if (pressed_in(G, cx - kCellWiden, cy - kCellWiden, cx + cw + kCellWiden, cy + ch + kCellWiden)) picked = n;
    }
    if (picked >= 0 && picked < rows * columns) {
        const double sx = x + (cw + gap) * (picked % columns), sy = y + (ch + gap) * (picked / columns);
        outline(d, sx - 5, sy - 5, sx + cw + 5, sy + ch + 5);
    }
    return picked;
}

void title(Draw& d, double x, double y, const std::string& text, double scale, double shadow) {
    d.text_color(x + shadow, y + shadow, text, scale, scale, 0, c_black, 1);
    d.text_color(x, y, text, scale, scale, 0, c_white, 1);
}

void leave_name_entry(sys_Equipment& s, bool keep) {
    if (keep) s.g().CompanyName = company_name_confirm(s.newCompanyName);
    s.set_text_input(false);
}

void name_entry(sys_Equipment& s, double px, double py) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const InputFrame& in = w.input();
    s.newCompanyName = company_name_append(s.newCompanyName, in.text);
    bool enter = false, backspace = false;
    for (Key k : in.keys) {
        enter = enter || k == Key::Enter;
        backspace = backspace || k == Key::Backspace;
    }
    // The entry box sits over the panel's lower half, where a phone keyboard leaves it in view.
    const double bx1 = px + G.HoloScreenW / 2 - 300, bx2 = px + G.HoloScreenW / 2 + 300;
    const double by1 = py + G.HoloScreenH - 300, by2 = py + G.HoloScreenH - 200;
    if (enter) {
        leave_name_entry(s, true);
    } else if (backspace) {
        if (s.newCompanyName.empty())
            leave_name_entry(s, false);
        else
            s.newCompanyName = company_name_pop(s.newCompanyName);
    } else if (G.k_TOUCH0 && !(G.Mx >= bx1 && G.Mx <= bx2 && G.My >= by1 && G.My <= by2)) {
        // A touch beside the field leaves it, keeping a typed name.
        leave_name_entry(s, !s.newCompanyName.empty());
        G.k_TOUCH0 = false;
    }
    if (!s.text_input) return;
    d.rectangle_color(0, 0, G.ScreenW, G.ScreenH, c_black, 0.6, false);
    d.rectangle_color(bx1, by1, bx2, by2, c_white, 1, false);
    d.set_valign(1);
    d.text_color(bx1 + 20, (by1 + by2) / 2, s.newCompanyName + "|", 1, 1, 0, c_black, 1);
    d.set_halign(1);
    d.text_color((bx1 + bx2) / 2, by1 - 40, "COMPANY NAME", 1, 1, 0, c_white, 1);
    d.text_color((bx1 + bx2) / 2, by2 + 40,
                 std::to_string(utf8_length(s.newCompanyName)) + " / " + std::to_string(kCompanyNameMax), 0.7, 0.7, 0,
                 c_silver, 1);
    d.set_halign(0);
    d.set_valign(0);
}

void company_page(sys_Equipment& s, double ax, double ay, double px, double py) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const Pic logo = pic(w, "spr_logo");
    d.sprite_ext(logo.sprite, G.CompanyLogo, ax, ay + 128, 1.5, 1.5, 0, c_white, 1);
    const int picked =
        scr_draw_grid(s.game(), ax + 250, ay + 200, G.LIST_logos, logo, 2, 4, kGridGap, G.CompanyLogo, false);
    if (!s.text_input && picked < logo.frames) G.CompanyLogo = picked;
    const Pic button = pic(w, "s_gui_button_0");
    d.sprite_ext(button.sprite, 0, ax + 200, ay + 40, 1, 1, 0, c_white, 1);
    // Our face runs wider than the button was cut for: a name of the field's full length
    // would spill over the page title, so a long one is shrunk to end inside the button.
    const double room = ax + 200 + (button.w - button.xorig) - kNameInset - (ax + 60);
    const double name_w = d.string_width(G.CompanyName);
    title(d, ax + 60, ay + 15, G.CompanyName, name_w > room ? room / name_w : 1, 1);
    if (!s.text_input) s.game().device().offer_text_field({ax, ay, ax + button.w, ay + 80});
    if (!s.text_input && pressed_in(G, ax, ay, ax + button.w, ay + 80)) {
        s.newCompanyName.clear();
        s.set_text_input(true);
        G.k_TOUCH0 = false;  // the touch that opened the field does not also leave it
    }
    if (s.text_input) name_entry(s, px, py);
}

void ship_page(sys_Equipment& s, double ax, double ay) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const Pic ship = pic(w, "s_rocket");
    // The large ship fits the strip left of the grid: up to twice its size, 20 px from each side.
    const double big = ship.w > 0 ? std::min(2.0, (260 - 40) / ship.w) : 2.0;
    d.sprite_ext(ship.sprite, G.Ship, ax + 20 + ship.w * big / 2, ay + 400, big, big, 0, c_white, 1);
    // Six hulls abreast must fit the page beside the large ship: the cells shrink to fit.
    const double room = G.HoloScreenW - 60 - 260 - 40 - 5 * kGridGap;
    const double scale = std::min(1.0, room / (6 * ship.w));
    const int picked =
        scr_draw_grid(s.game(), ax + 260, ay + 200, G.LIST_ships, ship, 2, 6, kGridGap, G.Ship, true, scale);
    if (picked < ship.frames) G.Ship = picked;  // an empty cell is no hull
    // The parked ship behind the terminal wears the new style at once.
    if (Instance* hero = w.find(G.Hero)) hero->image_index = G.Ship;
}

void crew_page(sys_Equipment& s, double ax, double ay) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const Pic crew = pic(w, "spr_crew");
    const double slot_y[2] = {ay + 120, ay + 340};
    const int who[2] = {G.Captain, G.Engineer};
    const char* label[2] = {"CAPTAIN", "ENGINEER"};
    for (int i = 0; i < 2; ++i) {
        const double x1 = ax + 20, y1 = slot_y[i];
        d.rectangle_color(x1, y1, x1 + crew.w, y1 + crew.h, c_white, 0.2, false);
        if (pressed_in(G, x1, y1, x1 + crew.w, y1 + crew.h)) s.crew_select = i;
        d.sprite_ext(crew.sprite, who[i], x1, y1, 1, 1, 0, c_white, 1);
        // Around the opaque portrait, not under it.
        if (s.crew_select == i)
            outline(d, x1 - kCrewRim, y1 - kCrewRim, x1 + crew.w + kCrewRim, y1 + crew.h + kCrewRim);
        d.text_color(x1, y1 - 30 - kCrewRim - 4, label[i], 0.6, 0.6, 0, c_white, 0.8);
    }
    int& target = s.crew_select == 0 ? G.Captain : G.Engineer;
    const int picked = scr_draw_grid(s.game(), ax + 260, ay + 200, G.LIST_crew, crew, 2, 4, kGridGap, target, false);
    if (picked < crew.frames) target = picked;
}

}  // namespace

void scr_Custom_page_menu(sys_Equipment& s, Color colour) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const TerminalDrawData& t = G.TerminalDrawData;
    d.sprite_ext(w.sprite("s_gui_rocketoutline"), 0, t.screenx + 50, t.screeny + 200, 0.75, 0.75, 0, colour, 1);
    for (int i = 0; i < 3; ++i) {
        const double x = t.screenx + 300, y = t.screeny + 140 + 100 * i;
        d.rectangle_color(x, y, x + kPageW, y + kPageH, colour, 0.2, false);
        if (s.cState == i) d.rectangle_color(x, y, x + kPageW, y + kPageH, colour, 1, true);
        d.text_color(x + 60, y + 20, kPageNames[i], 1, 1, 0, colour, 1);
        if (G.Regionstate == kRegionWorkArea && pressed_in(G, x, y, x + kPageW, y + kPageH) && s.cState != i) {
            if (s.text_input) s.set_text_input(false);  // leaving the page leaves the name field
            s.cState = i;
        }
    }
}

void scr_CustomScreen(sys_Equipment& s, Color /*colour*/, double /*opacity*/) {
    Globals& G = s.g();
    World& w = s.world();
    Draw& d = w.draw();
    const double px = G.ScreenW / 2 - G.HoloScreenW / 2, py = G.TerminalDrawData.terminaly - G.HoloScreenH;
    const double ax = px + 60, ay = py + 60;
    const SpriteIndex back = w.sprite("s_holoback");
    d.sprite_ext(back, 0, px, py, 2, 2, 0, c_white, 1);
    scr_draw_set_text(s.game(), 0, 0, w.font("fnt_Aero_small"), c_white, 1);
    // The title keeps inside the panel whatever its length.
    d.set_halign(2);
    title(d, px + G.HoloScreenW - 80, ay, kPageTitles[std::clamp(s.cState, 0, 2)], 1.6, 2);
    d.set_halign(0);
    switch (s.cState) {
        case 0:
            company_page(s, ax, ay, px, py);
            break;
        case 1:
            ship_page(s, ax, ay);
            break;
        default:
            crew_page(s, ax, ay);
            break;
    }
    if (!s.text_input) d.sprite_ext(back, 1, px, py, 2, 2, 0, c_white, 1);
    d.reset_state();
}

}  // namespace zv
