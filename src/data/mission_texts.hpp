#pragma once
// The words on a bounty's panel: location names and objective sentences.
#include <string>
#include <vector>

#include "runtime/random.hpp"

namespace zv {

// The 73 location names and the 26 objective sentences in their fixed order.
const std::vector<std::string>& location_names_table();
const std::vector<std::string>& mission_descriptions_table();

// The same tables freshly shuffled on every call; a map takes the first entries of
// each, so the names (and the objectives) within one map never repeat.
std::vector<std::string> get_location_names(Random& rng);
std::vector<std::string> get_mission_descriptions(Random& rng);

}  // namespace zv
