#pragma once
// The equipment screen: the terminal with its two tabs, the slot column and the item
// grid, and above it the selected item's hologram panel with its craft, upgrade and
// Equip controls. The customize tab's page lives in customization/.
#include <array>
#include <string>

#include "core/game.hpp"
#include "terminal/holo_screen.hpp"

namespace zv {

class sys_Equipment final : public GameObject {
    ZV_OBJECT(sys_Equipment, GameObject)
public:
    void create() override;
    void alarm(int timer) override;
    void draw_gui_end() override;
    void clean_up() override;

    int State_ = 0;  // tab: 0 equipment, 1 customize
    int cState = 0;  // customize page: 0 company, 1 ship, 2 crew
    int crew_select = 0;
    std::string newCompanyName;
    bool text_input = false;
    int Slot_Select_ = 0;
    int Equip_Select_ = -1;
    int Hold_ = 0;
    int HoldMax_ = 100;
    bool Activate_ = false;
    int ActiveControl_ = -1;  // the control the current hold began on
    bool locked_ = true;
    int UpdateScreen_ = 0;
    double surfw_ = 1000, surfh_ = 800;
    static constexpr double kDisplayY = 125;  // the item picture's top in the panel; the hold fills it
    double HoloX_ = 0, HoloY_ = 0;
    std::array<int, 3> LIST_equip_{-1, -1, -1};

    ProjectedPanel& panel() { return panel_; }
    // Opens (or re-opens) the item panel: a fresh hologram showing the current panel.
    void open_panel();
    // Starts or stops the platform's text input for the company name.
    void set_text_input(bool on);

private:
    ProjectedPanel panel_;
};

// A touch-down this frame within x1..x2, y1..y2 (edges included): the terminal's and the pages' buttons.
bool pressed_in(const Globals& G, double x1, double y1, double x2, double y2);

// The terminal part: tabs, and the slot column with the item grid or the page menu.
// Handles their touches and stores the selection in the screen.
void scr_Equip_to_Terminal(sys_Equipment& s, Color colour, double alpha);
// The panel's touches: holds, crafts, upgrades, Equip. True when a purchase went through.
bool scr_Equip_panel_input(sys_Equipment& s);
// Draws the panel in panel coordinates (into the off-screen surface).
void scr_Equip_to_Surface(sys_Equipment& s, Color colour, double alpha);
// The selected item's large picture filling upward while a hold lasts.
void scr_Equip_hold_effect(sys_Equipment& s);

// Registers the equipment folder's objects by name.
void register_equipment(ObjectRegistry& r);

}  // namespace zv
