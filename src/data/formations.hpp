#pragma once
// What a wave looks like and where its enemies take position.
#include <memory>
#include <string>
#include <vector>

#include "core/globals.hpp"
#include "data/grid.hpp"

namespace zv {

// Two rows of four slots: "x" is empty, a digit d is one enemy of type d.
struct Formation {
    std::string rear;   // region row 0
    std::string front;  // region row 1
    friend bool operator==(const Formation&, const Formation&) = default;
};

using FormationList = std::vector<Formation>;
// Cells share their lists; a null cell has no formations.
using FormationGrid = Grid<std::shared_ptr<const FormationList>>;

inline constexpr int kFormationColumns = 4;
inline constexpr int kFormationRows = 2;
inline constexpr double kFormationInset = 100;

// The lists by threat: T0..T3 (T3 also serves threat 4 of faction 0).
const FormationList& formation_list(int tier);

// A 10 x 10 grid indexed (faction, threat).
FormationGrid set_GRID_faction_formations();
// The formations for a fight, or null when that faction has none at that threat.
std::shared_ptr<const FormationList> faction_formations(const FormationGrid& grid, int faction, int threat);

// 4 x 2 target boxes cut from the combat state's upper area, in GUI pixels.
Grid<Region> set_GRID_formation_regions(const Region& upper_area);

// One enemy a formation asks for.
struct FormationUnit {
    int type = 0;
    int column = 0;  // 0..3
    int row = 0;     // 0 rear, 1 front
    friend bool operator==(const FormationUnit&, const FormationUnit&) = default;
};
// Rear row first, then front, each left to right.
std::vector<FormationUnit> formation_units(const Formation& f);

// The names the runtime looks up for an enemy type; unknown names resolve to nothing there.
struct FactionIndex {
    std::string object;  // "o_enemy_<faction>_<type>"
    std::string sprite;  // "s_enemy_<faction>_<type>"
};
FactionIndex get_faction_index(int faction, int type);

}  // namespace zv
