/*
 * Checks a renderer that measures instead of painting: each draw call adds boxes that cover the
 * pixels it would touch, or sets a flag when no box can be given. Expected boxes are worked out by
 * hand from a 40x20 sprite, and long lines are checked by sampling points. The tests also make
 * sure that measuring passes nothing on to the real renderer behind it.
 */
#include "platform/bounds_renderer.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/recording_renderer.hpp"

namespace zv {
namespace {

// All four edges count as inside, so points exactly on a border are covered.
bool inside(const Rect& r, float x, float y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Whether some box holds the point.
bool covered(const BoundsRenderer& b, float x, float y) {
    for (const Rect& r : b.boxes)
        if (inside(r, x, y)) return true;
    return false;
}

struct Bounds : ::testing::Test {
    Bounds() {
        SpriteInfo s;
        s.name = "s_box";
        s.width = 40, s.height = 20;
        // With the origin off centre, a mirror or turn about the wrong point gives a visibly
        // different box.
        s.xorig = 10, s.yorig = 5;
        sprite = assets.add_sprite(s);
    }
    // Declared before real, which is constructed from it, since members are initialised in
    // declaration order.
    AssetCatalog assets;
    RecordingRenderer real{assets};
    SpriteIndex sprite = kNoAsset;
};

TEST_F(Bounds, EachDrawIsBoundedByTheBoxItPaints) {
    // The scaled part is 10*3 = 30 wide and 8*0.5 = 4 high. The disc's box is one pixel wider than
    // its radius on each side, and the filled rectangle gives its x corners in reverse, which the
    // box must put in order.
    const struct {
        const char* what;
        std::function<void(BoundsRenderer&)> draw;
        Rect box;
    } cases[] = {
        {"a sprite about its origin",
         [&](BoundsRenderer& b) {
             // Left is 100 - 10 and top 50 - 5; adding the 40x20 size gives 130 and 65.
             SpriteDraw d;
             d.sprite = sprite, d.x = 100, d.y = 50;
             b.sprite(d);
         },
         {90, 45, 130, 65}},
        {"mirrored and doubled",
         [&](BoundsRenderer& b) {
             // The sprite spans -10 to 30 about its origin in x. Times -2 that is 20 to -60, so
             // the box runs from 40 to 120 and the edges must be swapped back.
             SpriteDraw d;
             d.sprite = sprite, d.x = 100, d.y = 50, d.xscale = -2, d.yscale = 2;
             b.sprite(d);
         },
         {40, 40, 120, 80}},
        {"turned a quarter",
         [&](BoundsRenderer& b) {
             // A quarter turn sends (x, y) to (y, -x): y from -5 to 15 becomes 95 to 115 across,
             // and x from -10 to 30 becomes 20 to 60 down.
             SpriteDraw d;
             d.sprite = sprite, d.x = 100, d.y = 50, d.angle = 90;
             b.sprite(d);
         },
         {95, 20, 115, 60}},
        {"a scaled part",
         [&](BoundsRenderer& b) { b.sprite_part(sprite, 0, 4, 4, 10, 8, 20, 30, 3, 0.5f, c_white, 1); },
         {20, 30, 50, 34}},
        {"a disc", [&](BoundsRenderer& b) { b.circle(50, 60, 10, 32, c_white, 1, false); }, {39, 49, 61, 71}},
        {"a filled rectangle",
         [&](BoundsRenderer& b) { b.rectangle(30, 10, 5, 40, c_white, 1, false); },
         {5, 10, 30, 40}},
        {"under an offset",
         [&](BoundsRenderer& b) {
             // The offset is added to both corners: 30 to 40 becomes 25 to 35, and 10 to 20
             // becomes 17 to 27.
             b.set_offset(-5, 7);
             b.rectangle(30, 10, 40, 20, c_white, 1, false);
         },
         {25, 17, 35, 27}},
        {"a composed part",
         [&](BoundsRenderer& b) { b.surface_draw_composed(0, 3, 3, 16, 8, 200, 100); },
         {200, 100, 216, 108}},
    };
    for (const auto& c : cases) {
        // A new instance per case, because boxes and the offset carry over between calls.
        BoundsRenderer b(real, assets);
        c.draw(b);
        ASSERT_EQ(b.boxes.size(), 1u) << c.what;
        const Rect& r = b.boxes[0];
        EXPECT_NEAR(r.left, c.box.left, 1e-3) << c.what;
        EXPECT_NEAR(r.top, c.box.top, 1e-3) << c.what;
        EXPECT_NEAR(r.right, c.box.right, 1e-3) << c.what;
        EXPECT_NEAR(r.bottom, c.box.bottom, 1e-3) << c.what;
        EXPECT_FALSE(b.everywhere) << c.what;
    }
}

// One box for a long slanted line would hold a whole map of pixels it never touches.
TEST_F(Bounds, LinesAndOutlinesAreBoundedAlongTheirLengthOnly) {
    BoundsRenderer b(real, assets);
    b.line(0, 0, 400, 300, 3, c_white, 1);
    // Steps of 1/128 are exact in binary, so the loop reaches both ends of the line.
    for (float f = 0; f <= 1; f += 1.0f / 128) EXPECT_TRUE(covered(b, 400 * f, 300 * f)) << f;
    EXPECT_FALSE(covered(b, 300, 50));
    EXPECT_FALSE(covered(b, 50, 250));
    // A single box would cover 400 * 300 = 120000 pixels; no piece may exceed 400.
    for (const Rect& r : b.boxes) EXPECT_LE((r.right - r.left) * (r.bottom - r.top), 20 * 20);

    BoundsRenderer o(real, assets);
    o.rectangle(100, 100, 500, 400, c_white, 1, true);
    // The middle of each side: left, right, top and bottom.
    for (const auto& [x, y] : {std::pair{100.0f, 250.0f}, {500.0f, 250.0f}, {300.0f, 100.0f}, {300.0f, 400.0f}})
        EXPECT_TRUE(covered(o, x, y)) << x << "," << y;
    EXPECT_FALSE(covered(o, 300, 250)) << "the inside an outline leaves alone";
}

TEST_F(Bounds, WhatItCannotBoundMarksEverywhereAndNothingReachesTheRealRenderer) {
    const struct {
        const char* what;
        std::function<void(BoundsRenderer&)> draw;
    } cases[] = {
        {"text",
         [](BoundsRenderer& b) {
             TextDraw t;
             t.text = "hello";
             b.text(t);
         }},
        {"a clear", [](BoundsRenderer& b) { b.clear(c_black, 1); }},
        {"a whole surface", [](BoundsRenderer& b) { b.surface_draw(0, 0, 0, 1, 1, c_white, 1); }},
        {"drawing into a surface", [](BoundsRenderer& b) { b.surface_set_target(0); }},
        {"a new surface", [](BoundsRenderer& b) { b.surface_create(10, 10); }},
    };
    // A surface that exists beforehand shows that measuring leaves it alone, and its index gives
    // the next one to look for.
    const SurfaceIndex s = real.surface_create(10, 10);
    for (const auto& c : cases) {
        BoundsRenderer b(real, assets);
        c.draw(b);
        EXPECT_TRUE(b.everywhere) << c.what;
    }
    // Creating the surface above adds no entry to calls, so one found here would have been passed
    // on by a measuring renderer.
    EXPECT_TRUE(real.calls.empty());
    EXPECT_TRUE(real.surface_exists(s));
    EXPECT_FALSE(real.surface_exists(s + 1)) << "the measuring pass made no surface";
}

}  // namespace
}  // namespace zv
