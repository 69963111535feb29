/*
 * Runs one hologram through whole game frames and checks both what it draws and how its settings
 * and timers move. A test sets fields on a fresh Holo, steps the game so that the step applies
 * them, then reads the result from the hologram's own strips and fields or from the draw calls the
 * renderer recorded. Heights are measured upwards from the base at y 900, and the expected rows
 * and scan positions follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "harness/test_game.hpp"
#include "terminal/sys_hologram.hpp"

namespace zv::test {
namespace {

// A game resting at the main menu with one hologram of s_holoback (500 x 400,
// opaque to its edges) standing on (540, 900), its image still.
struct Holo : TestGame {
    explicit Holo(TestGameOptions o = {}) : TestGame(o) {
        step(4);
        world().destroy_all("holo_Main_menu");  // the title's own scan line would mix with this one's
        id = world().create<sys_Hologram>(0, 0);
        h().sprite_index = world().sprite("s_holoback");
        h().image_speed = 0;
        h().Ax_ = 540;
        h().Ay_ = 900;
    }
    // The id is looked up afresh on each call and the result is dereferenced unchecked, so the
    // hologram must still exist whenever a test uses this.
    sys_Hologram& h() { return *world().find<sys_Hologram>(id); }
    // The upright strips of the last frame, lowest first, and the mirrored ones.
    std::vector<Quad> upright() {
        // The list holds the upright strips first and an equally long mirrored half after them.
        // The mirrored half is there even when the reflection is off, so cutting in the middle
        // holds: of 800 strips, the first 400 are upright.
        const auto& s = h().strips();
        return {s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2)};
    }
    std::vector<Quad> mirrored() {
        const auto& s = h().strips();
        return {s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end()};
    }
    // Height above the base of an upright strip.
    static double height(const Quad& q) { return 900 - q.y[0]; }
    // Counts draw calls, not strips: one call can carry the whole set of quads, so the result
    // tells how many passes were drawn.
    std::size_t batches() {
        std::size_t n = 0;
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Quads && c.sprite == h().sprite_index) ++n;
        return n;
    }
    InstanceId id;
};

TEST(HologramStrips, DefaultsFadeInUniformlyToNineTenthsOverEighteenFramesInOneBatch) {
    Holo t;
    for (int n = 1; n <= 20; ++n) {
        t.step();
        // Opacity climbs by 0.05 a frame: 0.05 after frame 1, 0.9 after frame 18, and frames 19
        // and 20 check that it then holds.
        const double want = std::min(0.05 * n, 0.9);
        const auto up = t.upright();
        ASSERT_EQ(up.size(), 400u);  // rows 1..400 above the base, each once
        for (const Quad& q : up) ASSERT_NEAR(q.alpha, want, 1e-6) << "frame " << n;
        for (const Quad& q : t.mirrored()) ASSERT_EQ(q.alpha, 0);  // no reflection by default
        EXPECT_EQ(t.batches(), 1u) << "one draw call for the whole strip pass";
    }
    // Row B - t stands t pixels above the base: the top strip shows the image's first row.
    const auto up = t.upright();
    EXPECT_FLOAT_EQ(Holo::height(up.front()), 1);
    EXPECT_NEAR(up.front().v0, 399, 0.1);
    EXPECT_FLOAT_EQ(Holo::height(up.back()), 400);
    EXPECT_NEAR(up.back().v0, 0, 0.1);
    EXPECT_FLOAT_EQ(up.back().x[0], 540 - 250);
}

TEST(HologramStrips, FadeModesScaleEveryStripByHeightAndByOpacity) {
    struct Case {
        int fade;
        double opacity, bottom, top;  // alpha of the strip 1 px above the base and of the top strip
    };
    // Fade 0 is uniform, 1 grows with height and 2 shrinks with it. At opacity 0.5 over 400 rows,
    // mode 1 gives the lowest strip 0.5 / 400 = 0.00125 and the top one the full 0.5, while mode 2
    // gives 0.49875 and 0. The zero-opacity cases show that the fade multiplies the opacity and
    // does not replace it.
    const Case cases[] = {
        {0, 0.5, 0.5, 0.5}, {1, 0.5, 0.5 / 400, 0.5}, {2, 0.5, 0.5 * 399 / 400, 0}, {1, 0, 0, 0}, {2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Holo t;
        t.h().fade = c.fade;
        t.h().reflection = 0.5;
        // Starting opacity at its ceiling keeps the fade-in out of the way, so a single step
        // already shows the settled alpha.
        t.h().opacity = t.h().MaxOpacity_ = c.opacity;
        t.step();
        const auto up = t.upright(), down = t.mirrored();
        SCOPED_TRACE(c.fade);
        EXPECT_NEAR(up.front().alpha, c.bottom, 1e-6);
        EXPECT_NEAR(up.back().alpha, c.top, 1e-6);
        // The reflection repeats the fade below the base at half strength.
        EXPECT_NEAR(down.front().alpha, c.bottom * 0.5, 1e-6);
        EXPECT_FLOAT_EQ(down.front().y[0], 900);  // the row just above the base mirrors to just below it
    }
}

TEST(HologramGlitch, SkipTwoDrawsEveryThirdStripAndTheScanLineOnlyOnMultiplesOfThree) {
    Holo t;
    t.h().skip = 2;
    t.h().scanLineOpacity = 0.5;
    t.h().scanLineWidth = 10;
    t.h().scanLineSpeed = 1;
    int with = 0, without = 0;
    // Nine frames at speed 1 cross three multiples of three from a whole-number start, which gives
    // the 3 and 6 counted below.
    for (int n = 0; n < 9; ++n) {
        t.step();
        for (const Quad& q : t.upright()) ASSERT_EQ(std::fmod(Holo::height(q), 3), 0);
        bool scan = false;
        for (const DrawCall& c : t.renderer().calls)
            scan = scan || (c.kind == DrawCall::Kind::SpritePart && c.flash > 0);
        const bool multiple = std::fmod(t.h().scanIteration, 3) == 0;
        EXPECT_EQ(scan, multiple) << "scan line at " << t.h().scanIteration;
        (multiple ? with : without)++;
    }
    EXPECT_EQ(with, 3);
    EXPECT_EQ(without, 6);
    EXPECT_EQ(t.upright().size(), 133u);
}

TEST(HologramGlitch, WithoutGlitchSpeedSkipNeverChanges) {
    Holo t;
    t.h().skip = 3;
    t.h().glitchSize = 5;
    t.h().glitchTimeOn = t.h().glitchTimeOff = 5;
    // A hundred frames are far longer than the two five-frame phases, so neither a burst nor the
    // off-phase fade may touch the skip that was set.
    for (int n = 0; n < 100; ++n) {
        t.step();
        ASSERT_EQ(t.h().skip, 3);
    }
}

TEST(HologramGlitch, BurstsStayWithinTheirSizeAndDieDownOneStripAFrameWhileOff) {
    Holo t;
    t.h().glitchSpeed = 100;
    t.h().glitchSize = 4;
    t.h().glitchTimeOn = 10;
    t.h().glitchTimeOff = 10;
    int bursts = 0, prev = 0;
    for (int n = 0; n < 200; ++n) {
        t.step();
        const int s = t.h().skip;
        ASSERT_GE(s, 0);
        ASSERT_LE(s, 4);
        // Timer 0 running while timer 1 has stopped marks the off phase. A burst of 4 must then
        // read 3, 2, 1, 0 on the following frames, which is why prev is refreshed on each pass.
        if (t.h().timer(0) > 0 && t.h().timer(1) <= 0) {
            // Off phase: a burst only fades, by one strip per frame.
            ASSERT_EQ(s, std::max(0, prev - 1)) << "frame " << n;
        } else if (s > 0) {
            ++bursts;
        }
        prev = s;
    }
    EXPECT_GT(bursts, 0);
}

TEST(HologramScanLine, ClimbsThenRestartsBelowTheImageAndDescendsTheOtherWay) {
    Holo t;
    t.h().scanLineWidth = 10;
    t.h().scanLineSpeed = 5;
    // s_holoback fills its frame: the box runs from 1 to 400 px above the base.
    double last = 0;
    bool wrapped = false;
    for (int n = 0; n < 100 && !wrapped; ++n) {
        t.step();
        const double s = t.h().scanIteration;
        if (s < last) {
            EXPECT_DOUBLE_EQ(last, 410);  // 410 + 5 passes 1 + 400 + 10
            EXPECT_DOUBLE_EQ(s, -9);
            wrapped = true;
        }
        last = s;
    }
    EXPECT_TRUE(wrapped);

    t.h().scanLineDir = -1;
    t.h().scanIteration = -5;
    t.step();
    EXPECT_DOUBLE_EQ(t.h().scanIteration, 411);  // -10 fell below 1 - 10
}

TEST(HologramTuning, ArrowKeysWalkTheSettingsAndChangeTheSelectedOne) {
    TestGameOptions dev;
    dev.dev = true;
    Holo t(dev);
    t.key(Key::Up);
    t.step();
    // Up from setting 0 wraps to the last one, so the indices run from 0 to 25.
    EXPECT_EQ(t.h().optionsIndex, 25);
    t.key(Key::Right);
    t.step();
    EXPECT_EQ(t.h().scanLineDir, -1);
    // Searching at position 0 makes this a prefix test, so whatever follows the value in the
    // readout is free to change.
    EXPECT_EQ(t.h().tuning_readout().rfind("25 scanLineDir = -1.00", 0), 0u) << t.h().tuning_readout();
    t.key(Key::Left);
    t.step();
    EXPECT_EQ(t.h().scanLineDir, 1);
    t.key(Key::Down);
    t.step();
    EXPECT_EQ(t.h().optionsIndex, 0);

    const Color cycle[] = {Color{0, 255, 255}, c_red, c_white};
    for (Color want : cycle) {
        t.key(Key::Right);
        t.step();
        EXPECT_EQ(t.h().color, want);
    }
    // Setting 2 is the fade mode: 0, 1, 2 and round again.
    t.key(Key::Down);
    // Two presses queued before one step both count, moving from setting 0 to 2.
    t.key(Key::Down);
    t.step();
    for (int want : {1, 2, 0}) {
        t.key(Key::Right);
        t.step();
        EXPECT_EQ(t.h().fade, want);
    }
    // Setting 22, the scan-line width, wraps to 0 at 10.
    t.h().optionsIndex = 22;
    t.h().scanLineWidth = 9;
    t.key(Key::Right);
    t.step();
    EXPECT_EQ(t.h().scanLineWidth, 10);
    t.key(Key::Right);
    t.step();
    EXPECT_EQ(t.h().scanLineWidth, 0);
}

TEST(HologramTuning, KeysDoNothingWithoutTheDeveloperTools) {
    Holo t;
    t.key(Key::Up);
    t.key(Key::Right);
    t.step();
    EXPECT_EQ(t.h().optionsIndex, 0);
    EXPECT_EQ(t.h().color, c_white);
}

TEST(HologramLayers, WorldOrScreenPassAndTheMasterSwitch) {
    struct Case {
        int room, screen;
        bool on;
        std::size_t batches;
    };
    // Each pass adds a batch of its own, so both flags give 2, and drawHologram off gives 0 even
    // with both set.
    const Case cases[] = {{0, 1, true, 1}, {1, 0, true, 1}, {1, 1, true, 2}, {0, 0, true, 0}, {1, 1, false, 0}};
    for (const Case& c : cases) {
        Holo t;
        t.h().DrawToRoom_ = c.room;
        t.h().DrawToScreen_ = c.screen;
        t.h().drawHologram = c.on;
        t.step();
        EXPECT_EQ(t.batches(), c.batches) << c.room << c.screen << c.on;
    }
}

TEST(HologramLights, ConesBehindAndInFrontWithTheirReflections) {
    Holo t;
    t.h().backLight = 0.5;
    t.h().backLightScale = 1.5;
    t.h().frontLight = 0.25;
    t.h().reflection = 0.5;
    t.step();
    std::vector<DrawCall> cones;
    std::size_t strips_at = 0;
    for (std::size_t i = 0; i < t.renderer().calls.size(); ++i) {
        const DrawCall& c = t.renderer().calls[i];
        if (c.kind == DrawCall::Kind::Sprite && c.sprite == t.world().sprite("sLight")) cones.push_back(c);
        // Notes how many cones were already recorded when the strip batch turns up, which turns
        // the drawing order into one number.
        if (c.kind == DrawCall::Kind::Quads && c.sprite == t.h().sprite_index) strips_at = cones.size();
    }
    ASSERT_EQ(cones.size(), 4u);
    EXPECT_EQ(strips_at, 2u) << "back cones before the strips, front cones after";
    EXPECT_FLOAT_EQ(cones[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(cones[0].xscale, 1.5f);
    EXPECT_FLOAT_EQ(cones[0].y, 899);
    EXPECT_FLOAT_EQ(cones[1].angle, 180);
    // A reflected cone has the light's alpha times the reflection: 0.5 * 0.5 = 0.25 at the back
    // and 0.25 * 0.5 = 0.125 in front.
    EXPECT_FLOAT_EQ(cones[1].alpha, 0.25f);
    EXPECT_FLOAT_EQ(cones[1].y, 901);
    EXPECT_FLOAT_EQ(cones[2].alpha, 0.25f);
    EXPECT_FLOAT_EQ(cones[3].alpha, 0.125f);
}

TEST(HologramArtifacts, FragmentsComeFromInsideTheImageOnlyDuringTheOnPhase) {
    Holo t;
    t.h().artifactSpeed = 2;
    t.h().artifactWidth = 8;
    t.h().artifactHeight = 6;
    t.h().artifactOpacity = 1;
    t.h().artifactTimeOn = 10;
    t.h().artifactTimeOff = 10;
    int on = 0, off = 0, picked = 0;
    for (int n = 0; n < 60; ++n) {
        t.step();
        const bool drawing = t.h().timer(3) > 0;
        std::size_t parts = 0;
        for (const DrawCall& c : t.renderer().calls)
            if (c.kind == DrawCall::Kind::SpritePart && c.sprite == t.h().sprite_index) ++parts;
        // One part is drawn in each frame of the on phase, including those before a fragment has
        // been picked, when artW is still 0.
        EXPECT_EQ(parts, drawing ? 1u : 0u) << "frame " << n;
        (drawing ? on : off)++;
        if (!drawing || t.h().artW == 0) continue;  // nothing picked yet in this phase
        ++picked;
        EXPECT_GE(t.h().artL, 0);
        EXPECT_LE(t.h().artL, 499);
        EXPECT_GE(t.h().artW, 1);
        EXPECT_LE(t.h().artW, 8);
        EXPECT_GE(t.h().artY, 1);
        EXPECT_LE(t.h().artY, 1 + 400 + 3);
    }
    // These counts prove that both phases occurred and that the range checks ran at least once.
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);
    EXPECT_GT(picked, 0);
}

}  // namespace
}  // namespace zv::test
