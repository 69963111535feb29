#include "game/hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "core/utilities.hpp"
#include "core/widgets.hpp"
#include "game/sys_game.hpp"
#include "game/sys_system.hpp"
#include "maths/maths.hpp"

namespace zv {
namespace {

constexpr double kWedgeArc = 7.5, kWedgeInner = 150, kWedgeOuter = 185;
constexpr double kDisplayDim = 0.35, kDisplayBright = 0.85;
constexpr double kBarHeight = 60, kBarTextY = 35;
constexpr double kShieldGlow = 120;  // depth of the shield's white rim from each screen edge

void draw_vignette(SYS_Game& c) {
    Globals& G = c.g();
    World& w = c.world();
    Color tint = c_red;
    if (G.invincible) {
        tint = c_white;
        G.FlashRed_ = scr_approach(G.FlashRed_, 0.2, 0.05);
    } else {
        G.FlashRed_ = scr_approach(G.FlashRed_, 0, 0.025);
    }
    if (G.FlashRed_ <= 0) return;
    // Four triangles from the screen edges to its centre. The texture's opacity runs
    // from full at v = 0 to none at v = 1, so each corner-corner-centre triangle fades
    // from its edge to the centre in one batch.
    const SpriteIndex ramp = w.sprite("s_gui_vignette");
    const SpriteInfo* info = w.assets().sprite_info(ramp);
    if (!info) return;
    const auto W = static_cast<float>(G.ScreenW), H = static_cast<float>(G.ScreenH);
    const float cx = W / 2, cy = H / 2;
    const auto uw = static_cast<float>(info->width), vh = static_cast<float>(info->height);
    const float edges[4][4] = {{0, 0, W, 0}, {W, H, 0, H}, {W, 0, W, H}, {0, H, 0, 0}};  // top, bottom, right, left
    // The shield's rim stays a glow along the edges: faded out to the centre, the
    // white would lie over the whole field like milk.
    const auto band = static_cast<float>(std::min<double>(kShieldGlow, std::min(cx, cy)));
    // Where a triangle ends inside the screen: at the centre, or for the shield one band in.
    const auto inner = [&](float p, float mid) {
        if (!G.invincible) return mid;
        return p < mid ? p + band : p - band;
    };
    Quad q[4];
    for (int i = 0; i < 4; ++i) {
        const float x0 = edges[i][0], y0 = edges[i][1], x1 = edges[i][2], y1 = edges[i][3];
        q[i] = Quad{{x0, x1, inner(x1, cx), inner(x0, cx)}, {y0, y1, inner(y1, cy), inner(y0, cy)}, 0, 0, uw, vh, tint,
                    static_cast<float>(G.FlashRed_)};
    }
    w.renderer().quads(ramp, q, 4, Blend::Normal);
}

void redraw_hull_surface(SYS_Game& c) {
    Globals& G = c.g();
    Draw& d = c.world().draw();
    if (!d.surface_exists(c.surf_gui_shipdisplay_)) c.surf_gui_shipdisplay_ = d.surface_create(300, 300);
    if (!d.surface_set_target(c.surf_gui_shipdisplay_)) return;
    c.world().renderer().clear(c_black, 0);
    const double a = std::clamp(c.ship_display_update_, kDisplayDim, kDisplayBright);
    const SpriteIndex pixel = c.world().sprite("s_pixel");
    const int n = hud_wedge_count(G.HULL, G.HULLMAX);
    for (int i = 0; i < n; ++i) {
        const double d0 = -kWedgeArc * i, d1 = -kWedgeArc * (i + 1);
        d.sprite_pos(pixel, 1, lengthdir_x(kWedgeInner, d0), lengthdir_y(kWedgeInner, d0), lengthdir_x(kWedgeOuter, d0),
                     lengthdir_y(kWedgeOuter, d0), lengthdir_x(kWedgeOuter, d1), lengthdir_y(kWedgeOuter, d1),
                     lengthdir_x(kWedgeInner, d1), lengthdir_y(kWedgeInner, d1), a);
    }
    d.surface_reset_target();
}

void draw_hull_display(SYS_Game& c) {
    Globals& G = c.g();
    if (G.HULL != c.last_hull_) c.ship_display_update_ = 4;
    c.ship_display_update_ = scr_approach(c.ship_display_update_, kDisplayDim, 0.025);
    c.last_hull_ = G.HULL;
    if (c.ship_display_update_ > kDisplayDim) redraw_hull_surface(c);
    if (G.Gamestate != Combat) return;
    Draw& d = c.world().draw();
    if (!d.surface_exists(c.surf_gui_shipdisplay_)) return;
    const auto pos = scr_pos_to_gui(G, G.HeroX, G.HeroY);
    d.surface(c.surf_gui_shipdisplay_, pos[0], pos[1], 1, 1, c_white, 1);
    d.surface(c.surf_gui_shipdisplay_, pos[0], pos[1], -1, 1, c_white, 1);
}

void draw_steering(SYS_Game& c) {
    const Globals& G = c.g();
    if (!flight_hud_state(G.Gamestate)) return;
    if (!G.shipcontrol || G.Regionstate != kRegionWorkArea) return;
    const auto pos = scr_pos_to_gui(G, G.HeroGotoX, G.HeroGotoY + G.shipcontroldis);
    Draw& d = c.world().draw();
    // The ring art has radius 150 at scale 1, like the circle the finger steers in.
    d.sprite_ext(c.world().sprite("s_gui_steer"), 0, pos[0], pos[1], 1, 1, 0, G.GuiColor[0], G.guialpha[0]);
    d.set_alpha(1);
}

// The pause icon sits where a thumb rests: it pauses on a touch that begins and ends
// on it without steering, never on a steering finger passing over it.
bool pause_icon_tapped(SYS_Game& c, double x, double y) {
    const Globals& G = c.g();
    const bool on = maths::hypot(G.Mx - x, G.My - y) <= kMenuIconRadius;
    if (G.k_TOUCH0) c.pause_armed_ = on;
    if (G.shipcontrol) c.pause_armed_ = false;
    if (!G.k_TOUCH0_RELEASE) return false;
    const bool tapped = c.pause_armed_ && on;
    c.pause_armed_ = false;
    return tapped;
}

void draw_bottom_menu(SYS_Game& c) {
    Game& game = c.game();
    Globals& G = c.g();
    const SpriteIndex icons = c.world().sprite("s_icon_menu");
    for (int i = 0; i < kMenuIcons; ++i) {
        if (!hud_icon_shown(i, G.Gamestate, G.Milestone)) {
            if (i == kPauseIcon) c.pause_armed_ = false;
            continue;
        }
        const double x = G.ARY_menu_x[static_cast<std::size_t>(i)], y = G.ScreenH - kMenuIconRise;
        const bool pressed = scr_click_button(game, x, y, icons, i, c_white, 0.65, kMenuIconRadius);
        if (i == kPauseIcon ? pause_icon_tapped(c, x, y) : pressed) scr_Gamestate(game, hud_icon_request(i));
    }
}

// Narrowed to end before the next icon: a count near its ceiling has ten digits.
void draw_counter(Draw& d, double x, double room, const std::string& text, double alpha) {
    const double width = d.string_width(text);
    const double scale = width > room && width > 0 ? room / width : 1;
    d.text_color(x, kBarTextY, text, scale, 1, 0, c_white, alpha);
}

void draw_currency_bar(SYS_Game& c) {
    Globals& G = c.g();
    World& w = c.world();
    Draw& d = w.draw();
    G.coinshadow = hud_ease(G.coinshadow, G.Coin);
    G.scrapshadow = hud_ease(G.scrapshadow, G.Scrap);

    scr_draw_set_text(c.game(), 1, 0, w.font("fnt_Aero_small"), c_white, 1);
    d.rectangle_color(0, 0, G.ScreenW, kBarHeight, c_black, 0.25, false);
    const double a = G.Gamestate == Combat ? 0.25 : 1;
    const SpriteIndex coin = w.sprite("s_gui_coin"), scrap = w.sprite("s_gui_scrap");
    const SpriteInfo* scrap_info = w.assets().sprite_info(scrap);
    const double gap = scrap_info ? scrap_info->width : 0;
    auto number = [](double v) { return std::to_string(static_cast<long long>(v)); };

    const double scrap_x = G.ScreenW / 3.5, gem_x = G.ScreenW - 200;
    d.sprite_ext(coin, 0, 30, kBarTextY, 1, 1, 0, c_white, a);
    draw_counter(d, 30 + gap, scrap_x - gap / 2 - (30 + gap), number(hud_shown(G.coinshadow, G.Coin)), a);
    d.sprite_ext(scrap, 0, scrap_x, kBarTextY, 1, 1, 0, c_white, a);
    draw_counter(d, scrap_x + gap, gem_x - (scrap_x + gap), number(hud_shown(G.scrapshadow, G.Scrap)), a);
    draw_counter(d, gem_x + gap, G.ScreenW - (gem_x + gap), number(std::ceil(G.Gem)), a);
    d.set_alpha(1);
}

}  // namespace

int hud_wedge_count(double hull, double hull_max) {
    if (hull_max <= 0) return 0;
    int n = 0;
    while (n < kHullWedges && n < kHullWedges * hull / hull_max) ++n;
    return n;
}

double hud_ease(double shadow, double target) {
    if (shadow == target) return target;
    const double next = shadow + (target - shadow) * 0.05;
    // The shown value already rests on the target; stop the tail of the roll there.
    return std::abs(target - next) < 1e-3 ? target : next;
}

double hud_shown(double shadow, double target) {
    return shadow < target ? std::ceil(shadow) : std::floor(shadow);
}

bool hud_icon_shown(int icon, GameState state, int milestone) {
    const bool terminal = state == Navigation || state == Equipment;
    switch (icon) {
        case 0:
            return terminal;
        case 1:
            return terminal || state == Idle;
        case 2:
            return (terminal || state == Idle) && milestone >= 5;
        case 3:
            return terminal || state == Idle || state == Combat;
        default:
            return false;
    }
}

GameState hud_icon_request(int icon) {
    static constexpr GameState kRequests[kMenuIcons] = {Idle, Navigation, Equipment, Pause};
    return icon >= 0 && icon < kMenuIcons ? kRequests[icon] : Idle;
}

void scr_draw_hud(SYS_Game& c) {
    if (c.loading_) scr_drawloadscreen(c.game());
    Globals& G = c.g();
    if (!c.world().exists(G.Hero)) return;
    draw_vignette(c);
    draw_hull_display(c);
    draw_steering(c);
    draw_bottom_menu(c);
    draw_currency_bar(c);
    if (G.Gamestate != Combat) return;
    scr_draw_status_bar(c.game(), G.HULL, G.HULLMAX, 1, 0, c_red, StatusLabel{c.world().sprite("s_gui_hp"), {}});
}

}  // namespace zv
