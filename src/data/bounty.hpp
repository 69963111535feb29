#pragma once
// The bounty record: one location on the star map.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

inline constexpr int kThreatGateway = 4;

// Fields in this order; the save file stores them under these names.
struct Bounty {
    double x = 0;  // map position in cell units
    double y = 0;
    std::string type = "Vanquish";
    int faction = 0;
    std::string name;
    std::string description;
    int namenum = 0;
    int threat = 0;  // 0..3 danger, 4 the system gateway
    int coin = 0;
    int waves = 0;
    int mine = 0;  // 1: the fight leads into a mining run
    int planet = 0;
    int ambience = 0;
    int boss = 0;  // 1: the fight ends with the boss
    friend bool operator==(const Bounty&, const Bounty&) = default;
};

// An empty entry is a cleared location (-1 in the save file); it keeps its place so
// the indices of the other records stay valid until the next regeneration.
using OverworldEntry = std::optional<Bounty>;
using OverworldList = std::vector<OverworldEntry>;

// Coins a regular bounty pays, and the word its warning panel shows.
int threat_coin(int threat);
std::string_view threat_word(int threat);

struct BiomeData {
    std::string biomename;
    std::string factionname;
};
inline constexpr int kBiomeCount = 2;
// Only systems 0 and 1 exist; any other index reads as system 0.
const BiomeData& scr_get_biome_data(int index);

}  // namespace zv
