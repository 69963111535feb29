#pragma once
// Filling bounty records: the regular roster of a fresh map, mining sites and the gateway.
#include <vector>

#include "core/campaign_globals.hpp"
#include "data/bounty.hpp"
#include "runtime/random.hpp"

namespace zv {

inline constexpr int kRegularWavesMin = 8, kRegularWavesMax = 12;
inline constexpr int kMiningCoin = 100;
inline constexpr int kMiningWavesMin = 3, kMiningWavesMax = 6;
inline constexpr int kGatewayCoin = 500;
inline constexpr int kGatewayWavesMin = 12, kGatewayWavesMax = 15;

// The first two bounties of a map are scripted while the tutorial has not got past milestone 1.
bool tutorial_mode(const CampaignGlobals& g);

// Builds the regular roster from the position-only records just placed in
// LIST_Overworld (one per location, in placement order) and the placement table
// (one threat per non-negative entry). Returns the full records, shuffled.
OverworldList scr_List_missions(const CampaignGlobals& g, Random& rng, int faction, std::vector<int> placement);

Bounty mining_bounty(double x, double y, int faction, Random& rng);
// The standard form of a system gateway; nothing in the map generation places one.
Bounty gateway_bounty(double x, double y, int faction, Random& rng);

}  // namespace zv
