// The mining art as the game reads it: the autotile set in corner order and seamless
// between any two tiles that may meet, the block square that is the collision box,
// and the images the run indexes.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "generators.hpp"
#include "manifest.hpp"
#include "platform/assets.hpp"

namespace {

namespace fs = std::filesystem;
using namespace assetgen;

// Alpha of every pixel of a PNG, 0..255.
struct AlphaImage {
    int w = 0, h = 0;
    std::vector<int> a;
    int at(int x, int y) const { return a[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x]; }
};

AlphaImage load_alpha(const fs::path& png) {
    const SurfacePtr s(cairo_image_surface_create_from_png(png.c_str()));
    AlphaImage img;
    img.w = cairo_image_surface_get_width(s.get());
    img.h = cairo_image_surface_get_height(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            img.a.push_back(static_cast<int>(p >> 24));
        }
    return img;
}

class MiningArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ =
            std::make_unique<fs::path>(fs::temp_directory_path() / ("assetgen_mining_" + std::to_string(::getpid())));
        fs::remove_all(*dir_);
        prepare_output(*dir_, true);
        Manifest m = make_mining_rock(AssetWriter(*dir_));
        m.append(make_mining_craft(AssetWriter(*dir_)));
        write_manifest(*dir_, m);
        cat_ = std::make_unique<zv::AssetCatalog>(zv::load_asset_catalog(*dir_));
        const zv::SpriteInfo& tiles = info("s_asteroid_tiles");
        tiles_ = std::make_unique<AlphaImage>(load_alpha(*dir_ / tiles.file));
    }
    static void TearDownTestSuite() {
        tiles_.reset();
        cat_.reset();
        fs::remove_all(*dir_);
        dir_.reset();
    }
    static const zv::SpriteInfo& info(const std::string& name) {
        const zv::SpriteInfo* s = cat_->sprite_info(cat_->sprite(name));
        if (s == nullptr) throw std::runtime_error(name + " was not generated");
        return *s;
    }
    static int B() { return static_cast<int>(info("s_asteroid_part").width); }
    // Alpha of pixel (x, y) of tile t of the set (four tiles a row).
    static int tile_alpha(int t, int x, int y) { return tiles_->at((t % 4) * B() + x, (t / 4) * B() + y); }

    static inline std::unique_ptr<fs::path> dir_;
    static inline std::unique_ptr<zv::AssetCatalog> cat_;
    static inline std::unique_ptr<AlphaImage> tiles_;
};

TEST_F(MiningArtTest, TheBlockSquareIsOneTileAndItsWholeFrameIsTheCollisionBox) {
    const zv::SpriteInfo& part = info("s_asteroid_part");
    EXPECT_EQ(part.width, part.height);
    EXPECT_FLOAT_EQ(part.xorig, part.width / 2.0f);  // centred on the block's position
    EXPECT_FLOAT_EQ(part.yorig, part.height / 2.0f);
    EXPECT_FLOAT_EQ(part.bbox.left, 0);
    EXPECT_FLOAT_EQ(part.bbox.top, 0);
    EXPECT_FLOAT_EQ(part.bbox.right, part.width);
    EXPECT_FLOAT_EQ(part.bbox.bottom, part.height);
    const zv::SpriteInfo& tiles = info("s_asteroid_tiles");
    EXPECT_EQ(tiles.frames, 1);
    EXPECT_EQ(tiles.width, 4 * part.width);  // 16 tiles of the block's size
    EXPECT_EQ(tiles.height, 4 * part.height);
}

TEST_F(MiningArtTest, EachTileHasRockExactlyAtItsSetCorners) {
    const int b = B(), in = b / 8;
    // Bit 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    const int corner_x[4] = {in, b - 1 - in, in, b - 1 - in}, corner_y[4] = {in, in, b - 1 - in, b - 1 - in};
    for (int t = 0; t < 16; ++t)
        for (int bit = 0; bit < 4; ++bit)
            EXPECT_EQ(tile_alpha(t, corner_x[bit], corner_y[bit]) > 128, ((t >> bit) & 1) != 0)
                << "tile " << t << " corner " << bit;
    for (int y = 0; y < b; y += 7)
        for (int x = 0; x < b; x += 7) {
            EXPECT_EQ(tile_alpha(0, x, y), 0);
            EXPECT_EQ(tile_alpha(15, x, y), 255);
        }
}

// Pixels on the two sides of a seam are neighbours, not the same pixel: they may differ
// where the outline crosses the seam (a pixel or two of anti-aliasing), nowhere else.
TEST_F(MiningArtTest, AnyTwoTilesThatCanMeetShareTheirEdge) {
    const int b = B();
    auto mismatches = [&](auto alpha_a, auto alpha_b) {
        int n = 0;
        for (int k = 0; k < b; ++k) n += std::abs(alpha_a(k) - alpha_b(k)) > 100 ? 1 : 0;
        return n;
    };
    int compared = 0;
    for (int l = 0; l < 16; ++l) {
        for (int r = 0; r < 16; ++r) {
            // Side by side they meet when l's right corners are r's left corners.
            if (((l >> 1) & 1) == (r & 1) && ((l >> 3) & 1) == ((r >> 2) & 1)) {
                EXPECT_LE(mismatches([&](int y) { return tile_alpha(l, b - 1, y); },
                                     [&](int y) { return tile_alpha(r, 0, y); }),
                          2)
                    << "tiles " << l << " | " << r;
                ++compared;
            }
            // Stacked they meet when the upper one's bottom corners are the lower one's top corners.
            if (((l >> 2) & 1) == (r & 1) && ((l >> 3) & 1) == ((r >> 1) & 1)) {
                EXPECT_LE(mismatches([&](int x) { return tile_alpha(l, x, b - 1); },
                                     [&](int x) { return tile_alpha(r, x, 0); }),
                          2)
                    << "tiles " << l << " over " << r;
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 2 * 64);
}

TEST_F(MiningArtTest, TheRunsSpritesHaveTheImagesItIndexes) {
    struct Case {
        const char* name;
        int frames;
    };
    for (const Case& c : {Case{"s_powerups", 2}, Case{"s_powerup_ui", 2}, Case{"s_arrows", 2}, Case{"s_gem_pickup", 1},
                          Case{"s_miner", 1}, Case{"s_drill", 1}, Case{"s_rock_debris", 4}})
        EXPECT_EQ(info(c.name).frames, c.frames) << c.name;
    // The miner fits under one block, so it can climb its column.
    EXPECT_LT(info("s_miner").bbox.right - info("s_miner").bbox.left, B());
    // Two slots at scale-2 icons: the icon fits its slot.
    EXPECT_LE(2 * info("s_powerups").width, info("s_powerup_ui").width);
}

}  // namespace
