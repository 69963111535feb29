#include "rewards/o_gotcoin.hpp"

#include <string>

namespace zv {

void scr_coin(Game& game, int amount) {
    game.g().Coin += amount;
    game.world().create<o_gotcoin>(0, 0, [amount](o_gotcoin& p) { p.coin_ = amount; });
}

void o_gotcoin::create() {
    alpha_ = 0.75;
    set_timer(0, kLife);
}

void o_gotcoin::step() {
    const int left = timer(0);
    // The drop grows with the frames left, so at 100 it takes the whole opacity at once.
    if (left >= 0 && left <= 100) alpha_ -= left * 0.01;
    if (alpha_ <= 0) world().destroy(id());
}

void o_gotcoin::draw_gui_end() {
    const Globals& G = g();
    Draw& d = draw_api();
    d.set_font(world().font("fnt_Aero_large"));
    d.set_halign(1);
    d.set_valign(0);
    d.text_color(G.ScreenW / 2, G.ScreenH / 8 + 80, "Bounty Reward : " + std::to_string(coin_), 1, 1, 0, kGold, alpha_);
    d.set_halign(0);
}

}  // namespace zv
