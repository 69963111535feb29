#pragma once
// The title hologram of the main menu: one button, "Begin" for a new game or
// "Continue" when a save file exists.
#include "terminal/sys_hologram.hpp"

namespace zv {

class holo_Main_menu final : public sys_Hologram {
    ZV_OBJECT(holo_Main_menu, sys_Hologram)
public:
    void create() override;
    void draw_gui_begin() override;  // the label and the touch

    // The button's centre and reach, from the image size and the anchor.
    double button_x() const;
    double button_y() const;
    double button_radius() const;
};

}  // namespace zv
