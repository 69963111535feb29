// The files assetgen writes, read back by the game's own asset catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "generators.hpp"
#include "manifest.hpp"
#include "platform/assets.hpp"
#include "platform/vorbis_stream.hpp"

namespace {

namespace fs = std::filesystem;
using namespace assetgen;

// Writes assets into a scratch directory and reads them back, either as raw bytes or through the
// game's catalogue loader. Canvases or samples go into AssetWriter, which returns entries that the
// test collects in a Manifest. Tests that load the catalogue call write_manifest first, because
// the loader is given only the directory. The fixture gives each test its own directory and
// deletes it afterwards, so tests share no files.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests in one process apart, and the process id keeps simultaneous
        // runs apart.
        dir_ = fs::temp_directory_path() /
               ("assetgen_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::getpid()));
        // Process ids are reused, so a run that died before TearDown may have left this directory
        // behind. remove_all accepts a path that does not exist.
        fs::remove_all(dir_);
        prepare_output(dir_, true);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static Canvas blank(int w, int h) {
        Canvas c(w, h);
        c.begin_pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) c.put(x, y, {1, 1, 1, 0});
        c.end_pixels();
        return c;
    }
    // Takes alpha as a byte so tests can sit exactly on either side of a threshold: 127 becomes
    // 127/255, about 0.498, and 128 about 0.502. It opens its own pixel session, so the canvas
    // must not be inside another one.
    static void dot(Canvas& c, int x, int y, int alpha_byte) {
        c.begin_pixels();
        c.put(x, y, {1, 1, 1, static_cast<float>(alpha_byte) / 255.0f});
        c.end_pixels();
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string bytes(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

TEST_F(WriterTest, BoxIsTheUnionOfVisiblePixelsAndTheMaskIsTheSolidOnes) {
    std::vector<Canvas> frames;
    frames.push_back(blank(5, 4));
    frames.push_back(blank(5, 4));
    dot(frames[0], 1, 1, 127);  // visible, just below solid
    dot(frames[0], 2, 2, 128);  // solid
    dot(frames[1], 3, 1, 1);    // faintest visible pixel still widens the box
    AssetWriter w(dir_);
    Manifest m;
    m.sprites.push_back(w.sprite({"s_probe", 2.5, 2, true}, frames));
    write_manifest(dir_, m);

    const zv::AssetCatalog cat = zv::load_asset_catalog(dir_);
    const zv::SpriteInfo* s = cat.sprite_info(cat.sprite("s_probe"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->frames, 2);
    EXPECT_EQ(s->width, 5);
    EXPECT_EQ(s->height, 4);
    EXPECT_FLOAT_EQ(s->xorig, 2.5f);
    // Right and bottom are exclusive. Visible pixels span x 1 to 3 and y 1 to 2 over both frames,
    // giving edges 1, 1, 4, 3.
    EXPECT_FLOAT_EQ(s->bbox.left, 1);
    EXPECT_FLOAT_EQ(s->bbox.top, 1);
    EXPECT_FLOAT_EQ(s->bbox.right, 4);
    EXPECT_FLOAT_EQ(s->bbox.bottom, 3);
    ASSERT_EQ(s->masks.size(), 2U);
    // Masks stay separate per frame while the box is shared: the solid pixel of frame 0 must not
    // appear in frame 1.
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(s->masks[static_cast<std::size_t>(f)].at(x, y), f == 0 && x == 2 && y == 2)
                    << "frame " << f << " at " << x << "," << y;
}

TEST_F(WriterTest, ASoftSpriteIsStoredSmallAndItsLightsCountInTheBoxAndMask) {
    std::vector<Canvas> frames, lights;
    for (int i = 0; i < 2; ++i) frames.push_back(blank(4, 4)), lights.push_back(blank(4, 4));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) dot(frames[0], x, y, 255);  // one whole stored texel
    dot(lights[1], 3, 3, 255);
    AssetWriter w(dir_);
    Manifest m;
    m.sprites.push_back(w.sprite({"s_soft", 0, 0, true, 2}, frames, lights));
    write_manifest(dir_, m);

    const SurfacePtr png(cairo_image_surface_create_from_png((dir_ / "sprites" / "s_soft.png").c_str()));
    ASSERT_EQ(cairo_image_surface_get_width(png.get()), 4);
    ASSERT_EQ(cairo_image_surface_get_height(png.get()), 2);
    const auto alpha = [&](int x, int y) {
        std::uint32_t px;
        std::memcpy(&px,
                    cairo_image_surface_get_data(png.get()) + y * cairo_image_surface_get_stride(png.get()) + x * 4, 4);
        return px >> 24;
    };
    EXPECT_EQ(alpha(0, 0), 255U);
    EXPECT_EQ(alpha(1, 0), 0U);
    EXPECT_EQ(alpha(3, 1), 0U);  // the light is not in the small picture

    const zv::AssetCatalog cat = zv::load_asset_catalog(dir_);
    const zv::SpriteInfo* s = cat.sprite_info(cat.sprite("s_soft"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 4);
    EXPECT_EQ(s->texel, 2);
    EXPECT_EQ(s->lights, "sprites/s_soft.lights.png");
    EXPECT_FLOAT_EQ(s->bbox.right, 4);
    EXPECT_FLOAT_EQ(s->bbox.bottom, 4);
    ASSERT_EQ(s->masks.size(), 2U);
    EXPECT_TRUE(s->masks[1].at(3, 3));
    EXPECT_TRUE(s->masks[0].at(1, 1));
    EXPECT_FALSE(s->masks[0].at(2, 2));

    std::vector<Canvas> odd;
    odd.push_back(blank(3, 4));
    try {
        w.sprite({"s_odd", 0, 0, false, 2}, odd);
        ADD_FAILURE() << "an odd size was stored at half";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("s_odd: frames of 3x4 cannot be stored at 1/2"), std::string::npos)
            << e.what();
    }
}

TEST_F(WriterTest, TransparentSpriteHasAnEmptyBoxAndNoMaskUnlessPrecise) {
    std::vector<Canvas> frames;
    frames.push_back(blank(3, 3));
    AssetWriter w(dir_);
    SpriteEntry e = w.sprite({"s_empty", 0, 0, false}, frames);
    EXPECT_EQ(e.bbox[2], 0);
    EXPECT_EQ(e.bbox[3], 0);
    EXPECT_TRUE(e.mask.empty());
    EXPECT_FALSE(fs::exists(dir_ / "masks" / "s_empty.mask"));
    Manifest m;
    m.sprites.push_back(e);
    write_manifest(dir_, m);
    // The key must be left out entirely, and the loader must accept a sprite without it.
    EXPECT_EQ(bytes(dir_ / "manifest.json").find("\"mask\""), std::string::npos);
    EXPECT_NO_THROW(zv::load_asset_catalog(dir_));
}

TEST_F(WriterTest, SoundIsAnOggVorbisFileOfItsExactLength) {
    AssetWriter w(dir_);
    Manifest m;
    m.sounds.push_back(w.sound("snd_probe", std::vector<float>(700, 0.25f)));
    write_manifest(dir_, m);

    const std::string ogg = bytes(dir_ / "sounds" / "snd_probe.ogg");
    std::string error;
    auto s = zv::VorbisStream::open(std::make_shared<std::vector<unsigned char>>(ogg.begin(), ogg.end()), error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->rate(), 32000);
    EXPECT_EQ(s->frames(), 700);

    const zv::AssetCatalog cat = zv::load_asset_catalog(dir_);
    const auto& snd = cat.sounds.at(static_cast<std::size_t>(cat.sound("snd_probe")));
    EXPECT_EQ(snd.rate, 32000);
    EXPECT_EQ(snd.samples, 700);
}

TEST_F(WriterTest, AFreshRunRemovesTheOldManifestAndTheNewOneAppearsWhole) {
    write_manifest(dir_, {});
    ASSERT_TRUE(fs::exists(dir_ / "manifest.json"));
    prepare_output(dir_, false);  // --only: the manifest stays
    EXPECT_TRUE(fs::exists(dir_ / "manifest.json"));
    prepare_output(dir_, true);
    EXPECT_FALSE(fs::exists(dir_ / "manifest.json"));
    write_manifest(dir_, {});
    EXPECT_TRUE(fs::exists(dir_ / "manifest.json"));
    // A leftover temporary file would mean the manifest was not moved into place.
    EXPECT_FALSE(fs::exists(dir_ / "manifest.json.tmp"));
}

// A font goes into the folder deflated, under a name that says so, and the game's reader
// gets the source's bytes back.
TEST_F(WriterTest, FontsAreStoredDeflatedAndReadBackWhole) {
    const fs::path source = "/usr/share/fonts/opentype/jura/Jura-Bold.otf";
    const std::string file = AssetWriter(dir_).font_file(source);
    EXPECT_EQ(file, "fonts/Jura-Bold.otf.z");
    const std::vector<char> read = zv::read_font_file(dir_ / file);
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes(source));
    EXPECT_LT(fs::file_size(dir_ / file), fs::file_size(source));
}

TEST_F(WriterTest, MissingFontNamesTheFile) {
    AssetWriter w(dir_);
    try {
        w.font_file("/nonexistent/Probe.ttf");
        FAIL() << "no error for a missing font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Probe.ttf"), std::string::npos) << e.what();
    }
}

// The hero ship is used for per-pixel collision: every style must be solid in its
// middle and clear at the frame corners, and two runs must give the same bytes.
TEST_F(WriterTest, ShipsAreDeterministicAndSolidWhereTheHullIs) {
    Manifest first = make_ships(AssetWriter(dir_));
    write_manifest(dir_, first);
    // Read before the second run, which writes to the same paths.
    const std::string png = bytes(dir_ / "sprites" / "s_rocket.png"), mask = bytes(dir_ / "masks" / "s_rocket.mask");
    make_ships(AssetWriter(dir_));
    EXPECT_EQ(bytes(dir_ / "sprites" / "s_rocket.png"), png);
    EXPECT_EQ(bytes(dir_ / "masks" / "s_rocket.mask"), mask);

    const zv::AssetCatalog cat = zv::load_asset_catalog(dir_);
    const zv::SpriteInfo* s = cat.sprite_info(cat.sprite("s_rocket"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->masks.size(), 4U);
    // The origin serves as the middle of the hull, truncated to whole pixels for the mask lookup.
    const int cx = static_cast<int>(s->xorig), cy = static_cast<int>(s->yorig);
    for (const auto& f : s->masks) {
        EXPECT_TRUE(f.at(cx, cy));
        EXPECT_TRUE(f.at(cx, cy - 60));  // the nose section
        EXPECT_FALSE(f.at(0, 0));
        EXPECT_FALSE(f.at(s->width - 1, s->height - 1));
    }
}

}  // namespace
