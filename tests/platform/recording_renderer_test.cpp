/*
 * Checks the renderer double that stores draw calls in a list instead of showing them. One surface
 * is taken through its life: created, made the target, drawn, cut into a sprite, then lost. After
 * the loss its old index must fail wherever it is used.
 */
#include "platform/recording_renderer.hpp"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Game tests lean on the double for surface loss and for where things were drawn.
TEST(RecordingRenderer, RecordsTargetsAndLosesSurfacesLikeADevice) {
    AssetCatalog assets;
    RecordingRenderer r(assets);
    const SurfaceIndex s = r.surface_create(100, 50);
    r.begin_frame();
    ASSERT_TRUE(r.surface_set_target(s));
    TextDraw t;
    t.text = "ON SURFACE";
    r.text(t);
    ASSERT_TRUE(r.surface_set_target(kNoAsset));
    t.text = "ON SCREEN";
    r.text(t);
    r.surface_draw(s, 0, 0, 1, 1, c_white, 1);
    EXPECT_EQ(r.texts(), (std::vector<std::string>{"ON SURFACE", "ON SCREEN"}));
    // Each call keeps the target that was current when it was made, so switching back to kNoAsset
    // leaves the first entry unchanged.
    EXPECT_EQ(r.calls[0].target, s);
    EXPECT_EQ(r.calls[1].target, kNoAsset);
    EXPECT_EQ(r.count(DrawCall::Kind::Surface), 1u);

    const SpriteIndex cut = r.sprite_from_surface(s, 0, 0, 10, 10, false, false, 5, 5);
    ASSERT_NE(assets.sprite_info(cut), nullptr);
    EXPECT_FLOAT_EQ(assets.sprite_info(cut)->xorig, 5);

    r.lose_surfaces();
    EXPECT_FALSE(r.surface_exists(s));
    EXPECT_FALSE(r.surface_set_target(s));
    EXPECT_EQ(r.sprite_from_surface(s, 0, 0, 10, 10, false, false, 0, 0), kNoAsset);
    EXPECT_TRUE(r.surface_exists(r.surface_create(100, 50)));

    r.begin_frame();
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
}  // namespace zv
