#pragma once

namespace zv {

class Game;

// Creates the three particle systems at their depths and every named particle type.
void scr_particle_system(Game& game);

}  // namespace zv
