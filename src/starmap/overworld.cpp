#include "starmap/overworld.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "data/shuffle.hpp"
#include "starmap/mission_roster.hpp"

namespace zv {

namespace {

// Keeping off the cell edges means cell_of floors a spot back to the cell it came from: x 4 gives
// 4.1 to 4.9, and so 4.
constexpr double kOffsetMin = 0.1, kOffsetMax = 0.9;

MapPosition random_spot(int x, int y, Random& rng) {
    const double u = rng.real(kOffsetMin, kOffsetMax);
    const double v = rng.real(kOffsetMin, kOffsetMax);
    return {x + u, y + v};
}

// Coordinates off any sane map land on no cell rather than overflowing the cast.
int cell_of(double coordinate) {
    if (!std::isfinite(coordinate) || coordinate < -1 || coordinate > 1e6) return -1;
    return static_cast<int>(std::floor(coordinate));
}

void reset_grid(Grid<int>& grid) {
    // 36 cells less the four set below leave 32 free, one for each entry of the placement table.
    grid.resize(kOverworldSize, kOverworldSize, kCellEmpty);
    grid.set(2, 2, kCellLocked);
    grid.set(3, 2, kCellLocked);
    grid.set(2, 3, kCellLocked);
    grid.set(3, 3, kCellStar);
}

void regenerate(CampaignGlobals& g, Random& rng) {
    g.LIST_Overworld.clear();
    reset_grid(g.GRID_Overworld);
    const std::vector<int> placement = get_location_placement(rng);
    std::size_t index = 0;
    for (int x = 0; x < kOverworldSize; ++x) {
        for (int y = 0; y < kOverworldSize; ++y) {
            // Every cell draws its spot, used or not, so the draws do not depend on the table.
            const MapPosition spot = random_spot(x, y, rng);
            if (g.GRID_Overworld.get(x, y, kCellLocked) != kCellEmpty) continue;
            if (index < placement.size() && placement[index] >= 0) {
                Bounty position_only;
                position_only.x = spot[0];
                position_only.y = spot[1];
                g.LIST_Overworld.emplace_back(std::move(position_only));
                g.GRID_Overworld.set(x, y, kCellPoint);
            }
            // Counts free cells, not records, so a -1 entry uses up its cell: {2, -1, 0} fills the
            // first and third free cells and leaves the second empty.
            ++index;
        }
    }
    g.LIST_Overworld = scr_List_missions(g, rng, g.Faction, placement);
    g.Overworld_Location = 0;
    g.Overworld_Selected = 0;
}

void top_up_mining(CampaignGlobals& g, Random& rng) {
    const int m = get_mission_mining_number(g.LIST_Overworld);
    const auto threshold = rng.irange(1, 2);
    // No live site always leads to a top-up, one does when the draw is 2, and two or more never
    // do.
    if (m >= threshold) return;
    const std::vector<MapPosition> positions = get_grid_value_locations(kCellEmpty, g.GRID_Overworld, rng);
    // scr_Add_mining rounds the count up: r 3.4 with one site left asks for 2.4 and adds three,
    // four in all if enough cells are empty.
    const double r = rng.real(3, 6);
    scr_Add_mining(g, rng, r - m, positions);
}

bool has_gateway(const OverworldList& list) {
    for (const auto& entry : list)
        if (entry && entry->threat == kThreatGateway) return true;
    return false;
}

// A seed that follows from the map as it stands: the places of its live records.
std::uint64_t map_seed(const CampaignGlobals& g) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ static_cast<std::uint64_t>(g.Faction);
    for (const auto& entry : g.LIST_Overworld)
        if (entry)
            for (const double v : {entry->x, entry->y})
                h = (h ^ __builtin_bit_cast(std::uint64_t, v)) * 0x100000001b3ULL;
    return h;
}

// Its place and waves come from a generator seeded by the map, not from the game's
// own draws, so the gateway's arrival leaves every fight after it as it would have been.
void place_gateway(CampaignGlobals& g) {
    if (g.Milestone < kGatewayMilestone || has_gateway(g.LIST_Overworld)) return;
    Random local(map_seed(g));
    const std::vector<MapPosition> positions = get_grid_value_locations(kCellEmpty, g.GRID_Overworld, local);
    // A grid with no empty cell leaves the map without a gateway; the next gen_Overworld call
    // tries again.
    if (positions.empty()) return;
    const MapPosition& p = positions.front();
    g.LIST_Overworld.emplace_back(gateway_bounty(p[0], p[1], g.Faction, local));
    g.GRID_Overworld.set(cell_of(p[0]), cell_of(p[1]), kCellPoint);
}

}  // namespace

OverworldView overworld_view(const TerminalDrawData& t) {
    OverworldView view;
    view.OW_mapscale_ = t.screenh / kOverworldSize;
    view.left = t.screenx + (t.screenw - t.screenh) / 2;
    view.top = t.screeny;
    return view;
}

std::vector<int> get_location_placement(Random& rng) {
    std::vector<int> table;
    table.reserve(kPlacementEntries);
    // Pairs of threat and count: 2 + 3 + 5 + 8 gives 18 locations, and 14 cells stay empty.
    const std::array<std::array<int, 2>, 5> counts = {{{3, 2}, {2, 3}, {1, 5}, {0, 8}, {-1, 14}}};
    for (const auto& [value, count] : counts) table.insert(table.end(), static_cast<std::size_t>(count), value);
    scr_shuffle(table, rng);
    return table;
}

std::vector<MapPosition> get_grid_value_locations(int value, const Grid<int>& grid, Random& rng) {
    std::vector<MapPosition> positions;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (grid.get(x, y, value - 1) == value) positions.push_back(random_spot(x, y, rng));
    scr_shuffle(positions, rng);
    return positions;
}

int get_mission_mining_number(const OverworldList& list) {
    int n = 0;
    for (const auto& entry : list)
        if (entry && entry->mine == 1) ++n;
    return n;
}

int live_location_count(const OverworldList& list) {
    int n = 0;
    for (const auto& entry : list)
        if (entry) ++n;
    return n;
}

const Bounty* overworld_entry(const OverworldList& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    const OverworldEntry& e = list[static_cast<std::size_t>(i)];
    // The pointer leads into the list itself, so it must not be kept past a change to the list.
    return e ? &*e : nullptr;
}

void scr_Add_mining(CampaignGlobals& g, Random& rng, double count, const std::vector<MapPosition>& positions) {
    for (std::size_t i = 0; i < positions.size() && static_cast<double>(i) < count; ++i) {
        const MapPosition& p = positions[i];
        g.LIST_Overworld.emplace_back(mining_bounty(p[0], p[1], g.Faction, rng));
        g.GRID_Overworld.set(cell_of(p[0]), cell_of(p[1]), kCellPoint);
    }
}

OverworldView gen_Overworld(CampaignGlobals& g, Random& rng) {
    const OverworldView view = overworld_view(g.TerminalDrawData);
    const auto threshold = rng.irange(2, 3);
    // Mining sites and the gateway count as live here too. A rebuild leaves no mining site, so
    // top_up_mining then goes on to add some.
    if (live_location_count(g.LIST_Overworld) <= threshold) regenerate(g, rng);
    top_up_mining(g, rng);
    place_gateway(g);
    return view;
}

void scr_update_loc(CampaignGlobals& g) {
    const int at = g.Overworld_Location;
    if (at >= 0 && at < static_cast<int>(g.LIST_Overworld.size())) {
        OverworldEntry& entry = g.LIST_Overworld[static_cast<std::size_t>(at)];
        if (entry && entry->threat != kThreatGateway) {
            g.GRID_Overworld.set(cell_of(entry->x), cell_of(entry->y), kCellEmpty);
            // The slot stays, so Overworld_Selected below still names the same record.
            entry.reset();
        }
    }
    g.Overworld_Location = g.Overworld_Selected;
}

void gen_Biome(CampaignGlobals& g, Random& rng, int biome, int faction, const CampaignHooks& hooks) {
    if (hooks.destroy_objects) {
        for (const char* screen :
             {"sys_Combat", "sys_Navigation", "sys_Equipment", "sys_Idle", "sys_Devnotes", "sys_Hologram"})
            hooks.destroy_objects(screen);
    }
    g.Biome = biome;
    g.Faction = faction;
    g.LIST_Overworld.clear();
    g.GRID_Overworld.fill(kCellLocked);
    gen_Overworld(g, rng);
    if (hooks.change_state) hooks.change_state(Idle);
    if (hooks.refresh_backdrop) hooks.refresh_backdrop();
}

}  // namespace zv
