#include "runtime/particles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets.hpp"
#include "quad_capture.hpp"

namespace zv {
namespace {

using test::QuadCapture;

// The mean of the corners stays on the particle's position however the quad is scaled or turned,
// as long as the sprite's origin is in its middle. The streak test uses an origin at one end and
// so reads the corners directly.
float cx(const Quad& q) {
    return (q.x[0] + q.x[1] + q.x[2] + q.x[3]) / 4;
}
float cy(const Quad& q) {
    return (q.y[0] + q.y[1] + q.y[2] + q.y[3]) / 4;
}

constexpr SpriteIndex kSquare = 0;  // 4 x 4, origin in the middle
constexpr SpriteIndex kSphere = 1;  // 8 x 8, origin in the middle

class Particles : public ::testing::Test {
protected:
    Particles() {
        // The order of this list gives the indices: pt_square is pushed first and gets 0,
        // pt_sphere gets 1, matching kSquare and kSphere. An origin at half the side is what lets
        // cx and cy stand for the particle's position.
        for (auto [name, side] : {std::pair{"pt_square", 4}, std::pair{"pt_sphere", 8}}) {
            SpriteInfo s;
            s.name = name;
            s.width = s.height = side;
            s.xorig = s.yorig = static_cast<float>(side) / 2;
            assets.sprites.push_back(s);
        }
    }

    // A push may move the vector's elements, so keep the returned index rather than a reference to
    // the type.
    ParticleTypeIndex add(const ParticleType& t) {
        types.push_back(t);
        return static_cast<ParticleTypeIndex>(types.size()) - 1;
    }
    static ParticleType square() {
        ParticleType t;
        t.shape = kSquare;
        return t;
    }
    // Joins the quads of every call in draw order, which is oldest particle first, so q[i] can be
    // matched to the order of birth. The limits and blends of the calls are lost here; tests that
    // need them, or an offset, use a QuadCapture of their own.
    std::vector<Quad> drawn(ParticleSystem& ps) {
        QuadCapture r;
        ps.draw(r, assets, 0, 0);
        return r.all();
    }

    AssetCatalog assets;
    std::vector<ParticleType> types;
};

TEST_F(Particles, ParticleLivesItsLifeInSteps) {
    ParticleSystem ps(&types, 1);
    const auto t = add(square().set_life(3, 3));
    ps.burst(t, 0, 0, 5);
    EXPECT_EQ(ps.count(), 5u);  // a burst shows before any step
    ps.step();
    ps.step();
    EXPECT_EQ(ps.count(), 5u);
    // A life of 3 counts steps: the particle is still there after the second and is removed within
    // the third, not one step later.
    ps.step();
    EXPECT_EQ(ps.count(), 0u);
}

TEST_F(Particles, RemovalKeepsTheSurvivorsInOrder) {
    ParticleSystem ps(&types, 1);
    const auto brief = add(square().set_life(2, 2)), longer = add(square().set_life(5, 5));
    // The place in this list becomes the particle's x, so the quads tell who survived: the longer
    // lives stand at 1, 4 and 5. The dead lie at the front, side by side in the middle and at the
    // end, which covers each kind of gap.
    const ParticleTypeIndex order[] = {brief, longer, brief, brief, longer, longer, brief};
    for (int i = 0; i < 7; ++i) ps.burst(order[i], static_cast<float>(i), 0, 1);
    ps.advance(2);
    const auto q = drawn(ps);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(cx(q[0]), 1);
    EXPECT_FLOAT_EQ(cx(q[1]), 4);
    EXPECT_FLOAT_EQ(cx(q[2]), 5);
}

TEST_F(Particles, LifeIsDrawnFromTheRangeBothEndsIncluded) {
    ParticleSystem ps(&types, 2);
    const auto t = add(square().set_life(2, 4));
    ps.burst(t, 0, 0, 300);
    ps.step();
    // No life is below 2, so the first step must remove nothing.
    EXPECT_EQ(ps.count(), 300u);
    ps.step();
    // Three equally likely lives give about 100 particles each, so about 200 are left here and
    // about 100 after the next step. The bounds lie 50 away to leave room for chance. If the upper
    // end were left out of the range, nothing would survive the third step.
    const auto after2 = ps.count();  // the life-2 third is gone
    EXPECT_GT(after2, 150u);
    EXPECT_LT(after2, 250u);
    ps.step();
    EXPECT_GT(ps.count(), 50u);  // life 4 exists
    ps.step();
    EXPECT_EQ(ps.count(), 0u);
}

TEST_F(Particles, StreamedParticleGetsItsFirstStepWhenEmitted) {
    ParticleSystem ps(&types, 3);
    const auto t = add(square().set_life(3, 3).set_speed(10, 10, 0, 0).set_direction(270, 270, 0, 0));
    const auto e = ps.emitter_create();
    // The region is a single point, so the distance moved can be read straight from y.
    ps.emitter_region(e, 50, 50, 0, 0, EmitterShape::Rectangle, EmitterDistribution::Linear);
    ps.emitter_stream(e, t, 1);
    ps.step();
    ASSERT_EQ(ps.count(), 1u);
    EXPECT_FLOAT_EQ(cy(drawn(ps)[0]), 10);  // emitted at y 0, already moved once
    // This makes eleven steps in all. A particle emitted in step n is gone after step n + 2, so
    // those from steps 10 and 11 remain.
    for (int i = 0; i < 10; ++i) ps.step();
    EXPECT_EQ(ps.count(), 2u);  // life 3, one new each step, each dies in its third step
}

TEST_F(Particles, MotionFollowsDirectionSpeedAndGravity) {
    struct Case {
        const char* what;
        ParticleType type;
        int steps;
        float x, y;
    };
    // A step changes speed and direction first and moves afterwards, so speed 1 with +1 per step
    // covers 2 + 3 + 4 = 9, not 1 + 2 + 3. Speed 2 with -1 per step covers 1 and then stands
    // still; without the stop at 0 it would turn back and end at 1 + 0 - 1 - 2 = -2.
    const Case cases[] = {
        {"right", square().set_speed(2, 2, 0, 0).set_direction(0, 0, 0, 0), 3, 6, 0},
        {"up is 90", square().set_speed(2, 2, 0, 0).set_direction(90, 90, 0, 0), 3, 0, -6},
        {"down is 270", square().set_speed(2, 2, 0, 0).set_direction(270, 270, 0, 0), 3, 0, 6},
        {"speed change", square().set_speed(1, 1, 1, 0).set_direction(0, 0, 0, 0), 3, 2 + 3 + 4, 0},
        {"speed stops at 0", square().set_speed(2, 2, -1, 0).set_direction(0, 0, 0, 0), 4, 1, 0},
        {"turning", square().set_speed(1, 1, 0, 0).set_direction(0, 0, 90, 0), 2, -1, -1},  // turns first: up, left
        {"gravity builds speed", square().set_gravity(1, 270), 3, 0, 1 + 2 + 3},
        {"gravity bends a path", square().set_speed(2, 2, 0, 0).set_direction(0, 0, 0, 0).set_gravity(1, 270), 2, 4,
         1 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the types emptied, add gives index 0 again, and the new system carries no particle
        // over from the case before.
        types.clear();
        ParticleSystem ps(&types, 4);
        ps.burst(add(c.type), 0, 0, 1);
        for (int i = 0; i < c.steps; ++i) ps.step();
        const Quad q = drawn(ps).at(0);
        EXPECT_NEAR(cx(q), c.x, 1e-4);
        EXPECT_NEAR(cy(q), c.y, 1e-4);
    }
}

// The system keeps what it derives from a type (its per-step changes, gravity,
// look) only for one step or one draw: an edit shows in the very next one.
TEST_F(Particles, TypeEditedAtRunTimeTakesEffectInTheNextStep) {
    struct Case {
        const char* what;
        // The edits repeat the start values of speed and direction and alter just the per-step
        // amounts or gravity, because the particle is already born when they are made.
        void (*edit)(ParticleType&);
        float x, y;  // after 1 step before and 1 step after the edit, from (0, 0)
    };
    // Before the edit: speed 2 to the right, nothing changes per step.
    const Case cases[] = {
        {"unchanged", [](ParticleType&) {}, 4, 0},
        {"gravity switched on", [](ParticleType& t) { t.set_gravity(1, 270); }, 4, 1},
        {"a steady turn", [](ParticleType& t) { t.set_direction(0, 0, 90, 0); }, 2, -2},
        {"a speed change", [](ParticleType& t) { t.set_speed(2, 2, 1, 0); }, 5, 0},
        {"turn then gravity", [](ParticleType& t) { t.set_direction(0, 0, 180, 0).set_gravity(3, 90); }, 0, -3},
    };
    // The last case fixes the order within a step. The first step reaches (2, 0); then the turn
    // makes the velocity (-2, 0) and gravity makes it (-2, -3), which ends at (0, -3). With
    // gravity added before the turn it would end at (0, 3).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        types.clear();
        types.reserve(2);  // the edit below goes through a reference into the vector
        ParticleSystem ps(&types, 15);
        const auto t = add(square().set_speed(2, 2, 0, 0).set_direction(0, 0, 0, 0));
        ps.burst(t, 0, 0, 1);
        ps.step();
        c.edit(types[static_cast<std::size_t>(t)]);
        ps.step();
        const Quad q = drawn(ps).at(0);
        EXPECT_NEAR(cx(q), c.x, 1e-4);
        EXPECT_NEAR(cy(q), c.y, 1e-4);
    }
}

TEST_F(Particles, TypeChangesAfterADrawShowInTheNextDraw) {
    types.reserve(2);
    ParticleSystem ps(&types, 16);
    const auto t = add(square().set_color2(c_black, c_white).set_life(10, 10));
    ps.burst(t, 0, 0, 1);
    ps.advance(5);
    Quad q = drawn(ps).at(0);
    // Five steps of a life of 10 are halfway from 0 to 255, which is 127.5 and is rounded up to
    // 128.
    EXPECT_EQ(q.color, (Color{128, 128, 128}));
    EXPECT_FLOAT_EQ(q.x[1] - q.x[0], 4);

    // No step runs between the two draws, so only the edit can change the picture. The particle is
    // still at half its life, so alpha going from 1 to 0 gives 0.5, and the x scale of 2 makes the
    // 4-pixel shape 8 wide.
    types[0].set_color1(c_red).set_alpha2(1, 0).set_scale(2, 1).set_blend(true);
    QuadCapture r;
    ps.draw(r, assets, 0, 0);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].blend, Blend::Additive);
    q = r.calls[0].quads.at(0);
    EXPECT_EQ(q.color, c_red);
    EXPECT_FLOAT_EQ(q.alpha, 0.5f);
    EXPECT_FLOAT_EQ(q.x[1] - q.x[0], 8);

    // A type added after the system first stepped and drew moves and draws like any other.
    const auto later = add(square().set_speed(1, 1, 0, 0).set_direction(270, 270, 0, 0).set_gravity(1, 270));
    ps.burst(later, 50, 0, 1);
    ps.step();
    const auto all = drawn(ps);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(cx(all[1]), 50, 1e-4);
    // Gravity adds 1 to the downward speed of 1 before the move, so a single step covers 2. The
    // newcomer is all[1] because the older particle is drawn first.
    EXPECT_NEAR(cy(all[1]), 2, 1e-4);
}

// Particles whose direction wiggles turn by a different amount each step, and the
// motion, the speed and an image drawn along the motion must all follow that turn.
TEST_F(Particles, WigglingDirectionIsFollowedByMotionAndImage) {
    ParticleSystem ps(&types, 17);
    const float relative_angle = 30;
    const auto t = add(square()
                           .set_life(1000, 1000)
                           .set_speed(3, 3, 0, 0)
                           .set_direction(0, 359, 5, 20)
                           .set_orientation(relative_angle, relative_angle, 0, 0, true));
    ps.burst(t, 0, 0, 50);
    // The sign of dy is flipped because y grows downwards while angles grow counter-clockwise.
    const auto heading = [](float dx, float dy) { return std::atan2(-dy, dx) * 180 / 3.14159265358979; };
    // Gives the signed shortest way between two angles: from 350 to 10 the difference of -340
    // becomes 20. A plain subtraction would break the bounds below whenever a heading passes 0.
    const auto turn = [](double from, double to) { return std::remainder(to - from, 360.0); };
    std::vector<Quad> before = drawn(ps);
    std::vector<double> last(before.size(), 0);
    double lo = 1e9, hi = -1e9;
    for (int step = 0; step < 20; ++step) {
        ps.step();
        const std::vector<Quad> now = drawn(ps);
        // The comparison by index needs q[i] to be the same particle before and after the step,
        // which holds as long as none die; a life of 1000 outlasts the 20 steps.
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            const float dx = cx(now[i]) - cx(before[i]), dy = cy(now[i]) - cy(before[i]);
            ASSERT_NEAR(std::hypot(dx, dy), 3, 1e-3) << i;
            const double h = heading(dx, dy);
            // The image's top edge runs along the heading turned by its own angle.
            const double image = heading(now[i].x[1] - now[i].x[0], now[i].y[1] - now[i].y[0]);
            ASSERT_NEAR(turn(h + relative_angle, image), 0, 0.05) << i;
            // A turn needs two headings, and in the first round last still holds the zeros it was
            // filled with.
            if (step > 0) {
                const double d = turn(last[i], h);
                // The turn is 5 degrees per step with a wiggle of up to 20 either way, so it lies
                // between -15 and 25. The extra 0.05 covers the rounding in headings worked out
                // from float positions.
                ASSERT_GE(d, 5 - 20 - 0.05) << i;
                ASSERT_LE(d, 5 + 20 + 0.05) << i;
                lo = std::min(lo, d), hi = std::max(hi, d);
            }
            last[i] = h;
        }
        before = now;
    }
    EXPECT_LT(lo, -5);  // the turns do vary, both ways round
    EXPECT_GT(hi, 15);
}

TEST_F(Particles, ImageAngleTurnsTheQuadAtAnyAngle) {
    ParticleSystem ps(&types, 18);
    std::vector<float> angles;
    for (float a = -1000; a <= 1000; a += 7.25f) angles.push_back(a);
    // These eight must stay at the end, because the exact checks below find them by counting back
    // from the size. 4e11 is far beyond the range of a 32-bit integer and tests how a very large
    // angle is handled.
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 360.0f, 450.0f, 4e11f}) angles.push_back(a);
    // Every angle gets its own type and a single particle, so angles[i], type i and q[i] belong
    // together.
    for (float a : angles) ps.burst(add(square().set_size(10, 10, 0, 0).set_orientation(a, a, 0, 0, false)), 0, 0, 1);
    const auto q = drawn(ps);
    ASSERT_EQ(q.size(), angles.size());
    for (std::size_t i = 0; i < q.size(); ++i) {
        SCOPED_TRACE(angles[i]);
        // The top edge of a 40-pixel square, turned counter-clockwise on screen.
        const double r = static_cast<double>(angles[i]) * 3.14159265358979323846 / 180;
        // The expected edge is computed in double from the float that was stored. That matters for
        // 4e11, which a float cannot hold exactly.
        EXPECT_NEAR(q[i].x[1] - q[i].x[0], 40 * std::cos(r), 2e-4);
        EXPECT_NEAR(q[i].y[1] - q[i].y[0], -40 * std::sin(r), 2e-4);
    }
    // Quarter turns are exact: the image stays on the pixel grid.
    const std::size_t axes = angles.size() - 8;
    // axes is the index of the 0 degree entry, so the next three are 90, 180 and 270. The corners
    // lie at half of 40 from the centre and are compared without a tolerance.
    EXPECT_EQ(q[axes + 1].x[0], -20);  // 90: the top-left corner goes to the bottom-left
    EXPECT_EQ(q[axes + 1].y[0], 20);
    EXPECT_EQ(q[axes + 2].x[0], 20);  // 180: to the bottom-right
    EXPECT_EQ(q[axes + 2].y[0], 20);
    EXPECT_EQ(q[axes + 3].x[0], 20);  // 270: to the top-right
    EXPECT_EQ(q[axes + 3].y[0], -20);
}

TEST_F(Particles, StreakLiesAlongTheMotionWithItsHeadAtTheParticle) {
    SpriteInfo streak;  // 8 x 2, origin at the head (the right end)
    streak.name = "pt_streak";
    streak.width = 8, streak.height = 2;
    streak.xorig = 8, streak.yorig = 1;
    assets.sprites.push_back(streak);
    ParticleType t;
    t.shape = static_cast<SpriteIndex>(assets.sprites.size()) - 1;
    // A random image angle would turn a plain particle; a streak ignores it.
    t.set_size(2, 2, 0, 0).set_speed(10, 10, 0, 0).set_direction(30, 30, 0, 0).set_orientation(0, 360, 0, 0, false);
    // The expected length is (steps + 1) times the speed of 10, up to 3 times 10. A new particle
    // already shows 10, one step gives 20, two give 30, and six still give 30 rather than 70.
    const ParticleTypeIndex ti = add(t.set_streak(3));
    // The unit vector of 30 degrees on screen; uy is negative because the motion goes up.
    const double ux = std::cos(3.14159265358979323846 / 6), uy = -std::sin(3.14159265358979323846 / 6);
    // Length: the way covered so far, at most three frames of it.
    for (auto [steps, length] : {std::pair{0, 10.0}, std::pair{1, 20.0}, std::pair{2, 30.0}, std::pair{6, 30.0}}) {
        SCOPED_TRACE(steps);
        ParticleSystem ps(&types, 21);
        ps.burst(ti, 100, 200, 1);
        for (int i = 0; i < steps; ++i) ps.step();
        const Quad q = drawn(ps).at(0);
        const double px = 100 + steps * 10 * ux, py = 200 + steps * 10 * uy;
        // Corners run clockwise from the top left, so 1 and 2 form the right edge, where this
        // sprite has its origin, and 0 and 3 the left edge. Taking the middle of an edge keeps the
        // streak's width out of the check.
        const double hx = (q.x[1] + q.x[2]) / 2, hy = (q.y[1] + q.y[2]) / 2;  // the head end
        const double tx = (q.x[0] + q.x[3]) / 2, ty = (q.y[0] + q.y[3]) / 2;  // the tail end
        EXPECT_NEAR(hx, px, 1e-3);
        EXPECT_NEAR(hy, py, 1e-3);
        EXPECT_NEAR(tx, px - length * ux, 1e-3);
        EXPECT_NEAR(ty, py - length * uy, 1e-3);
        // Scaling the 2-pixel-high sprite by size 2 would give 4 across; a streak measures 2.
        EXPECT_NEAR(std::hypot(q.x[1] - q.x[2], q.y[1] - q.y[2]), 2, 1e-3) << "as wide as its size";
    }
}

TEST_F(Particles, TrailIsOneFadingStripGivenAnewEveryStep) {
    ParticleType t = square();  // 4 x 4: size 1 is 4 wide
    const ParticleTypeIndex ti = add(t.set_alpha2(1, 0).set_life(10, 10));
    const float xs[] = {100, 90, 80, 70, 60}, ys[] = {50, 50, 50, 50, 50};
    ParticleSystem ps(&types, 3);
    // However long it goes on, a trail costs its n - 1 quads and leaves no particles.
    for (int frame = 0; frame < 100; ++frame) {
        ps.trail(ti, xs, ys, 5, 2);
        ps.step();
        ASSERT_EQ(drawn(ps).size(), 4u) << "frame " << frame;
        ASSERT_EQ(ps.count(), 0u);
    }
    const std::vector<Quad> q = drawn(ps);
    for (std::size_t j = 0; j < q.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(cx(q[j]), xs[j] - 5) << "segment j runs from point j to j + 1";
        EXPECT_FLOAT_EQ(cy(q[j]), 50);
        EXPECT_FLOAT_EQ(std::abs(q[j].y[0] - q[j].y[3]), 4);
        // Point j is j * 2 frames old: the alpha ramp of a 10-frame life, taken mid-segment.
        EXPECT_NEAR(q[j].alpha, 1 - (static_cast<float>(j) + 0.5f) * 2 / 10, 1e-5);
        if (j + 1 < q.size()) {
            EXPECT_FLOAT_EQ(q[j].x[1], q[j + 1].x[0]) << "no gap between segments";
            EXPECT_FLOAT_EQ(q[j].y[2], q[j + 1].y[3]);
        }
    }
    ps.step();
    EXPECT_TRUE(drawn(ps).empty()) << "a trail not given again is gone";

    // Growing with age, the strip widens toward its tail.
    ParticleType grow = square();
    const ParticleTypeIndex gi = add(grow.set_size(1, 1, 0.1F, 0).set_life(10, 10));
    ps.trail(gi, xs, ys, 5, 2);
    ps.step();
    const std::vector<Quad> g = drawn(ps);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_FLOAT_EQ(std::abs(g[0].y[0] - g[0].y[3]), 4);
    EXPECT_NEAR(std::abs(g[3].y[1] - g[3].y[2]), 4 * (1 + 0.1F * 8), 1e-4);
}

// What a segment adds to the picture: its light when additive, its cover otherwise.
float seen_in(const Quad& q, bool additive) {
    return additive ? q.alpha * static_cast<float>(std::max({q.color.r, q.color.g, q.color.b})) / 255 : q.alpha;
}

TEST_F(Particles, TrailEndsWhereItFadesOutOfSight) {
    // 30 points a frame apart on a 20-frame life: the back third is past the fade's end.
    float xs[30], ys[30];
    for (int i = 0; i < 30; ++i) xs[i] = 1000 - 10.0f * static_cast<float>(i), ys[i] = 50;
    struct Case {
        const char* name;
        bool additive;
        Color from, to;
        float alpha_from, alpha_to;
    };
    const Case cases[] = {
        {"cover fades", false, c_white, c_white, 1, 0},
        {"light fades by alpha", true, c_white, c_white, 1, 0},
        {"light fades to black", true, c_white, c_black, 1, 1},
        {"light fades both ways", true, c_white, c_black, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleType t = square();
        t.set_life(20, 20).set_color2(c.from, c.to).set_alpha2(c.alpha_from, c.alpha_to).set_blend(c.additive);
        const ParticleTypeIndex ti = add(t);
        ParticleSystem ps(&types, 4);
        ps.trail(ti, xs, ys, 30, 1);
        ps.step();
        const std::vector<Quad> q = drawn(ps);
        ASSERT_FALSE(q.empty());
        for (std::size_t j = 0; j < q.size(); ++j) {
            EXPECT_FLOAT_EQ(cx(q[j]), xs[j] - 5) << "still one strip from the head, segment " << j;
            EXPECT_GE(seen_in(q[j], c.additive), 1.0f / 32) << "segment " << j << " is too faint to be worth its fill";
        }
        // Where it still adds a tenth of full, it is drawn: mid-segment ages 0.5 .. 17.5 of 20
        // (the light fading both ways falls as the square: a tenth at about 13.7).
        const float tenth = c.alpha_to == 0 && c.to == c_black ? 13.6f : 18.0f;
        EXPECT_GE(static_cast<float>(q.size()), tenth) << "cut before it faded";
    }
}

TEST_F(Particles, TrailSpansOnlyTheShapesInkedRows) {
    SpriteInfo bar;  // 4 x 4 with ink in its middle two rows only
    bar.name = "pt_bar";
    bar.width = bar.height = 4;
    bar.xorig = bar.yorig = 2;
    bar.bbox = Rect{0, 1, 4, 3};
    assets.sprites.push_back(bar);
    ParticleType t;
    t.shape = static_cast<SpriteIndex>(assets.sprites.size()) - 1;
    const ParticleTypeIndex ti = add(t.set_size(3, 3, 0, 0).set_life(100, 100));
    const float xs[] = {100, 100, 100}, ys[] = {50, 60, 70};  // running down the screen
    ParticleSystem ps(&types, 5);
    ps.trail(ti, xs, ys, 3, 1);
    ps.step();
    const std::vector<Quad> q = drawn(ps);
    ASSERT_EQ(q.size(), 2u);
    for (const Quad& k : q) {
        // Size 3: the two inked rows make 6 px across (the whole shape would be 12).
        EXPECT_FLOAT_EQ(std::abs(k.x[0] - k.x[3]), 6);
        EXPECT_FLOAT_EQ((k.x[0] + k.x[3]) / 2, 100) << "centred on the way it came";
        EXPECT_FLOAT_EQ(std::min(k.v0, k.v1), 1);
        EXPECT_FLOAT_EQ(std::max(k.v0, k.v1), 3);
    }
}

TEST_F(Particles, ManyTrailsAreCutBackAlikeKeepingTheirHeads) {
    const ParticleTypeIndex ti = add(square().set_life(1000, 1000));
    constexpr int kPoints = 18;
    // Trail i lies along y = i, its head at x = 1000.
    const auto draw_trails = [&](int n) {
        ParticleSystem ps(&types, 6);
        float xs[kPoints], ys[kPoints];
        for (int i = 0; i < n; ++i) {
            for (int p = 0; p < kPoints; ++p)
                xs[p] = 1000 - 10.0f * static_cast<float>(p), ys[p] = static_cast<float>(i);
            ps.trail(ti, xs, ys, kPoints, 1);
        }
        ps.step();
        return drawn(ps);
    };
    EXPECT_EQ(draw_trails(20).size(), 20u * (kPoints - 1)) << "a few trails are drawn whole";
    const std::size_t some = draw_trails(200).size();
    for (const int n : {2000, 8000}) {
        SCOPED_TRACE(n);
        const std::vector<Quad> q = draw_trails(n);
        // Past the budget, one more trail costs the segment at its head, not its whole length.
        EXPECT_LE(q.size(), some + static_cast<std::size_t>(n));
        std::vector<int> segments(static_cast<std::size_t>(n), 0);
        std::vector<bool> head(static_cast<std::size_t>(n), false);
        for (const Quad& k : q) {
            const auto i = static_cast<std::size_t>(std::lround(cy(k)));
            ASSERT_LT(i, segments.size());
            ++segments[i];
            head[i] = head[i] || (k.x[0] == 1000 && k.x[3] == 1000);
        }
        for (std::size_t i = 0; i < segments.size(); ++i) {
            ASSERT_TRUE(head[i]) << "trail " << i << " lost its head";
            ASSERT_EQ(segments[i], segments[0]) << "trail " << i << " cut back unlike the first";
        }
    }
}

TEST_F(Particles, QuadIsScaledRotatedAndOffset) {
    ParticleSystem ps(&types, 5);
    // Size 2 x scale (3, 1) on a 4 x 4 shape: 24 x 8, then a quarter turn stands it up.
    ps.burst(add(square().set_size(2, 2, 0, 0).set_scale(3, 1).set_orientation(90, 90, 0, 0, false)), 100, 200, 1);
    QuadCapture r;
    ps.draw(r, assets, 10, 20);
    const Quad q = r.all().at(0);
    EXPECT_NEAR(cx(q), 110, 1e-4);
    EXPECT_NEAR(cy(q), 220, 1e-4);
    // The shape's top-left corner goes to the bottom-left: a counter-clockwise turn on screen.
    EXPECT_NEAR(q.x[0], 106, 1e-4);
    // Seen from the centre, the corner at (-12, -4) of the 24 x 8 quad goes to (-4, 12). With the
    // centre at (110, 220), which includes the draw offset, that is (106, 232).
    EXPECT_NEAR(q.y[0], 232, 1e-4);
    EXPECT_NEAR(std::abs(q.x[2] - q.x[0]), 8, 1e-4);
    EXPECT_NEAR(std::abs(q.y[2] - q.y[0]), 24, 1e-4);
    EXPECT_EQ(q.u0, 0);
    // The texture coordinates stay in the sprite's own pixels, up to its height of 4, whatever the
    // scale or turn.
    EXPECT_EQ(q.v1, 4);
}

TEST_F(Particles, SizeAndAngleChangeEveryStep) {
    ParticleSystem ps(&types, 6);
    // Relative angle: the image follows the direction of motion (90) on top of its own angle.
    ps.burst(add(square()
                     .set_size(1, 1, -0.4f, 0)
                     .set_speed(1, 1, 0, 0)
                     .set_direction(90, 90, 0, 0)
                     .set_orientation(0, 0, 30, 0, true)),
             0, 0, 1);
    ps.step();
    Quad q = drawn(ps).at(0);
    // Size 0.6 on a 4 x 4 shape, turned 30 + 90 degrees.
    const double a = 120 * 3.14159265358979 / 180;
    EXPECT_NEAR(q.x[1] - q.x[0], 2.4 * std::cos(a), 1e-4);
    EXPECT_NEAR(q.y[1] - q.y[0], -2.4 * std::sin(a), 1e-4);
    // The size goes from 0.6 to 0.2 and the third step would make it -0.2. It has to be held at 0,
    // since a negative size would swap the corners and show the image mirrored.
    ps.step();
    ps.step();
    q = drawn(ps).at(0);
    EXPECT_EQ(q.x[0], q.x[2]);  // shrunk to nothing, never turned inside out
}

TEST_F(Particles, WiggleStaysWithinItsAmount) {
    ParticleSystem ps(&types, 7);
    ps.burst(add(square().set_life(1000, 1000).set_speed(5, 5, 0, 1).set_direction(0, 0, 0, 0)), 0, 0, 200);
    // With a single step from x 0, x equals the speed used in that step, which is 5 plus or minus
    // up to 1.
    ps.step();
    const auto q = drawn(ps);
    float lo = 1e9f, hi = -1e9f;
    for (const Quad& p : q) lo = std::min(lo, cx(p)), hi = std::max(hi, cx(p));
    EXPECT_GE(lo, 4.0f);
    EXPECT_LE(hi, 6.0f);
    EXPECT_GT(hi - lo, 1.0f);  // it does vary between particles
}

TEST_F(Particles, ColourAndOpacityBlendThroughTheirStops) {
    struct Case {
        const char* what;
        ParticleType type;
        int age;  // of a life of 10
        Color color;
        float alpha;
    };
    const Color a{0, 0, 0}, b{200, 100, 0}, c{255, 255, 255};
    const ParticleType one = square().set_color1(b).set_alpha1(0.75f);
    const ParticleType two = square().set_color2(a, b).set_alpha2(1, 0);
    const ParticleType three = square().set_color3(a, b, c).set_alpha3(0.2f, 1, 0);
    // Age 9 is the last one to be seen, as the tenth step removes the particle, so the end stop is
    // never quite reached. With three stops the middle one lies at half the life: age 2 is 0.4 of
    // the way from a to b, which gives red 80 and alpha 0.2 + 0.4 x 0.8 = 0.52. Age 9 is 0.8 of
    // the way from b to c, so red is 200 + 0.8 x 55 = 244.
    const Case cases[] = {
        {"one stop", one, 7, b, 0.75f},
        {"two stops, start", two, 0, a, 1},
        {"two stops, middle", two, 5, {100, 50, 0}, 0.5f},
        {"two stops, last step", two, 9, {180, 90, 0}, 0.1f},
        {"three stops, start", three, 0, a, 0.2f},
        {"three stops, first half", three, 2, {80, 40, 0}, 0.52f},
        {"three stops, middle", three, 5, b, 1},
        {"three stops, last step", three, 9, {244, 224, 204}, 0.2f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        types.clear();
        ParticleSystem ps(&types, 8);
        // Works on a copy because set_life changes the type it is called on and k is const.
        ParticleType t = k.type;
        ps.burst(add(t.set_life(10, 10)), 0, 0, 1);
        ps.advance(k.age);
        const Quad q = drawn(ps).at(0);
        EXPECT_EQ(q.color, k.color) << int(q.color.r) << "," << int(q.color.g) << "," << int(q.color.b);
        EXPECT_NEAR(q.alpha, k.alpha, 1e-5);
    }
}

TEST_F(Particles, EmittersFillTheirRegionByShapeAndDistribution) {
    struct Case {
        EmitterShape shape;
        EmitterDistribution dist;
    };
    const Case cases[] = {
        {EmitterShape::Rectangle, EmitterDistribution::Linear},
        {EmitterShape::Rectangle, EmitterDistribution::Gaussian},
        {EmitterShape::Ellipse, EmitterDistribution::Linear},
        {EmitterShape::Ellipse, EmitterDistribution::InvGaussian},
        {EmitterShape::Diamond, EmitterDistribution::Linear},
        {EmitterShape::Diamond, EmitterDistribution::Gaussian},
        {EmitterShape::Line, EmitterDistribution::Linear},
    };
    const auto t = add(square());
    for (const Case& c : cases) {
        // The trace shows the shape in the tens and the distribution in the units.
        SCOPED_TRACE(static_cast<int>(c.shape) * 10 + static_cast<int>(c.dist));
        ParticleSystem ps(&types, 9);
        const auto e = ps.emitter_create();
        ps.emitter_region(e, 100, 300, 0, 100, c.shape, c.dist);  // centre (200, 50), half sizes 100 x 50
        // No step follows the burst, so the quads show where the particles were born.
        ps.emitter_burst(e, t, 400);
        ASSERT_EQ(ps.count(), 400u);
        for (const Quad& q : drawn(ps)) {
            // Maps the region to -1..1 on both axes, which lets each shape be tested by one simple
            // formula: x 300 gives u = 1 and y 0 gives v = -1.
            const double u = (cx(q) - 200) / 100, v = (cy(q) - 50) / 50;
            switch (c.shape) {
                case EmitterShape::Rectangle:
                    ASSERT_LE(std::max(std::abs(u), std::abs(v)), 1 + 1e-6);
                    break;
                case EmitterShape::Ellipse:
                    ASSERT_LE(u * u + v * v, 1 + 1e-5);
                    break;
                case EmitterShape::Diamond:
                    ASSERT_LE(std::abs(u) + std::abs(v), 1 + 1e-5);
                    break;
                case EmitterShape::Line:
                    // The line runs from corner (100, 0) to corner (300, 100), and along it u and
                    // v are equal.
                    ASSERT_NEAR(u, v, 1e-5);
                    break;
            }
        }
    }
}

TEST_F(Particles, GaussianGathersAtTheCentreAndInverseAtTheRims) {
    const auto t = add(square());
    const auto spread = [&](EmitterDistribution d) {
        ParticleSystem ps(&types, 10);
        const auto e = ps.emitter_create();
        // The region has no height, so x alone varies. Its half width is 1, so the mean distance
        // is a fraction of that half width, and an even spread gives 0.5.
        ps.emitter_region(e, -1, 1, 0, 0, EmitterShape::Rectangle, d);
        ps.emitter_burst(e, t, 2000);
        double sum = 0;
        for (const Quad& q : drawn(ps)) sum += std::abs(cx(q));
        return sum / 2000;  // mean distance from the centre
    };
    EXPECT_NEAR(spread(EmitterDistribution::Linear), 0.5, 0.05);
    EXPECT_LT(spread(EmitterDistribution::Gaussian), 0.4);
    EXPECT_GT(spread(EmitterDistribution::InvGaussian), 0.6);
}

TEST_F(Particles, StreamRatesAndStopping) {
    // The life is longer than all the steps of this test together, so the count equals the number
    // emitted since the last clear.
    const auto t = add(square().set_life(100000, 100000));
    ParticleSystem ps(&types, 11);
    const auto e = ps.emitter_create();
    ps.emitter_stream(e, t, 3);
    ps.advance(10);
    EXPECT_EQ(ps.count(), 30u);
    // A rate of 0 ends the stream but leaves the living particles alone.
    ps.emitter_stream(e, t, 0);
    ps.advance(10);
    EXPECT_EQ(ps.count(), 30u);

    ps.clear();
    ps.emitter_stream(e, t, -4);  // one particle with chance 1/4 per step
    // 4000 steps at 1/4 give 1000 on average with a standard deviation of about 27, so limits 120
    // away are more than four deviations out.
    ps.advance(4000);
    EXPECT_GT(ps.count(), 880u);
    EXPECT_LT(ps.count(), 1120u);

    ps.clear();
    ps.emitter_stream(e, t, 2);
    // The stream is still running here and must end together with its emitter.
    ps.emitter_destroy(e);
    ps.advance(5);
    EXPECT_EQ(ps.count(), 0u);
    ps.emitter_stream(e, t, 2);  // a destroyed emitter ignores every call
    ps.emitter_burst(e, t, 2);
    ps.advance(5);
    EXPECT_EQ(ps.count(), 0u);
    // Because of this reuse, an index kept after emitter_destroy can later name a different
    // emitter.
    EXPECT_EQ(ps.emitter_create(), e);  // its slot is reused
}

TEST_F(Particles, ClearRemovesEveryParticleButKeepsStreams) {
    const auto t = add(square().set_life(1000, 1000));
    ParticleSystem ps(&types, 12);
    const auto e = ps.emitter_create();
    ps.emitter_stream(e, t, 1);
    ps.advance(20);
    ps.burst(t, 0, 0, 7);
    ps.clear();
    EXPECT_EQ(ps.count(), 0u);
    QuadCapture r;
    ps.draw(r, assets, 0, 0);
    // With no particles, the renderer must get no call at all, not a call with zero quads.
    EXPECT_TRUE(r.calls.empty());
    ps.step();
    EXPECT_EQ(ps.count(), 1u);
}

TEST_F(Particles, UnknownTypeOrEmitterIsIgnored) {
    ParticleSystem ps(&types, 13);
    // The type vector is empty throughout this test, so even index 0 is out of range.
    ps.burst(0, 0, 0, 5);  // no types yet
    ps.burst(-1, 0, 0, 5);
    ps.emitter_burst(42, 0, 5);
    const auto e = ps.emitter_create();
    // The emitter exists but the type does not, so each of the three steps has to pass over this
    // stream.
    ps.emitter_stream(e, 7, 1);
    ps.advance(3);
    EXPECT_EQ(ps.count(), 0u);
}

// A mix of every kind of change, from two emitters and bursts in between.
// Particles of short and long lives born in a changing mix: whichever end the dead
// are squeezed out from, and however the space before them is given back, the
// survivors are exactly those still within their life, oldest first.
TEST_F(Particles, SurvivorsStayInBirthOrderThroughManyRemovals) {
    ParticleSystem ps(&types, 1);
    const int lives[] = {1, 3, 8, 20, 45};
    ParticleTypeIndex kind[5];
    for (int k = 0; k < 5; ++k) kind[k] = add(square().set_life(lives[k], lives[k]));
    struct Born {
        float x;
        int dies;  // the step count at which it is gone
    };
    // A plain list that the system is compared with after every step. Each birth gets the next
    // whole number as its x, and nothing here moves, so x names the particle in the quads.
    std::vector<Born> model;
    float next_x = 0;
    for (int s = 0; s < 160; ++s) {
        // Long lives early and short ones late, then the other way round, so the dead
        // sit near the oldest at times and near the newest at others.
        const int n = 1 + (s * 7) % 5;
        for (int k = 0; k < n; ++k) {
            const int pick = s < 80 ? (s + k) % 5 : (4 - (s + 2 * k) % 5);
            ps.burst(kind[pick], next_x, 0, 1);
            // At this point s steps have run, so a life of 3 given at s = 10 is over once 13 steps
            // have run.
            model.push_back({next_x, s + lives[pick]});
            next_x += 1;
        }
        ps.step();
        // s + 1 is the number of steps run by now. erase_if keeps the order of the rest, so the
        // model stays oldest first.
        std::erase_if(model, [&](const Born& b) { return b.dies <= s + 1; });
        const auto q = drawn(ps);
        ASSERT_EQ(q.size(), model.size()) << "step " << s;
        ASSERT_EQ(ps.count(), model.size()) << "step " << s;
        for (std::size_t i = 0; i < q.size(); ++i) ASSERT_FLOAT_EQ(cx(q[i]), model[i].x) << "step " << s << " #" << i;
    }
}

// Gives several systems the same types and the same sequence of calls, so that a difference
// between them must come from the seed or from the way they are stepped.
class ParticleMix : public Particles {
protected:
    void setup(ParticleSystem& ps) {
        // The systems of one test share the type vector, so just the first setup fills it. The
        // streams and the burst below name the types as 0, 1 and 2, in the order they are added
        // here.
        if (types.empty()) {
            add(square().set_life(30, 60).set_speed(15, 28, 0, 0).set_direction(260, 280, 0, 0));
            add(square()
                    .set_life(20, 40)
                    .set_speed(2, 5, -0.1f, 0.5f)
                    .set_direction(0, 359, 1, 2)
                    .set_gravity(0.3f, 270)
                    .set_size(0.5f, 1, 0.02f, 0.01f)
                    .set_orientation(0, 359, 3, 1, true)
                    .set_color3(c_white, c_red, c_blue)
                    .set_alpha3(1, 0.5f, 0));
            ParticleType s;
            s.shape = kSphere;
            add(s.set_life(5, 12).set_blend(true).set_size(1, 2, -0.05f, 0));
        }
        const auto a = ps.emitter_create();
        ps.emitter_region(a, -100, 1180, -100, 0, EmitterShape::Rectangle, EmitterDistribution::Linear);
        ps.emitter_stream(a, 0, 1);
        const auto b = ps.emitter_create();
        ps.emitter_region(b, 500, 580, 900, 980, EmitterShape::Ellipse, EmitterDistribution::Gaussian);
        // A negative rate means chance: one particle in a step with probability 1/3, so the number
        // of random draws differs from step to step.
        ps.emitter_stream(b, 1, -3);
        ps.burst(2, 540, 960, 20);
    }
};

TEST_F(ParticleMix, AdvanceEqualsSteppingOneByOne) {
    ParticleSystem by_advance(&types, 99), by_step(&types, 99);
    setup(by_advance);
    setup(by_step);
    for (int n : {1, 7, 120}) {
        by_advance.advance(n);
        for (int i = 0; i < n; ++i) by_step.step();
        // The burst draws random lives between 5 and 12. If advance left the random state
        // different from single steps, the particles born from here on would differ too.
        by_advance.burst(2, 100, 100, 3);
        by_step.burst(2, 100, 100, 3);
    }
    const auto a = drawn(by_advance), b = drawn(by_step);
    ASSERT_EQ(a.size(), b.size());
    // Makes sure the comparison below has something to compare.
    ASSERT_GT(a.size(), 30u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            // Equality is exact on purpose: both ways must do the same arithmetic in the same
            // order, so even a rounding difference counts as a failure.
            ASSERT_EQ(a[i].x[k], b[i].x[k]) << i;
            ASSERT_EQ(a[i].y[k], b[i].y[k]) << i;
        }
        ASSERT_EQ(a[i].color, b[i].color);
        ASSERT_EQ(a[i].alpha, b[i].alpha);
    }
}

TEST_F(ParticleMix, SameSeedSameParticlesOtherSeedOthers) {
    const auto run = [&](std::uint64_t seed) {
        ParticleSystem ps(&types, seed);
        setup(ps);
        ps.advance(40);
        return drawn(ps);
    };
    const auto a = run(5), b = run(5), c = run(6);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].x[0], b[i].x[0]) << i;
    // Must come before the next check, which reads the first quad of both runs.
    ASSERT_FALSE(a.empty() || c.empty());
    EXPECT_NE(a[0].x[0], c[0].x[0]);
}

TEST_F(Particles, DrawIssuesOneCallPerRunOfShapeAndBlend) {
    ParticleType add_sq = square();
    const auto normal = add(square()), additive = add(add_sq.set_blend(true));
    ParticleType s;
    s.shape = kSphere;
    const auto sphere = add(s);
    ParticleType none;  // no shape: not drawn, and does not split a run
    const auto hidden = add(none);

    ParticleSystem ps(&types, 14);
    ps.burst(normal, 1, 0, 2);
    ps.burst(additive, 2, 0, 3);
    // Only neighbours share a call. This particle cannot join the first run across the additive
    // ones, since that would change what is painted over what. The two at x 5 do join it past the
    // hidden ones, which makes 1 + 2 = 3 quads.
    ps.burst(normal, 3, 0, 1);
    ps.burst(hidden, 4, 0, 5);
    ps.burst(normal, 5, 0, 2);
    ps.burst(sphere, 6, 0, 2);
    QuadCapture r;
    ps.draw(r, assets, 0, 0);

    struct Expect {
        SpriteIndex sprite;
        Blend blend;
        std::size_t n;
        float x;  // of the run's first (oldest) particle
    };
    const Expect want[] = {{kSquare, Blend::Normal, 2, 1},
                           {kSquare, Blend::Additive, 3, 2},
                           {kSquare, Blend::Normal, 3, 3},
                           {kSphere, Blend::Normal, 2, 6}};
    // Stops the test here on a wrong number of calls, as the loop indexes both lists together.
    ASSERT_EQ(r.calls.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.calls[i].sprite, want[i].sprite);
        EXPECT_EQ(r.calls[i].blend, want[i].blend);
        EXPECT_EQ(r.calls[i].quads.size(), want[i].n);
        EXPECT_FLOAT_EQ(cx(r.calls[i].quads[0]), want[i].x);
    }
}

}  // namespace
}  // namespace zv
