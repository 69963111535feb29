/*
 * Holds the wave layouts and turns them into what a fight needs. A grid maps faction and threat to
 * a shared list, a layout from that list is unpacked into units, and each unit's column and row
 * also index the grid of target boxes.
 */
#include "data/formations.hpp"

#include <array>

namespace zv {

namespace {

const FormationList kT0 = {
    {"0000", "xxxx"}, {"xxxx", "0000"}, {"0xx0", "xx0x"}, {"0xx0", "x00x"},
    {"0xx0", "x0xx"}, {"0xx0", "x0xx"}, {"x00x", "0xx0"},
};
const FormationList kT1 = {
    {"0xx0", "xx0x"}, {"0xx0", "x00x"}, {"0x00", "x1xx"}, {"00x0", "xx1x"},
    {"0000", "x1xx"}, {"0000", "xx1x"}, {"0xx0", "x11x"}, {"x00x", "1xx1"},
};
// In the first entry one type 2 stands in rear column 1, with type 0 at front columns 0 and 3.
const FormationList kT2 = {
    {"x2xx", "0xx0"}, {"xx2x", "x00x"}, {"x2xx", "1xx1"}, {"xx2x", "x11x"},
    {"0xx0", "x11x"}, {"0000", "x11x"}, {"0xx0", "1xx1"}, {"x00x", "0xx0"},
};
const FormationList kT3 = {
    {"x00x", "1xx1"}, {"xx2x", "x11x"}, {"0xx0", "x11x"}, {"0000", "x11x"},
    {"0xx0", "1xx1"}, {"x00x", "0xx0"}, {"xx2x", "0xx0"}, {"x3xx", "0xx0"},
};

}  // namespace

// Anything but 0, 1 or 2 gets the last list, negative tiers included.
const FormationList& formation_list(int tier) {
    switch (tier) {
        case 0:
            return kT0;
        case 1:
            return kT1;
        case 2:
            return kT2;
        default:
            return kT3;
    }
}

FormationGrid set_GRID_faction_formations() {
    FormationGrid grid(10, 10);
    std::array<std::shared_ptr<const FormationList>, 4> tiers;
    // Each list is copied once here; the cells set below share these copies, and cells left unset
    // stay null.
    for (int t = 0; t < 4; ++t)
        tiers[static_cast<std::size_t>(t)] = std::make_shared<const FormationList>(formation_list(t));
    for (int faction = 0; faction < 2; ++faction)
        for (int t = 0; t < 4; ++t) grid.set(faction, t, tiers[static_cast<std::size_t>(t)]);
    // Faction 0's guardian fights from the hardest list; faction 1 has none at threat 4.
    grid.set(0, 4, tiers[3]);
    return grid;
}

// A position off the grid and an empty cell both give null. The returned pointer shares ownership,
// so the list outlives the grid if need be.
std::shared_ptr<const FormationList> faction_formations(const FormationGrid& grid, int faction, int threat) {
    const auto* cell = grid.find(faction, threat);
    return cell ? *cell : nullptr;
}

// The inset comes off every side, so a cell must exceed 200 in both directions or its edges cross.
// With an area 1200 wide starting at 0, column 1 spans 300 to 600 and its box 400 to 500.
Grid<Region> set_GRID_formation_regions(const Region& upper_area) {
    const double w = (upper_area.x2 - upper_area.x1) / kFormationColumns;
    const double h = (upper_area.y2 - upper_area.y1) / kFormationRows;
    const double b = kFormationInset;
    Grid<Region> grid(kFormationColumns, kFormationRows);
    for (int r = 0; r < kFormationRows; ++r) {
        for (int c = 0; c < kFormationColumns; ++c) {
            const double x = upper_area.x1 + c * w;
            const double y = upper_area.y1 + r * h;
            grid.set(c, r, Region{x + b, y + b, x + w - b, y + h - b});
        }
    }
    return grid;
}

std::vector<FormationUnit> formation_units(const Formation& f) {
    std::vector<FormationUnit> units;
    const std::array<const std::string*, kFormationRows> rows = {&f.rear, &f.front};
    for (int r = 0; r < kFormationRows; ++r) {
        const std::string& row = *rows[static_cast<std::size_t>(r)];
        // A short row leaves its missing columns empty, and characters past the fourth are
        // ignored.
        for (int c = 0; c < kFormationColumns && c < static_cast<int>(row.size()); ++c) {
            const char ch = row[static_cast<std::size_t>(c)];
            // Any character that is not a digit counts as an empty place, not just x.
            if (ch >= '0' && ch <= '9') units.push_back({ch - '0', c, r});
        }
    }
    return units;
}

FactionIndex get_faction_index(int faction, int type) {
    const std::string suffix = std::to_string(faction) + "_" + std::to_string(type);
    return {"o_enemy_" + suffix, "s_enemy_" + suffix};
}

}  // namespace zv
