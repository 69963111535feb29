// The hyperwarp: the same flight, arriving in a new star system of the chosen
// faction, without clearing a location or stepping the tutorial.
#include <string>

#include "jump_fixture.hpp"

namespace zv::test {
namespace {

TEST(HyperWarp, ArrivesInANewSystemOfTheChosenFaction) {
    Jump t;
    Globals& g = t.g();
    for (OverworldEntry& e : g.LIST_Overworld)
        if (e) e->name = "old system";
    g.LIST_Overworld[2].reset();
    g.Overworld_Location = 7;
    g.Milestone = 12;

    t.hyperwarp_to(1, 1);
    t.step(100);
    EXPECT_EQ(t.count("ef_gather_energy"), 0u) << "no gathering particles in a hyperwarp";
    t.step(239);
    EXPECT_EQ(g.Gamestate, HyperWarp);
    EXPECT_EQ(g.Overworld_Location, 7);
    t.step(1);

    EXPECT_EQ(g.Gamestate, Idle);
    EXPECT_EQ(t.count("sys_HyperWarp"), 0u);
    EXPECT_EQ(g.Biome, 1);
    EXPECT_EQ(g.Faction, 1);
    EXPECT_EQ(g.Overworld_Location, 0);
    EXPECT_EQ(g.Milestone, 12) << "a hyperwarp does not step the tutorial";
    EXPECT_GE(g.LIST_Overworld.size(), 22u);
    EXPECT_LE(g.LIST_Overworld.size(), 24u);
    for (const OverworldEntry& e : g.LIST_Overworld) {
        ASSERT_TRUE(e) << "a fresh map has no cleared locations";
        EXPECT_NE(e->name, "old system");
        EXPECT_EQ(e->faction, 1);
    }

    // The controller then shows the new system's backdrop and re-enters Idle.
    t.step(3);
    EXPECT_EQ(t.world().background.sprite, t.world().sprite("s_bkg_1"));
    EXPECT_EQ(g.Gamestate, Idle);
    EXPECT_EQ(t.count("sys_Idle"), 1u);
}

TEST(HyperWarp, TakesTheSameFlightAsAWarp) {
    Jump t;
    t.hyperwarp_to(0, 1);
    t.step(100);
    EXPECT_EQ(t.g().particle_ambience_, 1);
    EXPECT_EQ(t.jump()->timer(0), 240);
    t.step(200);
    EXPECT_DOUBLE_EQ(t.world().find(t.g().Hero)->image_xscale, 0.75);
    t.step(40);
    EXPECT_EQ(t.g().Gamestate, Idle);
    EXPECT_EQ(t.g().Faction, 1);
    EXPECT_EQ(t.g().Biome, 0);
    EXPECT_EQ(t.world().count<o_prop_planet>(), 1u) << "the planet stays as the new system's backdrop";
}

}  // namespace
}  // namespace zv::test
