// Every named particle type against the game's table of them, written out here on its
// own: a changed life, colour or speed in the code shows up as a difference.
#include <gtest/gtest.h>

#include <vector>

#include "harness/test_game.hpp"

namespace zv::test {
namespace {

// Member order is the order in which the table's braces fill it, and the order of expect_four's
// arguments after the label. All four are floats, so swapped values still compile and only show up
// as a failed comparison.
struct Four {
    float min, max, incr, wiggle;
};

using Colors = std::vector<Color>;
using Alphas = std::vector<float>;

// One row of the table, filled by position. The fields must stay in the order the rows are written
// in; a field inserted in the middle shifts the values after it in each row.
struct Expected {
    const char* name;
    // A pointer to member, not an index: the table is built before any game exists, so a row can
    // only say which field of Globals to read. The test applies it to the running game with
    // `t.g().*e.index`.
    int Globals::*index;
    const char* shape;
    Four size;
    float xscale, yscale;
    Colors colors;  // one, two or three stops over the life
    // The number of alphas is compared too, and need not match the number of colours: pt_flash1
    // has two colours and three alphas, pt_force three colours and two alphas.
    Alphas alphas;
    bool additive;
    int life_min, life_max;
    Four speed, direction;
    float gravity, gravity_dir;  // a direction below 0: no gravity, any direction
    Four angle;
    bool relative;
};

// Still a real expectation: min, max, incr and wiggle are each compared with 0.
constexpr Four kNone{0, 0, 0, 0};
// Unlike kNone this switches a comparison off. Only the direction is skipped; the gravity amount
// beside it is still compared.
constexpr float kNoGravity = -1;

// The test walks this table and not the game's list, so a new particle type is checked only once
// it has a row here. Reading one row: pt_lines has size 0.25 to 0.7 with a wiggle of -0.25, scales
// 3.5 by 0.2, three colours and three alphas, additive drawing and a life of 34 to 60.
const Expected kTypes[] = {
    {"pt_Falling_Dots", &Globals::pt_Falling_Dots, "s_pt_pixel", Four{3, 6, 0, 0}, 1, 1, Colors{{192, 192, 192}},
     Alphas{0.75f}, false, 1000, 1000, Four{15, 28, 0, 0}, Four{270, 270, 0, 0}, 0, 270, Four{270, 270, 0, 0}, false},
    // The warp's stars are drawn as additive streaks; their motion is the table's.
    {"pt_Warp_Dots", &Globals::pt_Warp_Dots, "s_pt_streak", Four{3, 6, 0.2f, 0}, 1, 1,
     Colors{{0, 0, 0}, {255, 255, 255}, {255, 255, 255}}, Alphas{1, 1, 1}, true, 60, 60, Four{15, 40, 0, 0},
     Four{0, 360, 0, 0}, 0, 0, Four{0, 360, 0, 0}, false},
    {"pt_flash1", &Globals::pt_flash1, "s_pt_sphere", Four{2.5f, 4.2f, 0.4f, 0}, 1, 1,
     Colors{{255, 255, 255}, {0, 128, 0}}, Alphas{0.3f, 0.5f, 0}, true, 3, 5, kNone, kNone, 0, kNoGravity, kNone,
     false},
    {"pt_flash2", &Globals::pt_flash2, "s_pt_sphere", Four{3.5f, 4.5f, -0.04f, 0}, 1, 1,
     Colors{{255, 255, 255}, {255, 255, 0}, {255, 0, 0}}, Alphas{0.3f, 0.5f, 0}, true, 3, 5, kNone, kNone, 0,
     kNoGravity, kNone, false},
    {"pt_explosion_particle1", &Globals::pt_explosion_particle1, "s_pt_square", Four{0.05f, 0.25f, 0, 0}, 1, 1,
     Colors{{255, 255, 255}, {255, 255, 255}, {255, 0, 0}}, Alphas{1, 0.7f, 0.17f}, false, 10, 30, Four{10, 20, 0, 0},
     Four{0, 360, 0, 0}, 0, 0, Four{0, 359, 0, 0}, false},
    {"pt_hitflare_1", &Globals::pt_hitflare_1, "s_pt_flare", Four{0.2f, 0.65f, 0, 0}, 1, 1,
     Colors{{255, 255, 0}, {192, 192, 192}, {0, 0, 0}}, Alphas{1, 1, 1}, false, 40, 80, Four{13, 15, 0, 0.1f},
     Four{88, 92, 0, 1}, 0, 90, Four{0, 0, 0, 0}, false},
    {"pt_lines", &Globals::pt_lines, "s_pt_line", Four{0.25f, 0.7f, 0, -0.25f}, 3.5f, 0.2f,
     Colors{{255, 255, 128}, {62, 16, 68}, {65, 146, 90}}, Alphas{0.96f, 0.69f, 0.01f}, true, 34, 60,
     Four{2.49f, 3.38f, 0.01f, 0}, Four{0, 359, 0, 0}, 0, 270, Four{0, 0, 0, 0}, true},
    {"pt_force", &Globals::pt_force, "s_pt_circle", Four{0.1f, 0.47f, 0.29f, 0}, 3.3f, 3.64f,
     Colors{{249, 255, 33}, {128, 255, 255}, {0, 64, 0}}, Alphas{0.1f, 0.36f}, false, 38, 40,
     Four{8.9f, 10.96f, -0.11f, 5}, Four{133, 202, -1, 4}, 0, 270, Four{37, 180, 0.4f, 0}, false},
    {"pt_e10", &Globals::pt_e10, "s_pt_circle", Four{0.1f, 0.72f, 0, 0}, 2.69f, 2.36f,
     Colors{{128, 255, 255}, {0, 0, 255}, {44, 45, 18}}, Alphas{0.68f, 0.32f, 0.09f}, true, 49, 59,
     Four{2.61f, 6.48f, -0.2f, 0}, Four{0, 359, -1, 0}, 0, 270, Four{0, 0, 0, 0}, false},
    {"pt_e11", &Globals::pt_e11, "s_pt_circle", Four{1, 1, 0.01f, 0}, 2, 2,
     Colors{{128, 255, 255}, {128, 0, 255}, {64, 0, 64}}, Alphas{0.7f, 0.35f, 0.1f}, true, 11, 12,
     Four{1.48f, 4.57f, -0.1f, 0}, Four{0, 359, 1, 0}, 0, 270, Four{0, 359, 0, 0}, true},
    {"pt_e0_1_0", &Globals::pt_e0_1_0, "s_pt_line", Four{0.2f, 0.93f, 0, 0.25f}, 1.22f, 1,
     Colors{{30, 233, 21}, {128, 255, 255}, {38, 109, 79}}, Alphas{0.85f, 0.68f, 0.06f}, true, 100, 100, kNone,
     Four{0, 359, 0, 0}, 5, 270, Four{0, 0, 0, 0}, false},
    {"pt_e0_1_1", &Globals::pt_e0_1_1, "s_pt_circle", Four{0.7f, 0.8f, -0.02f, 0.05f}, 3.75f, 3.73f,
     Colors{{128, 255, 128}, {0, 255, 0}, {28, 46, 32}}, Alphas{0.7f, 0.66f, 0.02f}, true, 5, 55, kNone,
     Four{0, 359, 0, 0}, 0, 270, Four{0, 0, 0, 0}, true},
};

// Uses EXPECT throughout, so one wrong value does not hide the other three. The trace nests inside
// the row's name set by the caller, and a failure then reads as, for example, pt_force and
// "speed".
void expect_four(const char* what, float mn, float mx, float incr, float wiggle, const Four& e) {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(mn, e.min);
    EXPECT_FLOAT_EQ(mx, e.max);
    EXPECT_FLOAT_EQ(incr, e.incr);
    EXPECT_FLOAT_EQ(wiggle, e.wiggle);
}

// Looks up each row's type through its Globals field and compares it field by field with the row.
// The EXPECT checks let a row report all its differences at once; the ASSERT checks guard
// subscripts and end the whole test, later rows included.
TEST(ParticleTypes, EveryNamedTypeGivesItsParticlesTheTablesValues) {
    TestGame t;
    t.step(2);  // the controller has made the particle controller, which made the types
    World& w = t.world();
    // Indices met so far. Two Globals fields holding the same index would otherwise show only as
    // confusing value differences in one of the two rows.
    std::vector<int> seen;
    for (const Expected& e : kTypes) {
        SCOPED_TRACE(e.name);
        const int index = t.g().*e.index;
        // Both bounds must hold before the index is used as a subscript below. A negative one has
        // to be caught first, since the cast to size_t would turn it into a huge number.
        ASSERT_GE(index, 0);
        ASSERT_LT(static_cast<std::size_t>(index), w.particle_types().size());
        for (int other : seen) EXPECT_NE(index, other) << "two names share one type";
        seen.push_back(index);
        const ParticleType& p = w.particle_types()[static_cast<std::size_t>(index)];

        EXPECT_EQ(p.shape, w.sprite(e.shape));
        // If both sides of the comparison above were kNoAsset they would count as equal, so a real
        // sprite is required as well.
        EXPECT_NE(p.shape, kNoAsset);
        expect_four("size", p.size_min, p.size_max, p.size_incr, p.size_wiggle, e.size);
        EXPECT_FLOAT_EQ(p.xscale, e.xscale);
        EXPECT_FLOAT_EQ(p.yscale, e.yscale);
        // The loop below runs over the expected colours, so the counts must agree first; without
        // this an extra stop in the type would go unnoticed.
        ASSERT_EQ(p.color_stops, static_cast<int>(e.colors.size()));
        for (std::size_t k = 0; k < e.colors.size(); ++k) {
            // The int conversion makes a failure print the channel as a number.
            EXPECT_EQ(int{p.colors[k].r}, int{e.colors[k].r}) << "colour stop " << k;
            EXPECT_EQ(int{p.colors[k].g}, int{e.colors[k].g}) << "colour stop " << k;
            EXPECT_EQ(int{p.colors[k].b}, int{e.colors[k].b}) << "colour stop " << k;
        }
        ASSERT_EQ(p.alpha_stops, static_cast<int>(e.alphas.size()));
        for (std::size_t k = 0; k < e.alphas.size(); ++k) EXPECT_FLOAT_EQ(p.alphas[k], e.alphas[k]) << "stop " << k;
        EXPECT_EQ(p.additive, e.additive);
        EXPECT_EQ(p.life_min, e.life_min);
        EXPECT_EQ(p.life_max, e.life_max);
        expect_four("speed", p.speed_min, p.speed_max, p.speed_incr, p.speed_wiggle, e.speed);
        expect_four("direction", p.dir_min, p.dir_max, p.dir_incr, p.dir_wiggle, e.direction);
        EXPECT_FLOAT_EQ(p.grav_amount, e.gravity);
        // Zero is a real direction and is compared, as for pt_Warp_Dots; only a negative one, as
        // in the two flash rows, leaves the type's direction free.
        if (e.gravity_dir >= 0) {
            EXPECT_FLOAT_EQ(p.grav_dir, e.gravity_dir);
        }
        expect_four("angle", p.ang_min, p.ang_max, p.ang_incr, p.ang_wiggle, e.angle);
        EXPECT_EQ(p.ang_relative, e.relative);
    }
}

}  // namespace
}  // namespace zv::test
