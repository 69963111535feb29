#pragma once
// Faction 0, the Inferno Syndicate: fighter, laser bug, gunship, carrier and boss.
// Each is a plain member of the enemy family, found by its name at run time.
#include "combat/families.hpp"

namespace zv {

// A uniformly random point of a random cell of the formation grid's row (0 rear, 1 front).
void formation_cell_point(Game& game, int row, double& px, double& py);

// Half the width of the instance's sprite; 0 without one.
double sprite_half_width(const Instance& i);
// The height of the instance's sprite; 0 without one.
double sprite_height(const Instance& i);

void register_faction0(ObjectRegistry& r);

}  // namespace zv
