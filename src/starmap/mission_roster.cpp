#include "starmap/mission_roster.hpp"

#include <algorithm>
#include <numeric>

#include "data/mission_texts.hpp"
#include "data/shuffle.hpp"

namespace zv {

bool tutorial_mode(const CampaignGlobals& g) {
    return g.Milestone <= 1;
}

OverworldList scr_List_missions(const CampaignGlobals& g, Random& rng, int faction, std::vector<int> placement) {
    std::erase_if(placement, [](int v) { return v < 0; });
    const bool tutorial = tutorial_mode(g);
    int waves_min = kRegularWavesMin, waves_max = kRegularWavesMax;
    const std::vector<std::string> names = get_location_names(rng);
    const std::vector<std::string> objectives = get_mission_descriptions(rng);

    const std::size_t n = std::min({g.LIST_Overworld.size(), placement.size(), names.size(), objectives.size()});
    OverworldList roster;
    roster.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        int threat = placement[i];
        int coin = threat_coin(threat);
        if (tutorial && i == 0) {
            threat = 0;
            coin = 40;
            waves_min = waves_max = 4;
        } else if (tutorial && i == 1) {
            // The range stays at 10 for every later record of a tutorial map.
            threat = 1;
            coin = 80;
            waves_min = waves_max = 10;
        }
        const OverworldEntry& spot = g.LIST_Overworld[i];
        Bounty b;
        b.x = spot ? spot->x : 0;
        b.y = spot ? spot->y : 0;
        b.faction = faction;
        b.name = names[i];
        b.description = objectives[i];
        b.threat = threat;
        b.coin = coin;
        b.waves = static_cast<int>(rng.irange(waves_min, waves_max));
        roster.emplace_back(std::move(b));
    }
    // The tutorial fights the first two entries, so its gentle records lead the
    // list; the rest are shuffled with the same draws as any other map.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    scr_shuffle(order, rng);
    if (tutorial) {
        std::erase_if(order, [](std::size_t i) { return i < 2; });
        order.insert(order.begin(), {std::size_t{0}, std::size_t{1}});
        order.resize(n);
    }
    OverworldList shuffled;
    shuffled.reserve(n);
    for (std::size_t i : order) shuffled.push_back(std::move(roster[i]));
    return shuffled;
}

Bounty mining_bounty(double x, double y, int faction, Random& rng) {
    Bounty b;
    b.x = x;
    b.y = y;
    b.faction = faction;
    b.name = "Mining";
    b.description = "Abundant Resources Detected!";
    b.threat = static_cast<int>(rng.irange(0, 1));
    // The pay is flat: threat 0 and threat 1 both bring the same coin.
    b.coin = kMiningCoin;
    b.waves = static_cast<int>(rng.irange(kMiningWavesMin, kMiningWavesMax));
    b.mine = 1;
    return b;
}

Bounty gateway_bounty(double x, double y, int faction, Random& rng) {
    Bounty b;
    b.x = x;
    b.y = y;
    b.faction = faction;
    b.name = "Solar Guardian";
    b.description = "To journey to a different system, one must first vanquish the Solar Guardian.";
    b.threat = kThreatGateway;
    b.coin = kGatewayCoin;
    b.waves = static_cast<int>(rng.irange(kGatewayWavesMin, kGatewayWavesMax));
    b.boss = 1;
    return b;
}

}  // namespace zv
