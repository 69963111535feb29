#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>

#include "starmap/mission_roster.hpp"
#include "starmap/overworld.hpp"
#include "starmap_fixture.hpp"

namespace zv {
namespace {

TEST(Roster, TutorialMapLeadsWithItsTwoGentleRecords) {
    // The tutorial fights entries 0 and 1, whatever the seed.
    for (int milestone : {0, 1}) {
        for (int seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE("milestone " + std::to_string(milestone) + " seed " + std::to_string(seed));
            CampaignGlobals g = test::campaign(milestone);
            Random rng(static_cast<std::uint64_t>(seed));
            gen_Overworld(g, rng);
            const Bounty& first = *g.LIST_Overworld[0];
            const Bounty& second = *g.LIST_Overworld[1];
            EXPECT_EQ(std::tie(first.threat, first.coin, first.waves), std::make_tuple(0, 40, 4));
            EXPECT_EQ(std::tie(second.threat, second.coin, second.waves), std::make_tuple(1, 80, 10));
            for (std::size_t i = 2; i < 18; ++i) {
                const Bounty& b = *g.LIST_Overworld[i];
                EXPECT_EQ(b.waves, 10) << "the tutorial wave count sticks";
                EXPECT_EQ(b.coin, threat_coin(b.threat));
            }
        }
    }
}

TEST(Roster, PastTheTutorialNoRecordIsScripted) {
    CampaignGlobals g = test::campaign(2);
    Random rng(4);
    gen_Overworld(g, rng);
    for (std::size_t i = 0; i < 18; ++i) {
        const Bounty& b = *g.LIST_Overworld[i];
        EXPECT_NE(b.coin, 40);
        EXPECT_NE(b.coin, 80);
    }
}

TEST(Roster, BuildsOneRecordPerPlacedPositionInPlacementOrder) {
    CampaignGlobals g = test::campaign();
    for (int i = 0; i < 3; ++i) {
        Bounty spot;
        spot.x = i + 0.5;
        spot.y = 0.5;
        g.LIST_Overworld.emplace_back(spot);
    }
    Random rng(9);
    // Each -1 marks a slot with no mission and uses up no position, so 3, 0 and 2 go to the spots
    // at x 0.5, 1.5 and 2.5. Threat 0 is a real threat and must not be skipped with them.
    const OverworldList roster = scr_List_missions(g, rng, 1, {-1, 3, -1, 0, 2, -1});
    ASSERT_EQ(roster.size(), 3u);
    // The threat belongs to the position, whatever the shuffle does to the order.
    for (const auto& e : roster) {
        const int index = static_cast<int>(e->x);
        EXPECT_EQ(e->threat, (std::array<int, 3>{3, 0, 2})[static_cast<std::size_t>(index)]);
        EXPECT_EQ(e->faction, 1);
        EXPECT_EQ(e->mine, 0);
    }
}

TEST(Roster, MiningRecordDrawsThreatAndWaves) {
    Random rng(5);
    std::set<int> threats, waves;
    for (int i = 0; i < 200; ++i) {
        const Bounty b = mining_bounty(1.5, 4.5, 1, rng);
        threats.insert(b.threat);
        waves.insert(b.waves);
        EXPECT_EQ(b.coin, 100);
        EXPECT_EQ(b.mine, 1);
        EXPECT_EQ(b.description, "Abundant Resources Detected!");
    }
    // Set equality checks both ways: no draw falls outside the range, and each value in it turns
    // up within 200 draws.
    EXPECT_EQ(threats, (std::set<int>{0, 1}));
    EXPECT_EQ(waves, (std::set<int>{3, 4, 5, 6}));
}

TEST(Roster, GatewayHasItsStandardForm) {
    Random rng(6);
    std::set<int> waves;
    for (int i = 0; i < 200; ++i) {
        const Bounty b = gateway_bounty(0.5, 0.5, 1, rng);
        waves.insert(b.waves);
        EXPECT_EQ(b.name, "Solar Guardian");
        EXPECT_EQ(b.threat, 4);
        EXPECT_EQ(b.coin, 500);
        EXPECT_EQ(b.boss, 1);
        EXPECT_EQ(b.mine, 0);
        EXPECT_EQ(b.faction, 1);
    }
    EXPECT_EQ(waves, (std::set<int>{12, 13, 14, 15}));
}

TEST(Roster, ThreatWordsCoinsAndSystems) {
    const char* words[] = {"Minor", "Moderate", "Severe", "Critical"};
    const int coins[] = {100, 150, 280, 600};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(threat_word(t), words[t]);
        EXPECT_EQ(threat_coin(t), coins[t]);
    }
    EXPECT_EQ(scr_get_biome_data(0).biomename, "Gamma Andromeda");
    EXPECT_EQ(scr_get_biome_data(0).factionname, "Inferno Syndicate");
    EXPECT_EQ(scr_get_biome_data(1).biomename, "Zeta Perseus");
    EXPECT_EQ(scr_get_biome_data(1).factionname, "Cryo Collective");
    // An index well past the first two systems answers with the name of system 0.
    EXPECT_EQ(scr_get_biome_data(7).biomename, "Gamma Andromeda");
}

}  // namespace
}  // namespace zv
