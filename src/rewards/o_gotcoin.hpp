#pragma once
// The coin popup: "Bounty Reward : " and the amount in gold near the top of the screen
// (on the terminal while the reward panel shows), for 200 frames and then gone.
#include <utility>

#include "core/game.hpp"

namespace zv {

class o_gotcoin final : public GameObject {
    ZV_OBJECT(o_gotcoin, GameObject)
public:
    static constexpr int kLife = 300;
    static constexpr Color kGold{255, 223, 0};
    static constexpr double kRowHeight = 110;    // fnt_Aero_large and a little air
    static constexpr double kScreenMargin = 30;  // from the terminal screen's sides

    void create() override;
    void step() override;
    void draw_gui_end() override;

    int coin_ = 0;
    double alpha_ = 0.75;
    int row_ = 0;  // popups still showing when this one came

    // Top centre of the popup's first line.
    std::pair<double, double> anchor() const;
};

// Adds the amount to Coin and shows it in a popup. Only the reward screen pays through it.
void scr_coin(Game& game, int amount);

}  // namespace zv
