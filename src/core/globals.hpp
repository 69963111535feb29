#pragma once
// The game's global data, one object owned by the Game: a restart or a test builds
// a fresh one. Names are the game's own.
#include <array>
#include <string>
#include <vector>

#include "core/state.hpp"
#include "platform/types.hpp"
#include "runtime/audio.hpp"
#include "runtime/instance_id.hpp"

namespace zv {

struct Region {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool contains(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

inline constexpr int kRegionMenuBar = 0, kRegionWorkArea = 1, kRegionUpperArea = 2;

// Display, input, regions, camera and effects: what boot and the shared screen code own.
struct SystemGlobals {
    bool SaveFailureShown = false;  // the player has been told a save failed in this run
    // --- screen
    double ScreenW = 1080, ScreenH = 1920;
    double maxplaywidth = 1280;
    double midx = 540;
    double lXstop = -100, rXstop = 1180;
    // Centres of the bottom menu's five icons, set from the screen width by the controller.
    std::array<double, 5> ARY_menu_x{120, 330, 540, 750, 960};
    double Rotation = 0;
    bool Debug = false;
    bool Connected = false;

    // --- input, sampled at the beginning of every frame
    double Mx = 0, My = 0;
    bool k_TOUCH0 = false, k_TOUCH0_HOLD = false, k_TOUCH0_RELEASE = false, k_BACK = false;

    // --- view
    double ViewX = 0, ViewY = 0;
    InstanceId Camera;
    double follow_zoom = 1, zoom_spd_ = 0.02;

    // --- interface colours (guialpha holds entries 0 and 1, GuiAlpha only entry 2)
    std::array<Color, 3> GuiColor{};
    std::array<double, 3> guialpha{};
    std::array<double, 3> GuiAlpha{};

    // --- regions: per game state, MenuBar / WorkArea / UpperArea (state 6 has none)
    PerState<std::vector<Region>> ARY_region{};
    double shipclampy1 = 480, shipclampy2 = 1760;
    int Regionstate = kRegionWorkArea;

    // --- game state (the state machine owns the rules)
    GameState Gamestate = MainMenu, prevgamestate = MainMenu;
    std::uint64_t state_changes = 0;  // counts scr_Gamestate calls, so a nested one is seen
    InstanceId Hero;

    // --- particle ambience and systems
    int particle_ambience_ = 0;
    int ps_floor = -1, ps_mid = -1, ps_ceil = -1;
    int pt_Falling_Dots = -1, pt_Warp_Dots = -1, pt_flash1 = -1, pt_flash2 = -1, pt_explosion_particle1 = -1,
        pt_hitflare_1 = -1, pt_lines = -1, pt_force = -1, pt_e10 = -1, pt_e11 = -1, pt_e0_1_0 = -1, pt_e0_1_1 = -1;
};

// The hero, its steering and hull, and the drawing depths (lower draws on top).
struct FlightGlobals {
    double Snare = 0;  // frames of snare left
    double herotween = 30;
    bool invincible = false;
    bool shipcontrol = false;
    double shipcontroldis = 350;
    double coinshadow = 0, scrapshadow = 0;
    double L_gui = -3, L_partnear = -200, L_effects = -100, L_hero = 0, L_enemy = 100, L_structure = 200,
           L_partfar = 300, L_structurefar = 400, L_bkg = 500;
    double HeroX = 0, HeroY = 0;
    double HULLMAX = 100, HULL = 100;
    double FlashRed_ = 0;  // the red vignette of a hit, fading
    double Sinewave0 = 0;
    double HeroGotoX = 0, HeroGotoY = 0;
    Voice Music;  // the music track now playing
};

}  // namespace zv
