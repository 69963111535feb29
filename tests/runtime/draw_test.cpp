/*
 * Draws one rectangle through each of two recording renderers and compares where each landed and
 * with what state.
 */
#include "runtime/draw.hpp"

#include <gtest/gtest.h>

#include "platform/assets.hpp"
#include "platform/recording_renderer.hpp"

namespace zv {
namespace {

// A measuring pass draws elsewhere and may change the drawing state; the frame goes on as before it.
TEST(Draw, ARedirectSendsDrawsElsewhereThenRestoresTheRendererAndTheState) {
    AssetCatalog assets;
    RecordingRenderer screen(assets), elsewhere(assets);
    Draw d(screen, assets);
    d.set_color(c_red);
    d.set_alpha(0.5f);
    d.set_halign(1);
    {
        // The redirect lasts as long as this object, so it needs a name and the block around it;
        // the closing brace brings screen and the old state back.
        const auto to = d.redirect(elsewhere);
        d.set_color(c_blue);
        d.set_alpha(1);
        d.set_halign(2);
        d.circle_precision = 8;
        d.shader_set_flash(1);
        d.rectangle(0, 0, 10, 10, false);
    }
    d.rectangle(0, 0, 20, 20, false);
    ASSERT_EQ(elsewhere.calls.size(), 1u);
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_FLOAT_EQ(elsewhere.calls[0].x2, 10);
    EXPECT_EQ(elsewhere.calls[0].color, c_blue);
    EXPECT_EQ(screen.calls[0].color, c_red);
    EXPECT_FLOAT_EQ(screen.calls[0].alpha, 0.5f);
    EXPECT_EQ(d.halign, 1);
    // Never set before the redirect, so the values to come back are the defaults, 64 here and 0
    // for the flash.
    EXPECT_EQ(d.circle_precision, 64);
    EXPECT_FLOAT_EQ(d.flash, 0);
}

}  // namespace
}  // namespace zv
