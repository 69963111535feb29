// The hero ship: engine flame and exhaust by state, the weapons it carries, snare
// sparks and the hit flash.
#include <gtest/gtest.h>

#include "armed_fixture.hpp"

namespace zv::test {
namespace {

// A system that does not exist counts as 0, so a test that expects no particles cannot tell it
// from an empty one.
std::size_t particles(Armed& f, int system) {
    const ParticleSystem* ps = f.world().particle_system(system);
    return ps ? ps->count() : 0;
}

TEST(Hero, FlameAndExhaustByState) {
    struct Case {
        GameState state;
        bool flame, exhaust;
    };
    for (const Case c :
         {Case{Idle, true, true}, Case{Arrived, true, true}, Case{Combat, true, true}, Case{MiningRun, true, true},
          Case{Warp, false, false}, Case{HyperWarp, false, false}, Case{Death, true, false}}) {
        Armed f;
        f.g().Gamestate = c.state;
        f.world().particle_system(f.g().ps_mid)->clear();
        f.step();
        EXPECT_EQ(f.drawn("s_rocket_fire"), c.flame ? 1u : 0u) << c.state;
        EXPECT_EQ(f.drawn("s_rocket"), 1u) << c.state << ": the ship itself always";
        EXPECT_EQ(particles(f, f.g().ps_mid) > 0, c.exhaust) << c.state;
    }
}

TEST(Hero, FlameStretchesWhileTheFingerSteers) {
    Armed f;
    // Returns a copy of the first flame drawn in the latest frame, or a default DrawCall if there
    // was none.
    auto flame = [&] {
        for (const DrawCall& c : f.renderer().calls)
            if (c.kind == DrawCall::Kind::Sprite && c.sprite == f.world().sprite("s_rocket_fire")) return c;
        return DrawCall{};
    };
    // The length is checked as a range, so twenty frames are sampled and not one.
    for (int i = 0; i < 20; ++i) {
        f.step();
        const DrawCall idle = flame();
        EXPECT_FLOAT_EQ(idle.xscale, 1);
        EXPECT_GE(idle.yscale, 1);
        EXPECT_LT(idle.yscale, 1.5);
    }
    f.steer();
    for (int i = 0; i < 20; ++i) {
        f.step();
        const DrawCall burn = flame();
        EXPECT_GE(burn.yscale, 1.5);
        EXPECT_LT(burn.yscale, 2.5);
        // While steering, the width follows the length: a yscale of 2 goes with an xscale of 1.5.
        // At idle the width stays at 1.
        EXPECT_NEAR(burn.xscale, 0.75 * burn.yscale, 1e-4);
    }
}

TEST(Hero, NoExhaustWhileHiddenOnATerminalScreen) {
    Armed f;
    f.g().Gamestate = Navigation;
    // Hidden by hand, because the state is written directly to Gamestate.
    f.hero->visible = false;
    f.world().particle_system(f.g().ps_mid)->clear();
    f.step();
    EXPECT_EQ(particles(f, f.g().ps_mid), 0u);
}

TEST(Hero, CarriesEveryWeaponAtItsPosition) {
    Armed f;
    f.equip<o_equip_0_0>(0, 0);
    f.equip<o_equip_1_1>(1, 1);
    f.touch_down(300, 1500);  // steer off to the left and up
    f.step(40);
    f.world().each<o_equipPar>([&](o_equipPar& w) {
        // Weapons are compared with the ship's position before its latest move, so they trail it
        // by one frame.
        EXPECT_DOUBLE_EQ(w.x, f.hero->xprevious);
        EXPECT_DOUBLE_EQ(w.y, f.hero->yprevious);
    });
    // Proves the ship really left the centre at 540; with a ship at rest the positions above would
    // match without any carrying.
    EXPECT_LT(f.hero->x, 540);
}

TEST(Hero, SnareShedsTwoSparksAFrameBelowTheShip) {
    Armed f;
    ParticleSystem* ceil = f.world().particle_system(f.g().ps_ceil);
    ceil->clear();
    f.step();
    // Taken after a frame without the snare, as the base for the count: three frames at two sparks
    // each must add at least 6.
    const std::size_t before = ceil->count();
    f.g().Snare = 30;
    f.step(3);
    EXPECT_GE(ceil->count(), before + 6);
}

TEST(Hero, HitFlashFadesOverTenDrawnFrames) {
    Armed f;
    f.hero->Flash_ = 1;
    int flashed = 0;
    // Runs past the end of the fade, so a flash that lasted too long would be counted as well.
    for (int i = 0; i < 15; ++i) {
        f.step();
        for (const DrawCall& c : f.renderer().calls)
            if (c.kind == DrawCall::Kind::Sprite && c.sprite == f.hero->sprite_index && c.flash > 0) ++flashed;
    }
    EXPECT_EQ(flashed, 9) << "1 - 0.1 per frame is above 0 for nine draws";
    EXPECT_DOUBLE_EQ(f.hero->Flash_, 0);
}

TEST(Hero, WarpHidesTheFlameButKeepsTheFlash) {
    Armed f;
    f.g().Gamestate = Warp;
    f.hero->Flash_ = 1;
    f.step();
    EXPECT_EQ(f.drawn("s_rocket_fire"), 0u);
    std::size_t flash = 0;
    for (const DrawCall& c : f.renderer().calls)
        if (c.kind == DrawCall::Kind::Sprite && c.sprite == f.hero->sprite_index && c.flash > 0) ++flash;
    // Only draws of the ship's own sprite are counted, so the flash must appear once and not on an
    // extra copy.
    EXPECT_EQ(flash, 1u);
}

}  // namespace
}  // namespace zv::test
