#pragma once
// The game's main state as JSON, with a hash of it, so two runs compare in one line.
#include <nlohmann/json.hpp>

namespace zv {

class Game;

nlohmann::json dump_state(Game& game);

}  // namespace zv
