#include "runtime/tilemap.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/assets.hpp"
#include "quad_capture.hpp"

namespace zv {
namespace {

using test::QuadCapture;

TEST(TileMap, GetAndSetAreSafeOutsideTheGrid) {
    TileMap m(kNoAsset, 16, 16, 4, 3);
    m.set(3, 2, 9);
    m.set(0, 0, 1);
    struct Case {
        int cx, cy, want;
    };
    const Case cases[] = {{3, 2, 9}, {0, 0, 1}, {1, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, -1, 0}};
    for (int cx : {-1, 4, 100})
        for (int cy : {-1, 3, 0}) m.set(cx, cy, 5);  // all ignored, none wraps into a neighbour row
    for (const Case& c : cases) EXPECT_EQ(m.get(c.cx, c.cy), c.want) << c.cx << "," << c.cy;

    m.clear(2);
    EXPECT_EQ(m.get(3, 2), 2);
    EXPECT_EQ(m.get(4, 2), 0);

    TileMap none(kNoAsset, 16, 16, -3, 5);  // a bad size makes an empty grid
    EXPECT_EQ(none.columns(), 0);
    none.set(0, 0, 1);
    EXPECT_EQ(none.get(0, 0), 0);
}

TEST(TileMap, WorldToCell) {
    TileMap m(kNoAsset, 30, 20, 4, 3);
    m.x = -50, m.y = 100;
    struct Case {
        double wx, wy;
        int cx, cy;
    };
    const Case cases[] = {
        {-50, 100, 0, 0},                           // the top-left corner belongs to the first cell
        {-20.01, 119.99, 0, 0},  {-20, 120, 1, 1},  // edges belong to the next cell
        {69.99, 159.99, 3, 2},                      // last cell
        {70, 160, -1, -1},                          // just past the grid
        {-50.01, 99.99, -1, -1},                    // just before it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.cell_x(c.wx), c.cx) << c.wx;
        EXPECT_EQ(m.cell_y(c.wy), c.cy) << c.wy;
    }
}

class TileMapDraw : public ::testing::Test {
protected:
    TileMapDraw() {
        SpriteInfo s;
        s.name = "s_tiles";
        s.width = 64, s.height = 32;  // 16 x 16 tiles: 4 per row, 2 rows
        assets.sprites.push_back(s);
        map.x = 100, map.y = 200;
    }
    AssetCatalog assets;
    TileMap map{0, 16, 16, 5, 4};
    QuadCapture r;
};

TEST_F(TileMapDraw, NonEmptyCellsInOneCallFromTheirPlaceInTheSet) {
    map.set(0, 0, 1);
    map.set(2, 1, 6);  // second row of the set
    map.set(4, 3, 7);  // the set's last tile
    map.set(1, 0, 8);  // past the end of the set: left out
    map.set(3, 3, -2);
    map.draw(r, assets, 10, 20);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].sprite, 0);
    const auto& q = r.calls[0].quads;
    ASSERT_EQ(q.size(), 3u);

    struct Expect {
        float x, y, u, v;
    };
    const Expect want[] = {{110, 220, 16, 0}, {142, 236, 32, 16}, {174, 268, 48, 16}};  // row by row
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q[i].x[0], want[i].x);
        EXPECT_FLOAT_EQ(q[i].y[0], want[i].y);
        EXPECT_FLOAT_EQ(q[i].x[2], want[i].x + 16);
        EXPECT_FLOAT_EQ(q[i].y[2], want[i].y + 16);
        EXPECT_FLOAT_EQ(q[i].u0, want[i].u);
        EXPECT_FLOAT_EQ(q[i].v0, want[i].v);
        EXPECT_FLOAT_EQ(q[i].u1, want[i].u + 16);
        EXPECT_FLOAT_EQ(q[i].v1, want[i].v + 16);
        EXPECT_EQ(q[i].color, c_white);
        EXPECT_EQ(q[i].alpha, 1);
    }
}

TEST_F(TileMapDraw, NothingToDrawMakesNoCall) {
    map.draw(r, assets, 0, 0);  // all empty
    map.set(1, 1, 3);
    map.visible = false;
    map.draw(r, assets, 0, 0);
    map.visible = true;
    TileMap no_set(5, 16, 16, 2, 2);  // tile set not in the catalogue
    no_set.set(0, 0, 1);
    no_set.draw(r, assets, 0, 0);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(TileMapDraw, ViewLeavesOutCellsWhollyOutsideIt) {
    map.clear(1);
    // Cells are 16 wide from x 100 and y 200; this view touches columns 1..2 and rows 0..1.
    map.draw(r, assets, 0, 0, Rect{120, 150, 148, 217});
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].quads.size(), 4u);
    EXPECT_FLOAT_EQ(r.calls[0].quads[0].x[0], 116);
    r.calls.clear();
    map.draw(r, assets, 0, 0, Rect{0, 0, 100, 200});  // ends exactly where the map starts
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
}  // namespace zv
