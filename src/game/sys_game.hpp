#pragma once
// The game controller: creates the global data, loads the save or starts a new
// game, runs the start-up sequence and the start of play, steers the hero toward
// the finger, regenerates the hull and spawns the background rocks.
#include <array>

#include "core/game.hpp"
#include "game/hud.hpp"

namespace zv {

class SYS_Game final : public GameObject {
    ZV_OBJECT(SYS_Game, GameObject)
public:
    SYS_Game() { persistent = true; }
    void create() override;
    void begin_step() override;  // the steering
    void alarm(int timer) override;
    void step() override;
    void end_step() override { hud_step(*this); }
    void draw_gui_end() override;
    void clean_up() override;

    bool loading_ = true;
    GameState start_state_ = MainMenu;  // where play starts without a save (scr_Play)
    double herotweenmax_ = 30;
    double ship_display_update_ = 1;
    double last_hull_ = 100;
    SurfaceIndex surf_gui_shipdisplay_ = kNoAsset;
    double frequency_ = 0.035, timer_ = 0;
    bool pause_armed_ = false;  // the touch under way began on the pause icon, not steering

private:
    void start_of_play();
    void steer();
};

// The spot of the shield button: a touch-down there never steers.
inline constexpr double kShieldSpotX = 75, kShieldSpotFromBottom = 800, kShieldSpotRadius = 100;

}  // namespace zv
