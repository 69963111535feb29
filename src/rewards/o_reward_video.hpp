#pragma once
// The desktop build's stand-in for the rewarded-video service: a short screen of the
// game's own (a countdown over an animated panel, no network) that credits the video
// through scr_adreward when it plays to the end, and credits nothing when closed early.
#include "core/game.hpp"

namespace zv {

class o_reward_video final : public GameObject {
    ZV_OBJECT(o_reward_video, GameObject)
public:
    static constexpr int kLength = 300;  // frames the video plays
    // The film panel, centred on the screen, and the close button at its top right.
    static constexpr double kPanelW = 900, kPanelH = 1200;
    static constexpr double kCloseW = 180, kCloseH = 80;

    void create() override;
    void step() override;
    void draw_gui_end() override;

    double close_x() const;  // centre of the close button
    double close_y() const;

    int Played_ = 0;     // frames shown so far
    bool first_ = true;  // the first frame takes no touch
};

}  // namespace zv
