#include "platform/assets.hpp"

#include <gtest/gtest.h>

#include "fixtures.hpp"
#include "platform/excerpt.hpp"

namespace zv {
namespace {

// A sprite of 2 frames of 3x2 with a mask, one sound, one font (the files only need to exist).
const char* kManifest = R"({ "version": 1,
  "sprites": [ {"name":"s_rocket","file":"sprites/s_rocket.png","frames":2,"width":3,"height":2,
                "xorig":1.5,"yorig":1,"bbox":[0,0,3,2],"precise":true,"mask":"masks/s_rocket.mask"},
               {"name":"s_pixel","file":"sprites/s_pixel.png","frames":1,"width":1,"height":1} ],
  "sounds":  [ {"name":"snd_music","file":"sounds/snd_music.wav","rate":32000,"samples":64000} ],
  "fonts":   [ {"name":"fnt_VT323","file":"fonts/vt.ttf","size":40} ] })";

// Only the manifest and the mask vary. The other files are written the same each time, so a
// failing case fails for the one thing it changed.
void write_folder(const test::TempDir& d, const std::string& manifest, const std::string& mask) {
    d.write("assets/manifest.json", manifest);
    d.write("assets/sprites/s_rocket.png", "png");
    d.write("assets/sprites/s_pixel.png", "png");
    d.write("assets/sounds/snd_music.wav", "wav");
    d.write("assets/fonts/vt.ttf", "ttf");
    d.write("assets/masks/s_rocket.mask", mask);
}

// Frame 0 solid on the top row, frame 1 solid only at (2, 1): bits 0-2 and 11, the bytes 07 08 deflated.
const std::string kMask("\x78\xda\x63\xe7\x00\x00\x00\x18\x00\x10", 10);

TEST(AssetCatalog, LoadsSpritesSoundsFontsAndMasks) {
    test::TempDir d;
    write_folder(d, kManifest, kMask);
    const AssetCatalog c = load_asset_catalog(d / "assets");

    const SpriteIndex rocket = c.sprite("s_rocket");
    ASSERT_NE(rocket, kNoAsset);
    const SpriteInfo* s = c.sprite_info(rocket);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->frames, 2);
    EXPECT_EQ(s->width, 3);
    EXPECT_FLOAT_EQ(s->xorig, 1.5f);
    // Masks hold one byte per pixel, row by row, frame after frame. Pixel (2, 1) of frame 1 is
    // byte 1*6 + 1*3 + 2 = 11, the last of the 12.
    ASSERT_EQ(s->masks.size(), 2u);
    EXPECT_TRUE(s->masks[0].at(0, 0));
    EXPECT_FALSE(s->masks[0].at(0, 1));
    EXPECT_FALSE(s->masks[1].at(1, 1));
    EXPECT_TRUE(s->masks[1].at(2, 1));
    EXPECT_FALSE(s->masks[1].at(3, 1));  // outside the frame

    // Defaults: no bbox means the whole frame, not precise means no masks.
    const SpriteInfo* px = c.sprite_info(c.sprite("s_pixel"));
    ASSERT_NE(px, nullptr);
    // The right edge equals the width, not the width minus one, just as the rocket's box ends at 3
    // for a width of 3.
    EXPECT_FLOAT_EQ(px->bbox.right, 1);
    EXPECT_TRUE(px->masks.empty());

    // 64000 samples at 32000 per second last 2 seconds.
    EXPECT_DOUBLE_EQ(c.sounds[static_cast<std::size_t>(c.sound("snd_music"))].duration(), 2.0);
    EXPECT_EQ(c.fonts[static_cast<std::size_t>(c.font("fnt_VT323"))].size, 40);
    EXPECT_EQ(c.sprite("s_nothing"), kNoAsset);
    // Each kind has its own names, so a sprite's name finds no sound.
    EXPECT_EQ(c.sound("s_rocket"), kNoAsset);
}

TEST(AssetCatalog, RunTimeSpritesKeepOtherIndicesStable) {
    test::TempDir d;
    write_folder(d, kManifest, kMask);
    AssetCatalog c = load_asset_catalog(d / "assets");
    SpriteInfo made;
    made.name = "made";
    made.width = made.height = 4;
    const SpriteIndex a = c.add_sprite(made);
    made.name = "made2";
    const SpriteIndex b = c.add_sprite(made);
    EXPECT_EQ(c.sprite("made"), a);
    // Removal empties the slot instead of closing the gap; otherwise the index b, already handed
    // out, would point at another sprite.
    c.remove_sprite(a);
    EXPECT_EQ(c.sprite_info(a), nullptr);
    EXPECT_EQ(c.sprite("made"), kNoAsset);
    EXPECT_EQ(c.sprite("made2"), b);
    EXPECT_EQ(c.sprite("s_rocket"), 0);
    // Rebuilding the name lookup must pass over the emptied slot, or the removed name would come
    // back.
    c.rebuild_index();
    EXPECT_EQ(c.sprite("made2"), b);
    EXPECT_EQ(c.sprite("made"), kNoAsset);
}

TEST(AssetCatalog, BadFoldersFailWithTheFileAndTheProblem) {
    const auto replace = [](std::string s, const std::string& from, const std::string& to) {
        return s.replace(s.find(from), from.size(), to);
    };
    const struct {
        const char* what;
        std::string manifest;
        std::string mask;
        std::string expected;  // in the message, after the asset folder's path
    } cases[] = {
        {"bad JSON", R"({ "version": 1, "sprites": [ }")", kMask, "/manifest.json\": not valid JSON at byte 30"},
        {"mask too short", kManifest, std::string("\x78\xda\x63\x07\x00\x00\x08\x00\x08", 9),
         "/masks/s_rocket.mask\": expected 2 bytes, found 1"},
        {"mask too long", kManifest, std::string("\x78\xda\x63\xe7\x60\x00\x00\x00\x28\x00\x10", 11),
         "/masks/s_rocket.mask\": expected 2 bytes, found 3"},
        // One bit flipped: it still inflates to 2 bytes, 03 08, which its checksum tells from 07 08.
        {"mask damaged", kManifest, std::string("\x78\xda\x63\xe6\x00\x00\x00\x18\x00\x10", 10),
         "/masks/s_rocket.mask\": not a deflated file"},
        {"mask not deflated", kManifest, "\x07\x08", "/masks/s_rocket.mask\": not a deflated file"},
        {"missing image", replace(kManifest, "sprites/s_pixel.png", "sprites/gone.png"), kMask,
         "sprite[1] (s_pixel) file "},
        {"missing field", replace(kManifest, R"("frames":1,)", ""), kMask,
         "sprite[1] (s_pixel) needs a number \"frames\""},
        {"zero size", replace(kManifest, R"("size":40)", R"("size":0)"), kMask,
         "font[0] (fnt_VT323) \"size\" must be a whole number above 0"},
        {"fallbacks not a list", replace(kManifest, R"("size":40)", R"("size":40,"fallbacks":"fonts/vt.ttf")"), kMask,
         "font[0] (fnt_VT323) \"fallbacks\" must be a list of font files"},
        {"missing fallback", replace(kManifest, R"("size":40)", R"("size":40,"fallbacks":["fonts/cjk.ttf"])"), kMask,
         "font[0] (fnt_VT323) fallback 0 file "},
        {"duplicate", replace(kManifest, R"("name":"s_pixel")", R"("name":"s_rocket")"), kMask,
         "sprite name s_rocket appears twice"},
        {"wrong version", replace(kManifest, R"("version": 1)", R"("version": 2)"), kMask, "unknown manifest version"},
        {"path escapes", replace(kManifest, "sounds/snd_music.wav", "../snd_music.wav"), kMask,
         "must be a path inside the asset folder"},
        {"texel not dividing", replace(kManifest, R"("precise":true)", R"("texel":2,"precise":true)"), kMask,
         "sprite[0] (s_rocket) \"texel\" 2 does not divide its frames of 3x2"},
        {"texel zero", replace(kManifest, R"("height":1})", R"("height":1,"texel":0})"), kMask,
         "sprite[1] (s_pixel) \"texel\" must be a whole number above 0"},
        {"missing lights", replace(kManifest, R"("height":1})", R"("height":1,"lights":"sprites/gone.png"})"), kMask,
         "sprite[1] (s_pixel) file "},
    };
    for (const auto& c : cases) {
        test::TempDir d;
        write_folder(d, c.manifest, c.mask);
        try {
            load_asset_catalog(d / "assets");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const AssetError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find((d / "assets").string()), std::string::npos) << c.what << ": " << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << c.what << ": " << msg;
        }
    }
}

// A font stored deflated reads back as the bytes it was; a damaged one is refused, named,
// rather than handed to the font library.
TEST(AssetFiles, FontsAreInflatedWholeOrRefusedWithTheFile) {
    const std::string bytes = "font bytes";
    const std::string deflated("\x78\xda\x4b\xcb\xcf\x2b\x51\x48\xaa\x2c\x49\x2d\x06\x00\x15\xb0\x03\xff", 18);
    const auto with = [](std::string s, std::size_t at, char c) { return s.replace(at, 1, 1, c); };
    const struct {
        const char* what;
        const char* file;
        std::string stored;
        std::string error;  // empty: reads as bytes
    } cases[] = {
        {"deflated", "f.ttf.z", deflated, ""},
        {"stored as it is", "f.ttf", bytes, ""},
        // Flipped bits that still inflate, to "bont bytes" and "fojt bytes".
        {"damaged", "f.ttf.z", with(deflated, 3, '\xca'), "not a deflated file"},
        {"damaged later", "f.ttf.z", with(deflated, 5, '\x2a'), "not a deflated file"},
        {"cut short", "f.ttf.z", deflated.substr(0, 12), "not a deflated file"},
        {"its checksum cut off", "f.ttf.z", deflated.substr(0, 14), "not a deflated file"},
        {"more after the stream", "f.ttf.z", deflated + "x", "not a deflated file"},
        {"never deflated", "f.ttf.z", bytes, "not a deflated file"},
        {"empty", "f.ttf.z", "", "not a deflated file"},
    };
    for (const auto& c : cases) {
        test::TempDir d;
        d.write(c.file, c.stored);
        try {
            const std::vector<char> read = read_font_file(d / c.file);
            EXPECT_EQ(c.error, "") << c.what << ": read";
            EXPECT_EQ(std::string(read.begin(), read.end()), bytes) << c.what;
        } catch (const AssetError& e) {
            const std::string msg = e.what();
            EXPECT_NE(c.error, "") << c.what << ": " << msg;
            EXPECT_NE(msg.find((d / c.file).string()), std::string::npos) << c.what << ": " << msg;
            EXPECT_NE(msg.find(c.error), std::string::npos) << c.what << ": " << msg;
        }
    }
    test::TempDir d;
    EXPECT_THROW(read_font_file(d / "gone.ttf.z"), AssetError);
}

TEST(AssetCatalog, MissingFolderOrManifestIsNamed) {
    test::TempDir d;
    EXPECT_THROW(
        {
            try {
                load_asset_catalog(d / "nowhere");
            } catch (const AssetError& e) {
                EXPECT_EQ(std::string(e.what()), "asset folder " + shown(d / "nowhere") + " not found");
                throw;
            }
        },
        AssetError);
    std::filesystem::create_directory(d / "empty");
    try {
        load_asset_catalog(d / "empty");
        ADD_FAILURE() << "loaded an empty folder";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find((d / "empty/manifest.json").string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zv
