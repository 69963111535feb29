#pragma once
// The tutorial's step forward, shared by every rule that advances it.
#include "core/game.hpp"

namespace zv {

// The tutorial controller (when there is one) looks again after delay frames, and
// Milestone grows by one either way, also long after the tutorial is over.
void scr_tutorial_next(Game& game, int delay);

}  // namespace zv
