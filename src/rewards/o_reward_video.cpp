#include "rewards/o_reward_video.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "maths/maths.hpp"
#include "rewards/sys_reward.hpp"

namespace zv {
namespace {

constexpr Color kFilmDark{6, 10, 24};
constexpr Color kAccent{120, 255, 170};

}  // namespace

void o_reward_video::create() {
    depth = -10000;  // over the reward screen and the HUD
    Played_ = 0;
    first_ = true;
}

void o_reward_video::step() {
    // The count rises before the test, so the 300th step is the one that ends the film and pays.
    if (++Played_ < kLength) return;
    // The game reference is fetched before destroy(), so the credit call asks nothing more of this
    // instance.
    Game& gm = game();
    world().destroy(id());
    scr_adreward(gm);
}

double o_reward_video::close_x() const {
    // Keeps the button's right edge 20 inside the panel: on a screen 1080 wide the panel ends at
    // 990, the centre is 880 and the button ends at 970.
    return g().ScreenW / 2 + kPanelW / 2 - kCloseW / 2 - 20;
}

double o_reward_video::close_y() const {
    return g().ScreenH / 2 - kPanelH / 2 + kCloseH / 2 + 20;
}

void o_reward_video::draw_gui_end() {
    Globals& G = g();
    World& w = world();
    Draw& d = draw_api();
    const double t = Played_;
    const double x1 = G.ScreenW / 2 - kPanelW / 2, y1 = G.ScreenH / 2 - kPanelH / 2;
    const double x2 = x1 + kPanelW, y2 = y1 + kPanelH;
    d.rectangle_color(0, 0, G.ScreenW, G.ScreenH, c_black, 0.9, false);
    d.rectangle_color(x1, y1, x2, y2, kFilmDark, 1, false);

    // The film: the system's backdrop scrolling past, a ship weaving through it, a coin
    // ship crossing, and the title pulsing in.
    const SpriteIndex bkg = w.sprite(G.Biome == 1 ? "s_bkg_1" : "s_bkg_0");
    if (const SpriteInfo* bi = w.assets().sprite_info(bkg)) {
        const double bh = bi->height, scroll = std::fmod(t * 6, bh - kPanelH);
        d.sprite_part_ext(bkg, 0, (bi->width - kPanelW) / 2, bh - kPanelH - scroll, kPanelW, kPanelH, x1, y1, 1, 1,
                          c_white, 1);
    }
    const double cx = G.ScreenW / 2;
    const double ship_x = cx + maths::sin(t * 0.04) * 260, ship_y = y2 - 330 + maths::sin(t * 0.09) * 30;
    d.sprite_ext(w.sprite("s_rocket_fire"), t * 0.4, ship_x, ship_y + 90, 1, 1, 0, c_white, 1);
    d.sprite_ext(w.sprite("s_rocket"), 0, ship_x, ship_y, 1, 1, 0, c_white, 1);
    // The coin ship flies in and out through the film's edges: only its part inside shows.
    const SpriteIndex coin = w.sprite("s_CoinShip");
    if (const SpriteInfo* ci = w.assets().sprite_info(coin)) {
        constexpr double kCoinScale = 0.8;
        const double cw = ci->width * kCoinScale, ch = ci->height * kCoinScale;
        const double left = x1 - cw + std::fmod(t * 5, kPanelW + cw);
        const double from = std::max(left, x1), to = std::min(left + cw, x2);
        if (to > from)
            d.sprite_part_ext(coin, 0, (from - left) / kCoinScale, 0, (to - from) / kCoinScale, ci->height, from,
                              y1 + 420 - ch / 2, kCoinScale, kCoinScale, c_white, 1);
    }

    d.set_font(w.font("fnt_atomic"));
    d.set_halign(1);
    d.set_valign(1);
    const double pulse = 0.75 + 0.25 * maths::sin(t * 0.1);
    d.text_color(cx, y1 + 250, "ZORVANE", 1.4, 1.4, 0, kAccent, std::min(1.0, t / 40) * pulse);
    d.set_font(w.font("fnt_Aero_small"));
    d.text_color(cx, y1 + 340, "Claim the frontier", 1, 1, 0, c_white, std::clamp((t - 30) / 40, 0.0, 1.0));

    // Countdown and progress along the bottom of the film.
    const int left = static_cast<int>(std::ceil((kLength - Played_) / 60.0));
    d.rectangle_color(x1, y2 - 120, x2, y2, c_black, 0.6, false);
    d.text_color(cx, y2 - 70, "Reward in " + std::to_string(std::max(left, 0)), 1, 1, 0, c_white, 1);
    const double done = std::clamp(t / kLength, 0.0, 1.0);
    d.rectangle_color(x1, y2 - 12, x1 + kPanelW * done, y2, kAccent, 1, false);
    d.rectangle_color(x1, y1, x2, y2, kAccent, 0.8, true);

    // Closing early gives up the reward.
    const double bx = close_x(), by = close_y();
    d.rectangle_color(bx - kCloseW / 2, by - kCloseH / 2, bx + kCloseW / 2, by + kCloseH / 2, c_black, 0.6, false);
    d.rectangle_color(bx - kCloseW / 2, by - kCloseH / 2, bx + kCloseW / 2, by + kCloseH / 2, c_white, 0.9, true);
    d.text_color(bx, by, "Close", 0.8, 0.8, 0, c_white, 1);
    d.set_halign(0);
    d.set_valign(0);

    const bool touch = G.k_TOUCH0 && !first_;
    first_ = false;
    if (touch && std::abs(G.Mx - bx) <= kCloseW / 2 && std::abs(G.My - by) <= kCloseH / 2) {
        G.k_TOUCH0 = false;
        world().destroy(id());
    }
}

}  // namespace zv
