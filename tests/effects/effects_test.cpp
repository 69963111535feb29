/*
 * Checks the particle ambience behind the game, the one-shot animations and the spark, each by
 * stepping a test game and counting frames. An ambience is requested through a script call and
 * takes effect in the next step, when the particle controller replaces the contents of the floor
 * system. Many expected numbers are exact frame or particle counts, so changing a lifetime, an
 * emission rate or the order of work within a step shifts them.
 */
#include <gtest/gtest.h>

#include "effects/animation.hpp"
#include "effects/sys_particles.hpp"
#include "harness/test_game.hpp"
#include "runtime/quad_capture.hpp"

namespace zv::test {
namespace {

// A game whose particle controller exists but has not yet switched to an ambience. p points into
// the world and must not be used once the controller is destroyed; floor() looks the system up
// again on every call.
struct Ambience {
    TestGame t;
    sys_Particles* p = nullptr;
    Ambience() {
        t.step(2);  // the controller made the particle controller in frame 1
        p = t.find<sys_Particles>();
    }
    std::size_t floor() { return t.world().particle_system(t.g().ps_floor)->count(); }
};

TEST(ParticleAmbience, FirstSwitchPreRunsFallingDustAtOnce) {
    TestGame t;
    t.step(2);
    auto* p = t.find<sys_Particles>();
    ASSERT_NE(p, nullptr);
    // No ambience is in force yet, so the first request for 0 still counts as a change and
    // triggers the pre-run.
    EXPECT_EQ(p->part_ambience_, -1);
    EXPECT_EQ(t.world().particle_system(t.g().ps_floor)->count(), 0u);
    t.step();
    EXPECT_EQ(p->part_ambience_, 0);
    // 600 pre-run steps plus this frame's own step, one particle each, none old enough to die.
    EXPECT_EQ(t.world().particle_system(t.g().ps_floor)->count(), 601u);
    t.step(10);
    EXPECT_EQ(t.world().particle_system(t.g().ps_floor)->count(), 611u);
}

TEST(ParticleAmbience, RequestingTheAmbienceInForceChangesNothing) {
    Ambience a;
    a.t.step();
    const std::size_t before = a.floor();
    scr_particle_ambience(a.t.game(), 0);
    a.t.step();
    // Clearing and pre-running again would give 601, the same as before, so the extra one proves
    // that the old dust was kept.
    EXPECT_EQ(a.floor(), before + 1);  // no clearing, no second pre-run
}

TEST(ParticleAmbience, SwitchingToWarpAndBackReplacesEveryParticleInOneFrame) {
    Ambience a;
    a.t.step(5);
    // The switch also pre-runs the streaks: one frame later there are 4 * 59 = 236, because those
    // in their 60th step have already been removed.
    scr_particle_ambience(a.t.game(), 1);
    a.t.step();
    EXPECT_EQ(a.p->part_ambience_, 1);
    // Four streaks a step living 60 steps: a full screen of them, and no dust left.
    EXPECT_EQ(a.floor(), 4u * 59);
    scr_particle_ambience(a.t.game(), 0);
    a.t.step();
    EXPECT_EQ(a.floor(), 601u);
}

TEST(ParticleAmbience, SystemsSitAtTheirDepthsAndGoWithTheController) {
    Ambience a;
    World& w = a.t.world();
    EXPECT_EQ(w.particle_system(a.t.g().ps_floor)->depth, -1600);
    EXPECT_EQ(w.particle_system(a.t.g().ps_mid)->depth, -450);
    EXPECT_EQ(w.particle_system(a.t.g().ps_ceil)->depth, -100);
    // Kept in a local so that the lookup after the destroy does not depend on what the global
    // holds by then.
    const int ceil = a.t.g().ps_ceil;
    w.destroy(a.p->id());
    EXPECT_EQ(w.particle_system(ceil), nullptr);
}

// The dust falls over the whole logical screen, however wide the display makes it.
TEST(ParticleAmbience, FallingDustSpansTheWholeScreenWidth) {
    // The logical height stays 1920 and the width follows the display's shape: 1536 / 2048 * 1920
    // = 1440.
    const struct {
        int display_w, display_h;
        double screen_w;
    } cases[] = {{540, 960, 1080}, {1536, 2048, 1440}, {2048, 2048, 1920}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.display_w) + "x" + std::to_string(c.display_h));
        TestGame t({.display_w = c.display_w, .display_h = c.display_h});
        t.step(3);  // the first switch has pre-run 600 frames of dust
        ASSERT_DOUBLE_EQ(t.g().ScreenW, c.screen_w);
        QuadCapture cap;
        t.world().particle_system(t.g().ps_floor)->draw(cap, t.world().assets(), 0, 0);
        const auto dust = cap.all();
        ASSERT_GT(dust.size(), 500u);
        // Eight columns across the screen, and the margins beyond its edges: dust in every one.
        constexpr int kColumns = 8;
        // Slot 0 counts dust left of the screen, slot 9 dust to the right of it, and 1 to 8 the
        // columns between. On a 1080 wide screen x = 540 gives 540 / 1080 * 8 = 4, so slot 5.
        int column[kColumns + 2] = {};
        for (const Quad& q : dust) {
            const double x = (q.x[0] + q.x[1]) / 2;
            if (x < 0)
                ++column[0];
            else if (x >= c.screen_w)
                ++column[kColumns + 1];
            else
                ++column[1 + static_cast<int>(x / c.screen_w * kColumns)];
        }
        for (int k = 0; k < kColumns + 2; ++k) EXPECT_GT(column[k], 0) << "column " << k;
        // The even share of one column when the dust is spread over the screen plus 200 px of
        // margin. For 601 quads at width 1080 that is 601 * 135 / 1280, about 63; asking for half
        // of it leaves room for random scatter.
        const double expected = static_cast<double>(dust.size()) * (c.screen_w / kColumns) / (c.screen_w + 200);
        for (int k = 1; k <= kColumns; ++k) EXPECT_GT(column[k], expected / 2) << "column " << k;
    }
}

TEST(OneShotAnimation, PlaysEveryFrameOnceAtItsSpeedThenGoes) {
    TestGame t;
    t.step(2);
    World& w = t.world();
    const SpriteIndex s = w.sprite("s_explosion_minor");
    const int frames = w.assets().sprite_info(s)->frames;
    const InstanceId id = scr_play_animation(t.game(), s, 0.5, 300, 400, -1, 1, kNoAsset, 45);
    int shown = 0;
    // The limit ends the loop if the animation never removes itself.
    while (w.exists(id) && shown < 1000) {
        t.step();
        ++shown;
    }
    // At speed 0.5 each sprite frame stays for two game frames.
    EXPECT_EQ(shown, frames * 2);
    EXPECT_EQ(w.count<o_play_animation>(), 0u);
}

TEST(OneShotAnimation, DrawsMirroredAtTheEffectsDepthAndPlaysItsSound) {
    TestGame t;
    t.step(2);
    World& w = t.world();
    const SoundIndex boom = w.sound("snd_missile_hit");
    const InstanceId id = scr_play_animation(t.game(), w.sprite("s_explosion_1"), 0.25, 300, 400, -1, 1, boom, 30);
    EXPECT_EQ(w.find(id)->depth, -100);
    EXPECT_TRUE(w.audio().is_playing(boom));
    t.step();
    // A horizontal scale of -1 was passed in, so the recorded sprite call must have a negative
    // xscale.
    bool mirrored = false;
    for (const auto& c : t.renderer().calls)
        if (c.kind == DrawCall::Kind::Sprite && c.sprite == w.sprite("s_explosion_1")) mirrored = c.xscale < 0;
    EXPECT_TRUE(mirrored);
}

TEST(Spark, FliesTwoFramesThenSlowsAndFadesAndGoesAtFrame22) {
    TestGame t;
    t.step(2);
    World& w = t.world();
    const InstanceId id = w.create<o_EF_spark>(100, 100);
    auto* s = w.find<o_EF_spark>(id);
    s->direction = 30;
    s->speed = 60;
    // The size is random within half-open ranges, so the test checks bounds and not fixed values.
    EXPECT_GE(s->image_xscale, 50);
    EXPECT_LT(s->image_xscale, 120);
    EXPECT_GE(s->image_yscale, 2);
    EXPECT_LT(s->image_yscale, 6);
    t.step();
    EXPECT_FALSE(s->fade_);
    EXPECT_DOUBLE_EQ(s->speed, 60);
    EXPECT_DOUBLE_EQ(s->image_angle, 30);
    t.step();  // frame 2: the fade begins
    EXPECT_TRUE(s->fade_);
    // From the second frame on, speed drops by 5 a frame. After 11 frames that is ten drops, 60 -
    // 50 = 10, and after 13 frames twelve drops, which is 0.
    EXPECT_DOUBLE_EQ(s->speed, 55);
    t.step(9);
    // Ten subtractions of a tenth do not sum exactly in floating point, hence the tolerance.
    EXPECT_NEAR(s->image_alpha, 0, 1e-9);  // invisible after 10 fading frames
    EXPECT_DOUBLE_EQ(s->speed, 10);
    t.step(2);
    EXPECT_DOUBLE_EQ(s->speed, 0);  // stopped after 12
    // Brings the total to 2 + 9 + 2 + 8 = 21 frames, the last one in which the spark still exists.
    t.step(8);
    EXPECT_TRUE(w.exists(id));
    t.step();
    EXPECT_FALSE(w.exists(id));  // removed 22 frames after creation
}

}  // namespace
}  // namespace zv::test
