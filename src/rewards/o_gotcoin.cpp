#include "rewards/o_gotcoin.hpp"

#include <string>

#include "rewards/sys_reward.hpp"

namespace zv {

void scr_coin(Game& game, int amount) {
    game.g().Coin = add_count(game.g().Coin, amount);
    game.world().create<o_gotcoin>(0, 0, [amount](o_gotcoin& p) { p.coin_ = amount; });
}

void o_gotcoin::create() {
    alpha_ = 0.75;
    set_timer(0, kLife);
    // A popup made while another still shows takes the line below it.
    row_ = static_cast<int>(world().count<o_gotcoin>()) - 1;
}

void o_gotcoin::step() {
    const int left = timer(0);
    // The drop grows with the frames left, so at 100 it takes the whole opacity at once.
    if (left >= 0 && left <= 100) alpha_ -= left * 0.01;
    if (alpha_ <= 0) world().destroy(id());
}

std::pair<double, double> o_gotcoin::anchor() const {
    const Globals& G = g();
    // The reward panel's coin row lies where the popup would be; while the panel
    // shows, the popup sits on the terminal's empty screen below it instead.
    if (world().exists<sys_Reward>()) {
        const TerminalDrawData& t = G.TerminalDrawData;
        return {t.screenx + t.screenw / 2, t.screeny + t.screenh / 3};
    }
    return {G.ScreenW / 2, G.ScreenH / 8 + 80};
}

void o_gotcoin::draw_gui_end() {
    Draw& d = draw_api();
    d.set_font(world().font("fnt_Aero_large"));
    d.set_halign(1);
    d.set_valign(0);
    const auto [ax, ay] = anchor();
    const std::string text = "Bounty Reward : " + std::to_string(coin_);
    double scale = 1;
    if (world().exists<sys_Reward>()) {  // kept inside the terminal's screen
        const double room = g().TerminalDrawData.screenw - 2 * kScreenMargin, wide = d.string_width(text);
        if (wide > room) scale = room / wide;
    }
    d.text_color(ax, ay + row_ * kRowHeight * scale, text, scale, scale, 0, kGold, alpha_);
    d.set_halign(0);
}

}  // namespace zv
