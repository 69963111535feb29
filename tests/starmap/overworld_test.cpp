#include "starmap/overworld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "starmap/mission_roster.hpp"
#include "starmap_fixture.hpp"

namespace zv {
namespace {

using test::campaign;
using test::expect_map_consistent;

// Large enough for the shares measured below to settle within their tolerances, and since the
// seeds are fixed, a pass or failure repeats from run to run.
constexpr int kSeeds = 300;
// Past the tutorial but before the gateway: the map holds only what its generation makes.
constexpr int kBeforeGateway = kGatewayMilestone - 1;

TEST(Overworld, FreshMapHoldsEighteenRegularThenFourToSixMiningRecords) {
    std::map<int, int> mining_counts;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CampaignGlobals g = campaign(kBeforeGateway);
        // Odd seeds play as faction 1 and even ones as faction 0, so both go through the same
        // checks.
        g.Faction = seed % 2;
        Random rng(static_cast<std::uint64_t>(seed));
        gen_Overworld(g, rng);

        const auto& list = g.LIST_Overworld;
        ASSERT_GE(list.size(), 22u);
        ASSERT_LE(list.size(), 24u);
        // Regular records number 18, so the rest are mining sites: a list of 23 counts towards 5.
        ++mining_counts[static_cast<int>(list.size()) - 18];
        EXPECT_EQ(g.Overworld_Location, 0);
        EXPECT_EQ(g.Overworld_Selected, 0);
        expect_map_consistent(g);

        std::map<int, int> threats;
        std::set<std::string> names, objectives;
        for (std::size_t i = 0; i < list.size(); ++i) {
            ASSERT_TRUE(list[i]);
            const Bounty& b = *list[i];
            EXPECT_EQ(b.faction, g.Faction);
            EXPECT_EQ(b.type, "Vanquish");
            EXPECT_EQ(b.boss, 0);
            // Order matters here: regular records fill indexes 0 to 17 and mining sites follow, so
            // the index alone tells which rules apply.
            if (i < 18) {
                EXPECT_EQ(b.mine, 0);
                ++threats[b.threat];
                EXPECT_EQ(b.coin, threat_coin(b.threat));
                EXPECT_GE(b.waves, 8);
                EXPECT_LE(b.waves, 12);
                names.insert(b.name);
                objectives.insert(b.description);
            } else {
                EXPECT_EQ(b.mine, 1);
                EXPECT_EQ(b.name, "Mining");
                EXPECT_EQ(b.coin, 100);
                EXPECT_TRUE(b.threat == 0 || b.threat == 1);
                EXPECT_GE(b.waves, 3);
                EXPECT_LE(b.waves, 6);
            }
        }
        // The four counts add up to the 18 regular records, and mining threats are left out of the
        // tally.
        EXPECT_EQ(threats, (std::map<int, int>{{0, 8}, {1, 5}, {2, 3}, {3, 2}}));
        // A set drops duplicates, so a size of 18 proves that no two regular records share a name;
        // the objectives are checked the same way.
        EXPECT_EQ(names.size(), 18u);
        EXPECT_EQ(objectives.size(), 18u);
    }
    // 4, 5 and 6 mining sites each about a third of the time.
    for (int n : {4, 5, 6}) {
        // Of 300 maps each count should come up about 100 times; the test accepts 61 to 149.
        EXPECT_GT(mining_counts[n], kSeeds / 5) << n;
        EXPECT_LT(mining_counts[n], kSeeds / 2) << n;
    }
}

TEST(Overworld, SameSeedBuildsTheSameMap) {
    CampaignGlobals a = campaign(), b = campaign();
    // Two generators with equal seeds, not one shared: a second map drawn from the same generator
    // would continue its sequence and differ.
    Random ra(42), rb(42);
    gen_Overworld(a, ra);
    gen_Overworld(b, rb);
    EXPECT_EQ(a.LIST_Overworld, b.LIST_Overworld);
    EXPECT_EQ(a.GRID_Overworld, b.GRID_Overworld);
}

// A map with `regular` live regular records, `mining` live mining records and one
// cleared marker, so a regeneration shows as the marker's disappearance.
CampaignGlobals worn_map(int regular, int mining, std::uint64_t seed) {
    // Built without a gateway, because scr_update_loc never clears one and the live count would
    // come out one too high.
    CampaignGlobals g = campaign(kBeforeGateway);
    Random rng(seed);
    gen_Overworld(g, rng);
    int kept_regular = 0, kept_mining = 0;
    for (int i = 0; i < static_cast<int>(g.LIST_Overworld.size()); ++i) {
        auto& entry = g.LIST_Overworld[static_cast<std::size_t>(i)];
        // A reference, so the increment below reaches the counter of this record's own kind.
        int& kept = entry->mine ? kept_mining : kept_regular;
        // The first records of each kind survive in list order. With 3 regular and 1 mining,
        // entries 0, 1, 2 and 18 stay and the others are cleared.
        if (kept < (entry->mine ? mining : regular)) {
            ++kept;
            continue;
        }
        // Records are cleared the way play does it, by standing on one and leaving, which keeps
        // the grid in step with the list. Clearing empties the entry without removing it, so the
        // loop's indexes stay valid.
        g.Overworld_Location = i;
        scr_update_loc(g);
    }
    // Fails if the generated map held too few records of a kind to reach the requested numbers.
    EXPECT_EQ(kept_regular, regular);
    EXPECT_EQ(kept_mining, mining);
    return g;
}

struct ThresholdCase {
    const char* what;
    int regular, mining;
    double regenerate;  // share of calls that rebuild the map
    double top_up;      // share of calls (without a rebuild) that add mining sites
    // Read only when sites were added, so cases that expect no top-up leave both at 0.
    int added_min, added_max;
    // GoogleTest finds this by argument lookup and prints the case's description in place of its
    // raw bytes.
    friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.what; }
};

class OverworldThresholds : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(OverworldThresholds, RegenerationAndTopUpFollowTheDrawnLimits) {
    const ThresholdCase& c = GetParam();
    int regenerated = 0, topped = 0, kept = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        CampaignGlobals g = worn_map(c.regular, c.mining, static_cast<std::uint64_t>(seed));
        const std::size_t before = g.LIST_Overworld.size();
        // A different seed from the one that built the worn map, so the limits are not drawn from
        // a replay of the same sequence.
        Random rng(static_cast<std::uint64_t>(seed) * 7919);
        gen_Overworld(g, rng);
        expect_map_consistent(g);
        // A worn map always has cleared entries and a top-up only appends, so a list that is live
        // throughout must be new. With 3 live of 22, adding 4 sites gives 7 of 26, which is not a
        // rebuild.
        const bool rebuilt = live_location_count(g.LIST_Overworld) == static_cast<int>(g.LIST_Overworld.size());
        if (rebuilt) {
            ++regenerated;
            // Rebuilt maps are left out of the top-up figures, which makes top_up a share of the
            // kept maps alone.
            continue;
        }
        ++kept;
        const int added = static_cast<int>(g.LIST_Overworld.size() - before);
        if (added > 0) {
            ++topped;
            EXPECT_GE(added, c.added_min);
            EXPECT_LE(added, c.added_max);
            for (std::size_t i = before; i < g.LIST_Overworld.size(); ++i) EXPECT_EQ(g.LIST_Overworld[i]->mine, 1);
        }
    }
    // For an expected half, the tolerance lets 126 to 174 rebuilds out of 300 pass.
    EXPECT_NEAR(regenerated / static_cast<double>(kSeeds), c.regenerate, 0.08);
    // When every map was rebuilt, as with two live records, there is no share to take and the
    // division would be by zero.
    if (kept > 0) {
        EXPECT_NEAR(topped / static_cast<double>(kept), c.top_up, 0.1);
    }
}

// Regular and mining records count together towards a rebuild: 3 + 1 and 2 + 2 are as settled as 4
// + 0. A top-up brings the sites to between 4 and 6 in total, hence 3 to 5 more where one is left.
// Test names come from the index because GoogleTest does not accept the spaces in the
// descriptions.
INSTANTIATE_TEST_SUITE_P(Cases, OverworldThresholds,
                         ::testing::Values(ThresholdCase{"two live always rebuild", 2, 0, 1.0, 0, 0, 0},
                                           ThresholdCase{"three live rebuild half the time", 3, 0, 0.5, 1.0, 4, 6},
                                           ThresholdCase{"four live never rebuild", 4, 0, 0.0, 1.0, 4, 6},
                                           ThresholdCase{"one mining site tops up half the time", 3, 1, 0.0, 0.5, 3, 5},
                                           ThresholdCase{"two mining sites never top up", 2, 2, 0.0, 0.0, 0, 0}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(Overworld, PastTheTutorialEveryMapHoldsOneGatewayWithoutTouchingTheGamesDraws) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CampaignGlobals before = campaign(kBeforeGateway), after = campaign(kGatewayMilestone);
        before.Faction = after.Faction = seed % 2;
        Random rb(static_cast<std::uint64_t>(seed)), ra(static_cast<std::uint64_t>(seed));
        gen_Overworld(before, rb);
        gen_Overworld(after, ra);
        // The same records and the same next draw: fights after the map play as before.
        ASSERT_EQ(after.LIST_Overworld.size(), before.LIST_Overworld.size() + 1);
        // The longer list's extra last entry is not compared here; it is the gateway, examined
        // below.
        EXPECT_TRUE(
            std::equal(before.LIST_Overworld.begin(), before.LIST_Overworld.end(), after.LIST_Overworld.begin()));
        // Equal next draws show that both generators stand at the same point, so placing the
        // gateway took nothing from the game's sequence.
        EXPECT_EQ(ra.irange(0, 1 << 30), rb.irange(0, 1 << 30));
        expect_map_consistent(after);

        const Bounty& gate = *after.LIST_Overworld.back();
        Random same(0);
        Bounty standard = gateway_bounty(gate.x, gate.y, after.Faction, same);
        // The wave count is the one field that may vary between gateways, so it is copied over
        // before the comparison and its range is checked separately.
        standard.waves = gate.waves;
        EXPECT_EQ(gate, standard);
        EXPECT_GE(gate.waves, 12);
        EXPECT_LE(gate.waves, 15);

        // A map that already has its gateway gets no second one, and keeps the first
        // where it is.
        const auto count_gates = [](const CampaignGlobals& g) {
            return std::count_if(g.LIST_Overworld.begin(), g.LIST_Overworld.end(),
                                 [](const OverworldEntry& e) { return e && e->threat == kThreatGateway; });
        };
        // This map is full, so the second call has no reason to rebuild it and the gateway should
        // still be at its old index.
        gen_Overworld(after, ra);
        EXPECT_EQ(count_gates(after), 1);
        EXPECT_EQ(*after.LIST_Overworld[before.LIST_Overworld.size()], gate);
    }
}

TEST(Overworld, AListOfClearedMarkersRegenerates) {
    CampaignGlobals g = campaign();
    // The list is not empty but holds no live record, so a rebuild decided by size alone would
    // miss this case.
    g.LIST_Overworld.assign(5, std::nullopt);
    Random rng(3);
    gen_Overworld(g, rng);
    EXPECT_EQ(live_location_count(g.LIST_Overworld), static_cast<int>(g.LIST_Overworld.size()));
    EXPECT_GE(g.LIST_Overworld.size(), 22u);
}

TEST(Overworld, LeavingClearsTheLocationButNeverTheGateway) {
    CampaignGlobals g = campaign();
    Random rng(11);
    gen_Overworld(g, rng);
    // Copied before leaving, since the entry is emptied and its coordinates are still needed to
    // find the grid cell.
    const Bounty left = *g.LIST_Overworld[0];
    g.Overworld_Selected = 5;
    scr_update_loc(g);
    EXPECT_FALSE(g.LIST_Overworld[0]);
    EXPECT_EQ(g.GRID_Overworld.get(test::cell(left.x), test::cell(left.y), -9), kCellEmpty);
    EXPECT_EQ(g.Overworld_Location, 5);
    expect_map_consistent(g);

    // The gateway stays in the list and on the grid.
    Bounty gate = gateway_bounty(left.x, left.y, 0, rng);
    g.LIST_Overworld[0] = gate;
    g.GRID_Overworld.set(test::cell(left.x), test::cell(left.y), kCellPoint);
    // The first departure moved the ship to 5, so it is put back on entry 0, now a gateway, to
    // leave from there.
    g.Overworld_Location = 0;
    g.Overworld_Selected = 7;
    scr_update_loc(g);
    EXPECT_EQ(g.LIST_Overworld[0], OverworldEntry(gate));
    EXPECT_EQ(g.GRID_Overworld.get(test::cell(left.x), test::cell(left.y), -9), kCellPoint);
    EXPECT_EQ(g.Overworld_Location, 7);
}

TEST(Overworld, LeavingFromNowhereOnlyMovesTheShip) {
    // One index lies below the list and one beyond its end; neither may clear a record or stop the
    // move.
    for (int at : {-1, 99}) {
        CampaignGlobals g = campaign();
        Random rng(12);
        gen_Overworld(g, rng);
        const OverworldList before = g.LIST_Overworld;
        g.Overworld_Location = at;
        g.Overworld_Selected = 3;
        scr_update_loc(g);
        EXPECT_EQ(g.LIST_Overworld, before);
        EXPECT_EQ(g.Overworld_Location, 3);
    }
}

TEST(Overworld, NewSystemRemovesScreensBuildsAFreshMapAndEntersIdle) {
    CampaignGlobals g = campaign();
    Random rng(21);
    gen_Overworld(g, rng);
    g.Overworld_Location = 4;
    scr_update_loc(g);

    std::vector<std::string> calls;
    CampaignHooks hooks;
    hooks.destroy_objects = [&](std::string_view o) { calls.push_back("destroy " + std::string(o)); };
    hooks.change_state = [&](GameState s) { calls.push_back("state " + std::to_string(static_cast<int>(s))); };
    hooks.refresh_backdrop = [&] { calls.push_back("backdrop"); };
    gen_Biome(g, rng, 1, 1, hooks);

    const std::vector<std::string> expected = {"destroy sys_Combat",
                                               "destroy sys_Navigation",
                                               "destroy sys_Equipment",
                                               "destroy sys_Idle",
                                               "destroy sys_Devnotes",
                                               "destroy sys_Hologram",
                                               "state 0",
                                               "backdrop"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(g.Biome, 1);
    EXPECT_EQ(g.Faction, 1);
    EXPECT_EQ(live_location_count(g.LIST_Overworld), static_cast<int>(g.LIST_Overworld.size()));
    for (const auto& e : g.LIST_Overworld) EXPECT_EQ(e->faction, 1);
    expect_map_consistent(g);
    EXPECT_EQ(g.Overworld_Location, 0);
}

TEST(Overworld, PlacementTableHoldsThirtyTwoDrawsInFixedCounts) {
    Random rng(8);
    const auto a = get_location_placement(rng);
    const auto b = get_location_placement(rng);
    ASSERT_EQ(a.size(), 32u);
    std::map<int, int> counts;
    for (int v : a) ++counts[v];
    // Fourteen of the 32 are -1; the other 18 match the threat counts of a fresh map's regular
    // records.
    EXPECT_EQ(counts, (std::map<int, int>{{-1, 14}, {0, 8}, {1, 5}, {2, 3}, {3, 2}}));
    EXPECT_NE(a, b) << "shuffled anew on every call";
}

TEST(Overworld, GridValueLocationsLieInsideEveryMatchingCell) {
    Grid<int> grid(6, 6, 0);
    grid.set(0, 0, 1);
    grid.set(5, 1, 1);
    grid.set(2, 4, 1);
    Random rng(2);
    const auto positions = get_grid_value_locations(1, grid, rng);
    ASSERT_EQ(positions.size(), 3u);
    std::set<std::pair<int, int>> cells;
    for (const auto& p : positions) {
        cells.insert({test::cell(p[0]), test::cell(p[1])});
        // Taking away the cell index leaves the offset within the cell: a position of 5.37 in cell
        // 5 has offset 0.37.
        EXPECT_GE(p[0] - test::cell(p[0]), 0.1);
        EXPECT_LT(p[1] - test::cell(p[1]), 0.9);
    }
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{0, 0}, {5, 1}, {2, 4}}));
    // The grid has 36 cells and three were set to 1, leaving 33 at zero.
    EXPECT_EQ(get_grid_value_locations(0, grid, rng).size(), 33u);
}

TEST(Overworld, MiningCountRoundsUpAndStopsAtThePositions) {
    struct Case {
        double count;
        std::size_t positions, added;
    };
    for (const Case& c :
         {Case{3.2, 10, 4}, Case{4.0, 10, 4}, Case{5.999, 10, 6}, Case{0, 10, 0}, Case{-1, 10, 0}, Case{9, 2, 2}}) {
        CampaignGlobals g = campaign();
        g.GRID_Overworld.resize(6, 6, 0);
        std::vector<MapPosition> positions;
        // The column wraps after six to stay on the grid, so positions 6 to 9 reuse columns 0 to
        // 3.
        for (std::size_t i = 0; i < c.positions; ++i) positions.push_back({static_cast<double>(i % 6) + 0.5, 0.5});
        Random rng(1);
        scr_Add_mining(g, rng, c.count, positions);
        EXPECT_EQ(g.LIST_Overworld.size(), c.added) << c.count;
        EXPECT_EQ(get_mission_mining_number(g.LIST_Overworld), static_cast<int>(c.added));
    }
}

TEST(Overworld, MapIsACentredSquareOfTheTerminalScreen) {
    const OverworldView v = overworld_view(campaign().TerminalDrawData);
    EXPECT_EQ(v.OW_size_, 6);
    // The square's side is 620 over 6 cells. In a width of 840 that leaves 110 on each side, so
    // the left edge is 120 + 110 = 230, and map point (3, 3) lands in the middle, 310 further on.
    EXPECT_DOUBLE_EQ(v.OW_mapscale_, 620.0 / 6);
    EXPECT_DOUBLE_EQ(v.left, 120 + (840 - 620) / 2.0);
    EXPECT_DOUBLE_EQ(v.top, 1020);
    const auto star = v.to_screen(3, 3);
    EXPECT_DOUBLE_EQ(star[0], 230 + 310);
    EXPECT_DOUBLE_EQ(star[1], 1020 + 310);
}

TEST(Overworld, EntryLookupGivesOnlyLiveRecordsWithinTheList) {
    Bounty live;
    live.coin = 7;
    const OverworldList list{live, std::nullopt, live};
    struct Case {
        int at;
        bool found;
    };
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.at);
        const Bounty* b = overworld_entry(list, c.at);
        ASSERT_EQ(b != nullptr, c.found);
        if (b) {
            // Entries 0 and 2 hold equal records, so only the address shows that the right one was
            // returned, and that it is the list's own record and not a copy.
            EXPECT_EQ(b, &*list[static_cast<std::size_t>(c.at)]);
        }
    }
    EXPECT_EQ(overworld_entry({}, 0), nullptr);
}

}  // namespace
}  // namespace zv
