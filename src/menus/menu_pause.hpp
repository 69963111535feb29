#pragma once
// The pause menu of the pause room: five rows (resume, abandon the mission, feedback,
// hold to erase all progress, quit), the development-notes panel beneath them, the
// home icon at the bottom left and the settings icon at the bottom right, which
// opens the settings page in the notes' place.
#include <array>
#include <string_view>

#include "core/game.hpp"

namespace zv {

// The feedback row's label while selected in a build with no feedback address.
inline constexpr std::string_view kFeedbackUnavailable = "Feedback page not available";

class menu_Pause final : public GameObject {
    ZV_OBJECT(menu_Pause, GameObject)
public:
    enum Row : int { RowResume = 0, RowAbandon, RowFeedback, RowErase, RowQuit, RowCount };

    // Row i is 700 x 100, centred at x = ScreenW / 2 and y = 150 + i * 145.
    static constexpr double kRowW = 700, kRowH = 100, kRowTop = 150, kRowPitch = 145;
    static constexpr int kCountMax = 160;

    void create() override;
    // Acts in the last GUI pass, so the panel beside it sees a touch before the menu
    // consumes it (its Credits button works during a pause).
    void draw_gui_end() override;
    void clean_up() override;

    static double row_y(int i) { return kRowTop + i * kRowPitch; }

    int Selected_ = -1;
    int count_ = 0;
    int countmax_ = kCountMax;
    InstanceId devnotes_ = InstanceId::none();
    InstanceId settings_ = InstanceId::none();

private:
    void draw_rows(bool& confirmed);
    bool home_icon();
    void settings_icon();
    void act(bool confirmed);
    void resume();
    void erase_and_restart();
};

// Registers the menus folder's objects by name.
void register_menus(ObjectRegistry& r);

}  // namespace zv
