#pragma once
// Faction 1, the Cryo Collective: snarer, sniper, force-field generator, carrier and
// boss. What the five share: the eased approach into a formation cell, the cycle of
// the snarer and the snipers, and beams that stop at the first ally they touch.
#include "combat/enemy_0_roster.hpp"
#include "combat/families.hpp"
#include "combat/shots.hpp"

namespace zv {

// The cycle the snarer and both snipers run: approach a front cell, wind up (charge or
// aim), fire, rest 60 frames, then a new front cell. Its State_ values and timers.
struct CryoCycle {
    static constexpr int kRest = 0, kApproach = 1, kFire = 2, kWindUp = 4;
    static constexpr int kRestTimer = 0, kWindUpTimer = 1, kFireTimer = 2;
    static constexpr double kRestFrames = 60;
};

// The cycle's step before the wind-up: at rest the divisor resets, approaching it
// eases one frame; true on the frame the enemy reaches its cell.
bool cryo_cycle_step(o_enemyPar& e, double& divisor);

// The cycle's end, for alarm(): the spent fire timer starts the rest, the spent rest
// timer picks a new front cell and the approach to it. True when it took the timer.
bool cryo_cycle_alarm(o_enemyPar& e, int timer);

// One frame of the eased approach: the divisor closes on 15 by 0.2, the enemy eases
// toward its slot; true once it is within 10 px of it.
bool cryo_approach(o_enemyPar& e, double& divisor);

// A beam from (x, y) against the allies; when it has a target, damage through the
// hull and the target's flash. Returns the measured beam for drawing.
Beam cryo_beam(Game& game, double x, double y, double direction, double length, double damage);

// Plays a sound once by name; nothing for unknown names.
void cryo_sound(World& w, const char* name, bool loop = false);

}  // namespace zv
