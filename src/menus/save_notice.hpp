#pragma once
// "Progress not saved" and why, at the top of the screen for a few seconds, over
// whatever room is showing, the first time a save fails in a run. Play goes on.
#include <string>

#include "core/game.hpp"

namespace zv {

class o_save_notice final : public GameObject {
    ZV_OBJECT(o_save_notice, GameObject)
public:
    static constexpr int kFrames = 300;  // five seconds
    o_save_notice() { persistent = true; }
    void create() override;
    void step() override;
    void draw_gui_end() override;

    std::string reason_;
    int left_ = kFrames;
};

// Shows the notice unless one was shown already in this run.
void scr_save_failed(Game& game, const std::string& reason);

}  // namespace zv
