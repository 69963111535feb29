#include "runtime/tilemap.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/assets.hpp"

namespace zv {
namespace {

// Keeps the quads of every quads() call (the recording renderer keeps only counts).
class QuadCapture final : public Renderer {
public:
    struct Call {
        SpriteIndex sprite;
        std::vector<Quad> quads;
    };
    std::vector<Call> calls;

    void quads(SpriteIndex s, const Quad* q, std::size_t n, Blend) override {
        calls.push_back({s, std::vector<Quad>(q, q + n)});
    }
    void set_screen_size(int, int) override {}
    int screen_w() const override { return 1080; }
    int screen_h() const override { return 1920; }
    void begin_frame() override {}
    void end_frame() override {}
    void set_offset(float, float) override {}
    void clear(Color, float) override {}
    void sprite(const SpriteDraw&) override {}
    void sprite_part(SpriteIndex, int, float, float, float, float, float, float, float, float, Color, float) override {}
    void sprite_pos(SpriteIndex, int, const float*, const float*, float) override {}
    void line(float, float, float, float, float, Color, float) override {}
    void rectangle(float, float, float, float, Color, float, bool) override {}
    void circle(float, float, float, int, Color, float, bool) override {}
    void triangle(float, float, float, float, float, float, Color, Color, Color, float, bool) override {}
    void text(const TextDraw&) override {}
    float text_width(FontIndex, std::string_view) override { return 0; }
    float text_height(FontIndex, std::string_view) override { return 0; }
    SurfaceIndex surface_create(int, int) override { return kNoAsset; }
    bool surface_exists(SurfaceIndex) const override { return false; }
    void surface_free(SurfaceIndex) override {}
    bool surface_set_target(SurfaceIndex) override { return false; }
    void surface_draw(SurfaceIndex, float, float, float, float, Color, float) override {}
    SpriteIndex sprite_from_surface(SurfaceIndex, int, int, int, int, bool, bool, int, int) override {
        return kNoAsset;
    }
    void sprite_delete(SpriteIndex) override {}
    std::optional<RgbaImage> read_screen() override { return std::nullopt; }
};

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
        {-50, 100, 0, 0},       // the top-left corner belongs to the first cell
        {-20.01, 119.99, 0, 0}, {-20, 120, 1, 1},  // edges belong to the next cell
        {69.99, 159.99, 3, 2},  // last cell
        {70, 160, -1, -1},      // just past the grid
        {-50.01, 99.99, -1, -1},  // just before it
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
