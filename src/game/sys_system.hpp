#pragma once
#include "core/game.hpp"

namespace zv {

// The first object of the game: prepares the display, samples the finger and the
// back key at the start of every frame, and routes between the three rooms.
class SYS_System final : public GameObject {
    ZV_OBJECT(SYS_System, GameObject)
public:
    SYS_System() { persistent = true; }
    void create() override;
    void begin_step() override;
    void room_start() override;
    void draw_gui_end() override;

    double standard_ratio_ = 0.5625;
};

// Installs the interface colours and opacities.
void scr_interface_customization(Globals& g);
// "LOADING..." over black, on top of everything while the controller loads.
void scr_drawloadscreen(Game& game);

}  // namespace zv
