#pragma once
// The settings page, shown in the terminal below the pause menu's rows in place of
// the development notes: the two volumes in steps of ten, screen shake, and where
// the device has them vibration and full screen. Every change applies at once and
// is kept in the settings file.
#include <string>

#include "core/game.hpp"

namespace zv {

class menu_Settings final : public GameObject {
    ZV_OBJECT(menu_Settings, GameObject)
public:
    // The lines of the page, top to bottom, in the terminal screen.
    static constexpr double kTitleY = 10, kFirstLineY = 110, kLinePitch = 95, kButtonH = 70;
    static constexpr double kStepW = 90, kToggleW = 180, kBackW = 300, kBackH = 75, kBackFromBottom = 65;

    // Handles its touches before the pause menu takes the frame's touch.
    void draw_gui() override;

private:
    bool button(double x1, double y1, double w, double h, const std::string& label);
    bool volume_line(double top, const char* label, int& percent);
    bool toggle_line(double top, const char* label, bool& on);
};

}  // namespace zv
