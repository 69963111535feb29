#pragma once
// The 6 x 6 star map of a system: regeneration, mining top-up, leaving a location
// and moving to another system.
#include <array>
#include <vector>

#include "core/campaign_globals.hpp"
#include "runtime/random.hpp"

namespace zv {

// Cell codes of GRID_Overworld.
inline constexpr int kCellStar = -2;    // (3, 3)
inline constexpr int kCellLocked = -1;  // (2, 2), (3, 2), (2, 3)
inline constexpr int kCellEmpty = 0;
inline constexpr int kCellPoint = 1;  // a live location lies here

inline constexpr int kOverworldSize = 6;
inline constexpr int kPlacementEntries = 32;  // one per free cell

// From this milestone on (the tutorial over) every map holds a gateway to the other system.
inline constexpr int kGatewayMilestone = 5;

using MapPosition = std::array<double, 2>;

// How the map is drawn on the terminal screen: a square of side screenh, centred.
struct OverworldView {
    int OW_size_ = kOverworldSize;
    double OW_mapscale_ = 0;  // pixels per cell
    double left = 0, top = 0;
    MapPosition to_screen(double x, double y) const { return {left + x * OW_mapscale_, top + y * OW_mapscale_}; }
};
OverworldView overworld_view(const TerminalDrawData& t);

// The 32 threat draws of a fresh map (-1: the cell stays empty), shuffled.
std::vector<int> get_location_placement(Random& rng);
// A random spot inside every cell holding value (row by row), shuffled.
std::vector<MapPosition> get_grid_value_locations(int value, const Grid<int>& grid, Random& rng);
int get_mission_mining_number(const OverworldList& list);
int live_location_count(const OverworldList& list);
// The live record at i; none when i lies outside the list or its place was cleared.
const Bounty* overworld_entry(const OverworldList& list, int i);

// Appends a mining record at positions[i] for every whole i below count (and within
// positions) and marks its cell.
void scr_Add_mining(CampaignGlobals& g, Random& rng, double count, const std::vector<MapPosition>& positions);

// Rebuilds the map when 2 or 3 or fewer locations are live (the limit drawn each
// call), then tops up mining sites and, past the tutorial, adds the gateway when the
// map has none. Returns how the map is drawn.
OverworldView gen_Overworld(CampaignGlobals& g, Random& rng);

// The ship leaves Overworld_Location for Overworld_Selected: the location left is
// cleared, unless it is the gateway.
void scr_update_loc(CampaignGlobals& g);

// Arrival in another star system: its screens go, a fresh map is built, Idle is entered.
void gen_Biome(CampaignGlobals& g, Random& rng, int biome, int faction, const CampaignHooks& hooks);

}  // namespace zv
