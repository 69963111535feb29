#pragma once
// Faction 1, the Cryo Collective: snarer, sniper, force-field generator, carrier and
// boss. What the five share: picking a formation cell, the eased approach into it,
// and beams that stop at the first ally they touch.
#include "combat/families.hpp"
#include "combat/shots.hpp"

namespace zv {

// A uniformly random point of a random cell of the formation grid's row (0 rear, 1 front).
void cryo_cell_point(Game& game, int row, double& px, double& py);

// One frame of the eased approach: the divisor closes on 15 by 0.2, the enemy eases
// toward its slot; true once it is within 10 px of it.
bool cryo_approach(o_enemyPar& e, double& divisor);

// A beam from (x, y) against the allies; when it has a target, damage through the
// hull and the target's flash. Returns the measured beam for drawing.
Beam cryo_beam(Game& game, double x, double y, double direction, double length, double damage);

// Plays a sound once by name; nothing for unknown names.
void cryo_sound(World& w, const char* name, bool loop = false);

}  // namespace zv
