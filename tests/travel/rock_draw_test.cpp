// A drifting rock is drawn once a frame, its tint already darkened by its layer's shade.
#include <gtest/gtest.h>

#include "harness/test_game.hpp"
#include "platform/recording_renderer.hpp"
#include "travel/props.hpp"

namespace zv::test {
namespace {

TEST(RockDraw, OneDrawPerRockWithTheLayerShadeInItsTint) {
    TestGame t;
    t.step(4);
    // Brown (158, 100, 40) times what each layer's shade leaves (0.2, 0.15, 0.2, 0.25, 0.3, 0.35).
    const struct {
        int distance;
        Color tint;
    } cases[] = {{0, {32, 20, 8}},  {1, {24, 15, 6}},  {2, {32, 20, 8}},
                 {3, {40, 25, 10}}, {4, {47, 30, 12}}, {5, {55, 35, 14}}};
    for (const auto& c : cases) {
        // Spacing the rocks 100 pixels apart by layer lets the loop below pick out each one by its
        // x, layer 3 being near 3300.
        auto* rock = t.world().find<o_prop_rock>(t.world().create<o_prop_rock>(3000 + 100 * c.distance, 500));
        ASSERT_NE(rock, nullptr);
        rock->distance_ = c.distance;
    }
    t.step(1);
    const SpriteIndex s = t.world().sprite("s_prop_rock");
    for (const auto& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        int draws = 0;
        for (const DrawCall& d : t.renderer().calls) {
            if (d.sprite != s || std::abs(d.x - static_cast<float>(3000 + 100 * c.distance)) > 0.5f) continue;
            ++draws;
            EXPECT_EQ(d.kind, DrawCall::Kind::Sprite);
            // Channels are rounded, not cut: for layer 0, 158 * 0.2 = 31.6 gives 32, and for layer
            // 4, 158 * 0.3 = 47.4 gives 47.
            EXPECT_EQ(d.color, c.tint);
            EXPECT_FLOAT_EQ(d.alpha, 1);
        }
        // A separate shading pass over the rock would raise this to 2, so the shade has to be in
        // the tint already.
        EXPECT_EQ(draws, 1);
    }
}

}  // namespace
}  // namespace zv::test
