#pragma once
// The campaign's global data: currencies, progress, identity, equipment, the star
// map and the tables built from the screen layout. The game's Globals inherit it.
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/globals.hpp"
#include "core/terminal_geometry.hpp"
#include "data/bounty.hpp"
#include "data/equipment_catalogue.hpp"
#include "data/formations.hpp"
#include "data/grid.hpp"

namespace zv {

// Currencies and the tutorial counter stop at this ceiling instead of wrapping; the
// save loader takes counts up to it, so whatever play reaches loads again as written.
inline constexpr int kCountCeiling = std::numeric_limits<int>::max();

// count + amount (amount >= 0), held at the ceiling.
constexpr int add_count(int count, int amount) {
    return amount > kCountCeiling - count ? kCountCeiling : count + amount;
}

struct CampaignGlobals {
    int RewardMultiplier = 2;  // coins of a bounty when the advert is watched
    int Faction = 0;           // dominant enemy faction of the current system
    int Biome = 0;             // look of the current system

    // --- equipment owned and equipped
    std::array<std::vector<int>, kEquipSlots> LIST_Equip{};  // items owned per slot, in the order first equipped
    EquipProgress ARY_Equip = scr_set_equip_Array_default();
    std::array<int, kEquipSlots> Equip{-1, -1, -1};  // item equipped per slot, -1 none
    std::array<bool, 4> ActivateEquip{};             // one-shot triggers for the equipped items

    // --- identity
    std::string CompanyName = "CompanyName";
    int CompanyLogo = 0, Ship = 0, Captain = 0, Engineer = 0;
    std::vector<int> LIST_logos, LIST_ships, LIST_crew;

    // --- economy
    double UpgradeIncreaseAmount = 0.1;  // stat step per upgrade level
    int UpgradeCoinBase = 250, UpgradeScrapBase = 350;
    std::vector<int> Fib = scr_Fib();
    int Coin = 0, Scrap = 0, Gem = 0;

    int Boss = 1;       // 1 until the boss of the game is destroyed
    int Milestone = 0;  // tutorial progress

    // --- tables built once from the screen layout and the asset sizes
    double HoloScreenW = 1000, HoloScreenH = 800;
    zv::TerminalDrawData TerminalDrawData{};                                 // scr_set_Terminal_draw_data
    Grid<Region> GRID_formation_regions{kFormationColumns, kFormationRows};  // set_GRID_formation_regions
    FormationGrid GRID_faction_formations = set_GRID_faction_formations();
    EquipmentCatalogue EquipmentData = scr_set_equipment_data();

    // --- the star map of the current system
    int Overworld_Location = -1;  // list index of the location the ship is at
    int Overworld_Selected = -1;  // list index picked on the star map
    OverworldList LIST_Overworld;
    Grid<int> GRID_Overworld{10, 10, 0};  // the first regeneration makes it 6 x 6
};

// What campaign operations ask of the world around them. Every hook may be empty,
// in which case that effect is skipped (tests, tools).
struct CampaignHooks {
    // Create one instance of the named object ("o_equip_1_0"); unknown names create nothing.
    std::function<void(std::string_view object)> create_object;
    // Destroy every instance of the named object or family ("o_equipPar", "sys_Hologram").
    std::function<void(std::string_view object)> destroy_objects;
    // Request a game state through the state machine.
    std::function<void(GameState state)> change_state;
    // Arm the game controller's timer 0 for the next frame: new backdrop, state re-entered.
    std::function<void()> refresh_backdrop;
};

}  // namespace zv
