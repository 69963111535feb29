// The warp: its 340-frame timeline, the location it leaves, the tutorial step, the
// backdrop it sweeps away and the planet it leaves behind.
#include <cmath>

#include "effects/sys_particles.hpp"
#include "jump_fixture.hpp"
#include "platform/recording_renderer.hpp"
#include "tutorial/tutorial_next.hpp"

namespace zv::test {
namespace {

TEST(Warp, TimelineFromTheRequestToCombat) {
    Jump t;
    t.warp_to(3);
    struct Mark {
        int frame;  // frames run since the request
        GameState state;
        std::size_t warps, energy;
        int ambience;  // the one in force
    };
    const Mark marks[] = {
        {1, Warp, 1, 1, 0},      {99, Warp, 1, 1, 0},     {100, Warp, 1, 0, 0},
        {101, Warp, 1, 0, 1},    {339, Warp, 1, 0, 1},    {340, Arrived, 0, 0, 1},
        {341, Arrived, 0, 0, 0}, {459, Arrived, 0, 0, 0}, {460, Combat, 0, 0, 0},
    };
    int at = 0;
    for (const Mark& m : marks) {
        t.step(m.frame - at);
        at = m.frame;
        SCOPED_TRACE(m.frame);
        EXPECT_EQ(t.g().Gamestate, m.state);
        EXPECT_EQ(t.count("sys_Warp"), m.warps);
        EXPECT_EQ(t.count("ef_gather_energy"), m.energy);
        EXPECT_EQ(t.find<sys_Particles>()->part_ambience_, m.ambience);
        if (m.state == Arrived) {
            EXPECT_EQ(t.g().prevgamestate, Warp);
        }
    }
}

TEST(Warp, LeavesTheLocationClearedUnlessItIsTheGateway) {
    struct Case {
        int threat;
        bool cleared;
    };
    for (const Case c : {Case{0, true}, Case{3, true}, Case{kThreatGateway, false}}) {
        SCOPED_TRACE(c.threat);
        Jump t;
        Globals& g = t.g();
        const int from = g.Overworld_Location;
        ASSERT_TRUE(g.LIST_Overworld[static_cast<std::size_t>(from)]);
        Bounty& here = *g.LIST_Overworld[static_cast<std::size_t>(from)];
        here.threat = c.threat;
        // Arriving empties a cleared location's entry, which leaves the reference here pointing at
        // nothing usable, so the cell is copied out before the flight.
        const int col = static_cast<int>(here.x), row = static_cast<int>(here.y);
        const int live = live_location_count(g.LIST_Overworld);

        t.warp_to(5);
        t.step(339);
        EXPECT_EQ(g.Overworld_Location, from) << "the location changes only on arrival";
        t.step(1);
        EXPECT_EQ(g.Overworld_Location, 5);
        EXPECT_EQ(g.Overworld_Location, g.Overworld_Selected);
        EXPECT_EQ(!g.LIST_Overworld[static_cast<std::size_t>(from)].has_value(), c.cleared);
        EXPECT_EQ(g.GRID_Overworld.get(col, row, -9), c.cleared ? kCellEmpty : kCellPoint);
        // Only a location that is cleared lowers the live count; the gateway keeps its entry and
        // its point on the grid.
        EXPECT_EQ(live_location_count(g.LIST_Overworld), live - (c.cleared ? 1 : 0));
        EXPECT_TRUE(g.LIST_Overworld[5]) << "the location arrived at stays live";
    }
}

TEST(Warp, EveryArrivalStepsTheTutorialOnce) {
    for (int milestone : {0, 4, 5000}) {
        SCOPED_TRACE(milestone);
        Jump t;
        const InstanceId tutorial = t.world().create<TutorialStandIn>(0, 0);
        t.g().Milestone = milestone;
        t.warp_to(2);
        t.step(339);
        EXPECT_EQ(t.g().Milestone, milestone);
        // A timer at -1 is not running; one frame later the arrival must set it to 30, together
        // with the milestone.
        EXPECT_EQ(t.world().find(tutorial)->timer(0), -1);
        t.step(1);
        EXPECT_EQ(t.g().Milestone, milestone + 1);
        EXPECT_EQ(t.world().find(tutorial)->timer(0), 30);
    }
}

TEST(Warp, TutorialStepWithoutAControllerStillCounts) {
    Jump t;
    t.g().Milestone = 7;
    scr_tutorial_next(t.game(), 60);
    EXPECT_EQ(t.g().Milestone, 8);
}

// Rocks fly out from the centre 200 pixels a frame; a warp lets them grow, a
// hyperwarp keeps them at their size; 130 frames in, every old prop is gone.
TEST(Warp, BackdropFliesOutAndIsSweptAway) {
    struct Case {
        GameState state;
        bool grows;
    };
    for (const Case c : {Case{Warp, true}, Case{HyperWarp, false}}) {
        SCOPED_TRACE(c.state);
        Jump t;
        const InstanceId rock = t.rock_at(t.cx() + 30, t.cy() - 40, 0.5);
        const InstanceId old_planet = t.world().create<o_prop_planet>(t.cx(), t.cy() + 10);
        if (c.state == Warp)
            t.warp_to(1);
        else
            t.hyperwarp_to(1, 1);
        t.step(99);
        auto* r = t.world().find<o_prop_rock>(rock);
        ASSERT_NE(r, nullptr);
        EXPECT_DOUBLE_EQ(r->x, t.cx() + 30) << "nothing flies before the streaks";
        const double x0 = r->x, y0 = r->y;

        t.step(2);
        // The direction from the centre (30 right, 40 up) is kept: 2 x 200 pixels.
        EXPECT_NEAR(r->x - x0, 400 * 0.6, 1e-6);
        EXPECT_NEAR(r->y - y0, -400 * 0.8, 1e-6);
        EXPECT_NEAR(r->angle_, std::atan2(0.8, 0.6) * 180 / 3.14159265358979323846, 1e-9);
        const double scale0 = r->image_xscale;
        t.step(2);
        EXPECT_NEAR(r->image_xscale, scale0 + (c.grows ? 0.30 : 0), 1e-9);

        t.step(26);  // frame 129
        EXPECT_TRUE(t.world().exists(rock));
        t.step(1);  // frame 130
        EXPECT_FALSE(t.world().exists(rock));
        EXPECT_FALSE(t.world().exists(old_planet));
        ASSERT_NE(t.planet(), nullptr);
        EXPECT_EQ(t.world().count<o_propPar>(), 1u) << "only the new planet";
    }
}

TEST(Warp, PlanetGrowsOutOfTheCentreAndStaysUntilTheNextJump) {
    Jump t;
    t.warp_to(1);
    t.step(1);
    const warp_sequence& w = *t.jump();
    EXPECT_GE(w.dis_, 50);
    EXPECT_LT(w.dis_, 800);
    // The sequence is gone from frame 340 on while the planet is followed to 600, so these are
    // copied and w is not used later.
    const double dis = w.dis_, ang = w.ang_;
    const InstanceId planet = w.planet_;
    auto* p = t.world().find<o_prop_planet>(planet);
    EXPECT_EQ(p->depth, t.g().L_structurefar);
    EXPECT_DOUBLE_EQ(p->shade_, 0.5);
    EXPECT_DOUBLE_EQ(p->angle_, ang);
    EXPECT_GE(p->image_index, 0);
    EXPECT_LE(p->image_index, 5);

    struct Mark {
        int frame;
        double scale;
    };
    int at = 1;
    // Growth begins after frame 310 and adds 1/30 a frame. It reaches 29/30 at 339 and stops
    // there, since the sequence ends on frame 340 before a last step.
    for (const Mark m : {Mark{1, 0}, Mark{309, 0}, Mark{310, 0}, Mark{311, 1.0 / 30}, Mark{339, 29.0 / 30},
                         Mark{340, 29.0 / 30}, Mark{600, 29.0 / 30}}) {
        t.step(m.frame - at);
        at = m.frame;
        SCOPED_TRACE(m.frame);
        ASSERT_NE(p = t.world().find<o_prop_planet>(planet), nullptr);
        EXPECT_NEAR(p->image_xscale, m.scale, 1e-9);
        EXPECT_NEAR(p->image_yscale, m.scale, 1e-9);
        const double rad = ang * 3.14159265358979323846 / 180;
        // Distance from the centre grows with the scale: a dis_ of 300 gives 290 pixels at 29/30.
        // The sine is subtracted below because screen y grows downwards.
        EXPECT_NEAR(p->x, t.cx() + dis * m.scale * std::cos(rad), 1e-6);
        EXPECT_NEAR(p->y, t.cy() - dis * m.scale * std::sin(rad), 1e-6);
    }

    // The next jump sweeps it away with everything else.
    t.g().Gamestate = Navigation;
    t.warp_to(2);
    t.step(129);
    EXPECT_TRUE(t.world().exists(planet));
    t.step(1);
    EXPECT_FALSE(t.world().exists(planet));
}

TEST(Warp, HeroShrinksDuringTheFlightAndGathersEnergyAtTheCentre) {
    Jump t;
    t.warp_to(1);
    t.step(60);
    const auto* energy = t.find<ef_gather_energy>();
    ASSERT_NE(energy, nullptr);
    // The gathering effect is gone by frame 100, so the pointer must not be read after the next
    // step of 200.
    EXPECT_EQ(energy->particles_.size(), 60u) << "one more particle each frame";
    t.step(200);
    const Instance* hero = t.world().find(t.g().Hero);
    EXPECT_DOUBLE_EQ(hero->image_xscale, 0.75);
    EXPECT_NEAR(hero->x, t.cx(), 1);
    EXPECT_NEAR(hero->y, t.cy(), 1);
}

// The glow is drawn at the hero; a warp needs a hero for it, a hyperwarp does not.
TEST(Warp, EnergyGlowNeedsAHeroOnlyInAWarp) {
    struct Case {
        GameState state;
        bool hero;
        std::size_t glows;
    };
    for (const Case c : {Case{Warp, true, 1}, Case{Warp, false, 0}, Case{HyperWarp, false, 1}}) {
        SCOPED_TRACE(c.state);
        Jump t;
        if (!c.hero) t.world().destroy(t.g().Hero);
        if (c.state == Warp)
            t.warp_to(1);
        else
            t.hyperwarp_to(1, 1);
        t.step(50);
        const SpriteIndex glow = t.world().sprite("s_effect_energy0");
        ASSERT_NE(glow, kNoAsset);
        std::size_t n = 0;
        for (const DrawCall& d : t.renderer().calls)
            if (d.kind == DrawCall::Kind::Sprite && d.sprite == glow) {
                ++n;
                EXPECT_NEAR(d.alpha, 0.5, 1e-6);
            }
        EXPECT_EQ(n, c.glows);
    }
}

}  // namespace
}  // namespace zv::test
