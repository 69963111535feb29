#include "data/bounty.hpp"

#include <array>

namespace zv {

int threat_coin(int threat) {
    switch (threat) {
        case 0:
            return 100;
        case 1:
            return 150;
        case 2:
            return 280;
        case 3:
            return 600;
        default:
            return 0;
    }
}

std::string_view threat_word(int threat) {
    switch (threat) {
        case 0:
            return "Minor";
        case 1:
            return "Moderate";
        case 2:
            return "Severe";
        case 3:
            return "Critical";
        default:
            return "";
    }
}

const BiomeData& scr_get_biome_data(int index) {
    static const std::array<BiomeData, kBiomeCount> systems = {{
        {"Gamma Andromeda", "Inferno Syndicate"},
        {"Zeta Perseus", "Cryo Collective"},
    }};
    if (index < 0 || index >= kBiomeCount) index = 0;
    return systems[static_cast<std::size_t>(index)];
}

}  // namespace zv
