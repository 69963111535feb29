// The SDL renderer off screen: real pixels from the software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "fixtures.hpp"
#include "platform/assets.hpp"
#include "platform/host.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv {
namespace {

// Every channel of got equal to want's; else how many differ and where the first pixel is.
void expect_same_pixels(const RgbaImage& got, const RgbaImage& want) {
    ASSERT_EQ(got.pixels.size(), want.pixels.size());
    int differ = 0, first = -1;
    for (std::size_t i = 0; i < got.pixels.size(); ++i)
        if (got.pixels[i] != want.pixels[i]) {
            if (first < 0) first = static_cast<int>(i / 4);
            ++differ;
        }
    EXPECT_EQ(differ, 0) << "first at " << first % got.w << "," << first / got.w;
}

constexpr test::Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr test::Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// s_test: 2 frames of 8x4; frame 0 is red on its left half and green on its right
// half, frame 1 is blue with a transparent bottom row. Its origin is its top-left.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        RgbaImage strip = test::image(16, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x)
                test::set(strip, x, y, x < 4 ? kRed : x < 8 ? kGreen : y < 3 ? kBlue : test::Rgba{0, 0, 0, 0});
        test::save_png(strip, dir_ / "assets/sprites/s_test.png");
        // s_rows: 8x64, row r coloured (4r, 255 - 4r, 0), opaque.
        RgbaImage rows = test::image(8, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 8; ++x)
                test::set(rows, x, y,
                          {static_cast<std::uint8_t>(4 * y), static_cast<std::uint8_t>(255 - 4 * y), 0, 255});
        test::save_png(rows, dir_ / "assets/sprites/s_rows.png");
        test::save_png(test::image(512, 512, {0, 0, 255, 255}), dir_ / "assets/sprites/s_big.png");
        test::save_png(test::image(1, 1, {200, 100, 50, 255}), dir_ / "assets/sprites/s_dot.png");
        // s_soft: 2 frames of 40x30, every colour and opacity from clear to solid.
        RgbaImage soft = test::image(80, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
                test::set(soft, x, y,
                          {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 91 + x * 3),
                           static_cast<std::uint8_t>((x ^ y) * 11),
                           static_cast<std::uint8_t>(y < 5    ? 0
                                                     : y > 24 ? 255
                                                              : (x * 29 + y * 13) & 255)});
        test::save_png(soft, dir_ / "assets/sprites/s_soft.png");
        // s_half: 2 frames of 8x4 stored at half size; frame 0 red with a clear last column, frame 1 blue.
        RgbaImage half = test::image(8, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x) test::set(half, x, y, x < 3 ? kRed : x < 4 ? test::Rgba{0, 0, 0, 0} : kBlue);
        test::save_png(half, dir_ / "assets/sprites/s_half.png");
        // s_lit: 4x4 dark blue at half size with its light, one white texel at (1, 2), at full size.
        test::save_png(test::image(2, 2, {0, 0, 100, 255}), dir_ / "assets/sprites/s_lit.png");
        RgbaImage light = test::image(4, 4, {0, 0, 0, 0});
        test::set(light, 1, 2, kWhite);
        test::save_png(light, dir_ / "assets/sprites/s_lit.lights.png");
        std::string fonts;
        has_font_ = std::filesystem::exists(kFont);
        if (has_font_) {
            std::filesystem::create_directories(dir_ / "assets/fonts");
            std::filesystem::copy_file(kFont, dir_ / "assets/fonts/sans.ttf");
            fonts = R"([{"name":"fnt_sans","file":"fonts/sans.ttf","size":40}])";
        } else {
            fonts = "[]";
        }
        dir_.write("assets/manifest.json", R"({"version":1,"sprites":[
            {"name":"s_test","file":"sprites/s_test.png","frames":2,"width":8,"height":4},
            {"name":"s_rows","file":"sprites/s_rows.png","frames":1,"width":8,"height":64},
            {"name":"s_big","file":"sprites/s_big.png","frames":1,"width":512,"height":512,"xorig":256,"yorig":256},
            {"name":"s_dot","file":"sprites/s_dot.png","frames":1,"width":1,"height":1},
            {"name":"s_soft","file":"sprites/s_soft.png","frames":2,"width":40,"height":30,"xorig":20,"yorig":15},
            {"name":"s_half","file":"sprites/s_half.png","frames":2,"width":8,"height":4,"texel":2},
            {"name":"s_lit","file":"sprites/s_lit.png","frames":1,"width":4,"height":4,"texel":2,
             "lights":"sprites/s_lit.lights.png"},
            {"name":"s_wrong","file":"sprites/s_lit.lights.png","frames":1,"width":4,"height":4,"texel":2}],
            "fonts":)" + fonts + "}");
        assets_ = load_asset_catalog(dir_ / "assets");
        HostConfig config;
        config.headless = true;
        host_ = make_sdl_host(config, assets_);
        r().set_screen_size(1080, 1920);
    }
    Renderer& r() { return host_->renderer(); }
    RgbaImage frame(const std::function<void()>& draw, Color background = c_black) {
        r().begin_frame();
        r().clear(background, 1);
        draw();
        r().end_frame();
        auto img = r().read_screen();
        EXPECT_TRUE(img.has_value());
        return img ? *img : RgbaImage{};
    }
    // s_soft stretched over the whole screen: every colour and opacity under what a case draws.
    void soft_backdrop() {
        SpriteDraw back;
        back.sprite = assets_.sprite("s_soft");
        back.x = 540, back.y = 960;
        back.xscale = 27, back.yscale = 64;
        r().sprite(back);
    }
    SpriteDraw sprite(float x, float y, int frame = 0) {
        SpriteDraw d;
        d.sprite = assets_.sprite("s_test");
        d.frame = frame;
        d.x = x, d.y = y;
        return d;
    }
    // Bounding box of pixels that differ from black: left, top, right, bottom (exclusive); empty when none.
    static std::array<int, 4> ink(const RgbaImage& img) {
        std::array<int, 4> b{img.w, img.h, 0, 0};
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                if (test::at(img, x, y) != kBlack) {
                    b[0] = std::min(b[0], x), b[1] = std::min(b[1], y);
                    b[2] = std::max(b[2], x + 1), b[3] = std::max(b[3], y + 1);
                }
        return b;
    }

    test::TempDir dir_;
    bool has_font_ = false;
    AssetCatalog assets_;
    std::unique_ptr<Host> host_;
};

TEST_F(Headless, HostHasNoWindowNoAudioAndNoEvents) {
    EXPECT_TRUE(host_->headless());
    EXPECT_EQ(host_->display_w(), 540);
    EXPECT_EQ(host_->display_h(), 960);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&host_->audio()), nullptr);
    const InputFrame in = host_->poll();
    EXPECT_FALSE(in.pressed || in.held || in.quit || in.back || in.focus_lost);
    EXPECT_TRUE(in.keys.empty());
}

TEST_F(Headless, RectangleAndSpriteFramesLandOnTheRightPixels) {
    const RgbaImage img = frame([&] {
        r().rectangle(100, 100, 200, 150, c_red, 1, false);
        r().sprite(sprite(300, 300, 0));
        r().sprite(sprite(400, 300, 1));
        r().set_offset(-50, 10);  // the view: everything after moves by it
        r().sprite(sprite(600, 300, 0));
        r().set_offset(0, 0);
    });
    ASSERT_EQ(img.w, 1080);
    ASSERT_EQ(img.h, 1920);
    EXPECT_EQ(test::at(img, 100, 100), kRed);
    EXPECT_EQ(test::at(img, 199, 149), kRed);
    EXPECT_EQ(test::at(img, 200, 149), kBlack);
    EXPECT_EQ(test::at(img, 150, 150), kBlack);
    EXPECT_EQ(test::at(img, 300, 300), kRed);
    EXPECT_EQ(test::at(img, 303, 303), kRed);
    EXPECT_EQ(test::at(img, 304, 300), kGreen);
    EXPECT_EQ(test::at(img, 307, 303), kGreen);
    EXPECT_EQ(test::at(img, 308, 300), kBlack);
    EXPECT_EQ(test::at(img, 404, 302), kBlue);
    EXPECT_EQ(test::at(img, 404, 303), kBlack);  // transparent row
    EXPECT_EQ(test::at(img, 550, 310), kRed);
    EXPECT_EQ(test::at(img, 600, 300), kBlack);
}

TEST_F(Headless, SpritesStoredSmallDrawAtTheirOwnSizeWithTheirLights) {
    const auto at = [&](const char* name, float x, float y, int frame = 0) {
        SpriteDraw d;
        d.sprite = assets_.sprite(name);
        d.frame = frame;
        d.x = x, d.y = y;
        r().sprite(d);
    };
    const RgbaImage img = frame(
        [&] {
            at("s_half", 100, 100);
            at("s_half", 200, 100, 1);
            at("s_lit", 300, 100);
            at("s_wrong", 400, 100);
        },
        c_white);
    // Stretched to 8x4: solid red, then red fading out into the clear column, never darker.
    EXPECT_EQ(test::at(img, 100, 100), kRed);
    EXPECT_EQ(test::at(img, 104, 103), kRed);
    const test::Rgba fading = test::at(img, 106, 101);
    EXPECT_GE(fading.r, 250);  // black bled in from the clear texel would give about 207
    EXPECT_GT(fading.g, 150);
    EXPECT_LT(fading.g, 230);
    // The last column reads only its own frame's clear texels, none of frame 1's blue.
    EXPECT_EQ(test::at(img, 107, 101), kWhite);
    EXPECT_EQ(test::at(img, 100, 104), kWhite);
    EXPECT_EQ(test::at(img, 200, 100), kBlue);
    EXPECT_EQ(test::at(img, 207, 103), kBlue);
    EXPECT_EQ(test::at(img, 208, 103), kWhite);
    // The light lands on its own full-size pixel; next to it is the cloud alone.
    EXPECT_EQ(test::at(img, 301, 102), kWhite);
    EXPECT_EQ(test::at(img, 302, 102), (test::Rgba{0, 0, 100, 255}));
    // A file of the wrong size draws nothing.
    EXPECT_EQ(test::at(img, 401, 101), kWhite);
}

TEST_F(Headless, NegativeScaleMirrorsAndRotationTurnsCounterClockwise) {
    const RgbaImage img = frame([&] {
        SpriteDraw m = sprite(300, 300);
        m.xscale = -2;  // mirrored about the origin, twice as wide: covers x 284..300
        r().sprite(m);
        SpriteDraw t = sprite(500, 300);
        t.angle = 90;  // the frame's right edge now points up
        r().sprite(t);
    });
    EXPECT_EQ(test::at(img, 285, 301), kGreen);
    EXPECT_EQ(test::at(img, 298, 301), kRed);
    // Flashing, mirrored: the silhouette covers the mirrored frame, transparent row included.
    const RgbaImage lit = frame([&] {
        SpriteDraw f = sprite(300, 300, 1);
        f.xscale = -2;
        f.flash = 1;
        r().sprite(f);
    });
    EXPECT_EQ(test::at(lit, 285, 301), kWhite);
    EXPECT_EQ(test::at(lit, 298, 301), kWhite);
    EXPECT_EQ(test::at(lit, 290, 303), kBlack);
    EXPECT_EQ(test::at(lit, 301, 301), kBlack);
    EXPECT_EQ(test::at(img, 283, 301), kBlack);
    EXPECT_EQ(test::at(img, 300, 301), kBlack);
    EXPECT_EQ(test::at(img, 501, 298), kRed);
    EXPECT_EQ(test::at(img, 501, 294), kGreen);
    EXPECT_EQ(test::at(img, 501, 302), kBlack);
}

// A turn drawn again in the next frames comes from a kept, turned-once image: it must
// land on the very pixels the first, direct draw gave, tinted and mirrored the same way.
TEST_F(Headless, TurnedSpritesDrawnFrameAfterFrameStayPut) {
    const auto draw = [&] {
        SpriteDraw t = sprite(500, 300);
        t.angle = 90;
        r().sprite(t);
        SpriteDraw m = sprite(700, 300);
        m.angle = 90;
        m.xscale = -2;  // mirrored, then turned: red just below the origin, green below it
        m.color = Color{255, 255, 0};
        m.alpha = 0.5f;
        r().sprite(m);
    };
    const RgbaImage first = frame(draw);
    EXPECT_EQ(test::at(first, 501, 298), kRed);
    EXPECT_EQ(test::at(first, 501, 294), kGreen);
    EXPECT_EQ(test::at(first, 501, 302), kBlack);
    EXPECT_NEAR(test::at(first, 701, 304).r, 128, 2);
    EXPECT_EQ(test::at(first, 701, 304).g, 0);
    EXPECT_NEAR(test::at(first, 701, 312).g, 128, 2);
    EXPECT_EQ(test::at(first, 701, 298), kBlack);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k + 2));
        const RgbaImage again = frame(draw);
        int differ = 0;
        for (std::size_t i = 0; i < again.pixels.size(); ++i) differ += again.pixels[i] != first.pixels[i];
        EXPECT_EQ(differ, 0);
    }
}

// Small turns snap headless to a step that moves no pixel by more than half a pixel (whole
// degrees for an image reaching 25 px from its origin, half degrees at 36 px): each draws
// exactly as SDL turns it at the snapped angle, from the first frame on.
TEST_F(Headless, SmallTurnsDrawAsSdlTurnsThemAtTheSnappedAngle) {
    auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&r());
    ASSERT_NE(sdl, nullptr);
    const SpriteIndex soft = assets_.sprite("s_soft"), test_s = assets_.sprite("s_test");
    const struct {
        SpriteIndex sprite;
        float x, y, scale, angle, snapped;
        Color color;
        float alpha;
    } cases[] = {
        {soft, 100, 100, 1, 33.3f, 33, c_white, 1},
        {soft, 200, 100, 1, 33.6f, 34, Color{200, 200, 255}, 0.65f},  // the tutorial's marker
        {soft, 300, 100, 1, -0.4f, 0, c_white, 0.5f},                 // snapped upright
        {soft, 400, 100, -1, 359.7f, 0, Color{255, 128, 0}, 1},       // mirrored, snapped upright
        {test_s, 100, 300, 4, 20.3f, 20.5f, c_white, 1},
        {test_s, 200, 300, 4, 20.2f, 20, Color{90, 200, 255}, 0.4f},
        {test_s, 300, 300, -4, 137.76f, 138, c_white, 0.8f},
        {soft, 500, 100, 1, 1113.2f, 33, Color{200, 200, 255}, 0.65f},  // three revolutions on
        {soft, 600, 100, 1, -30.2f, 330, c_white, 1},
    };
    const auto draw = [&](bool snapped) {
        return [&, snapped] {
            soft_backdrop();
            for (const auto& k : cases) {
                SpriteDraw d;
                d.sprite = k.sprite;
                d.x = k.x, d.y = k.y, d.xscale = k.scale, d.yscale = std::abs(k.scale);
                d.angle = snapped ? k.snapped : k.angle, d.color = k.color, d.alpha = k.alpha;
                r().sprite(d);
            }
        };
    };
    sdl->use_shortcuts(false);
    frame(draw(true));
    const RgbaImage want = frame(draw(true));
    const RgbaImage exact = frame(draw(false));
    sdl->use_shortcuts(true);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k + 1));
        const RgbaImage got = frame(draw(false));
        expect_same_pixels(got, want);
    }
    EXPECT_NE(want.pixels, exact.pixels);  // the snap did move pixels
}

// A spinning marker's points share the images of one revolution, and however many turns
// and tints go by, the kept images stay within their bound.
TEST_F(Headless, KeptTurnsAreSharedAndStayBoundedWhileAnAngleSweeps) {
    auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&r());
    ASSERT_NE(sdl, nullptr);
    r().set_screen_size(200, 200);
    const SpriteIndex soft = assets_.sprite("s_soft");
    const auto step = [&](float angle, int points, Color color) {
        r().begin_frame();
        r().clear(c_black, 1);
        for (int i = 0; i < points; ++i) {
            SpriteDraw d;
            d.sprite = soft;
            d.x = 100, d.y = 100, d.angle = angle + 60.0f * static_cast<float>(i), d.color = color, d.alpha = 0.65f;
            r().sprite(d);
        }
        r().end_frame();
    };
    for (int f = 0; f < 120; ++f) step(45.0f + static_cast<float>(f), 6, Color{200, 200, 255});
    EXPECT_EQ(sdl->kept_turned(), 359u);  // whole degrees of one revolution, shared by six points; upright is no turn
    std::size_t most = 0;
    for (int f = 0; f < 1500; ++f) {
        const auto tint = static_cast<std::uint8_t>(f / 360 * 40);
        step(static_cast<float>(f) * 1.003f, 1, Color{255, tint, 255});
        most = std::max(most, sdl->kept_turned());
        ASSERT_LE(sdl->kept_turned(), sdl::SdlRenderer::kKeptTurnedMax) << "frame " << f;
    }
    EXPECT_EQ(most, sdl::SdlRenderer::kKeptTurnedMax);
}

TEST_F(Headless, FlashAdditiveAndPartsBlendAsTheGameExpects) {
    const RgbaImage img = frame([&] {
        SpriteDraw f = sprite(100, 100, 1);
        f.flash = 1;  // fully white where the sprite is solid
        r().sprite(f);
        r().rectangle(200, 100, 220, 110, c_green, 1, false);
        SpriteDraw a = sprite(200, 100, 0);
        a.blend = Blend::Additive;  // red + green = yellow
        r().sprite(a);
        r().sprite_part(assets_.sprite("s_test"), 0, 4, 0, 4, 4, 300, 100, 1, 1, c_white, 1);  // the green half
        r().rectangle(400, 100, 410, 110, c_white, 0.5f, false);
        r().sprite_part_flash(assets_.sprite("s_test"), 0, 4, 0, 4, 4, 500, 100, 1, 1, c_white, 1, 1);  // scan line
    });
    EXPECT_EQ(test::at(img, 104, 101), kWhite);
    EXPECT_EQ(test::at(img, 104, 103), kBlack);  // transparent pixels stay out of the silhouette
    EXPECT_EQ(test::at(img, 201, 101), (test::Rgba{255, 255, 0, 255}));
    EXPECT_EQ(test::at(img, 300, 100), kGreen);
    EXPECT_EQ(test::at(img, 304, 100), kBlack);
    EXPECT_EQ(test::at(img, 501, 101), kWhite);
    const test::Rgba half = test::at(img, 405, 105);
    EXPECT_NEAR(half.r, 128, 2);
}

TEST_F(Headless, QuadsDrawManyTexturedAndPlainQuadsInOneCall) {
    std::vector<Quad> q(3);
    for (int i = 0; i < 3; ++i) {
        const float x = 100.0f + 20.0f * static_cast<float>(i);
        q[static_cast<std::size_t>(i)] = Quad{{x, x + 4, x + 4, x}, {100, 100, 104, 104}, 4, 0, 8, 4, c_white, 1};
    }
    q[2].color = c_blue;  // green * blue tint = black
    q[1].v1 = 4.01f;      // a hair past the texture's edge must not lose the whole batch
    const RgbaImage img = frame([&] {
        r().quads(assets_.sprite("s_test"), q.data(), q.size(), Blend::Normal);
        Quad plain{{300, 310, 310, 300}, {100, 100, 110, 110}, 0, 0, 0, 0, c_red, 1};
        r().quads(kNoAsset, &plain, 1, Blend::Normal);
    });
    EXPECT_EQ(test::at(img, 101, 101), kGreen);
    EXPECT_EQ(test::at(img, 121, 101), kGreen);
    EXPECT_EQ(test::at(img, 141, 101), kBlack);
    EXPECT_EQ(test::at(img, 305, 105), kRed);
}

// Map markers alternate a plain ring and an icon. A draw may go back to the last batch
// of its texture past batches it does not touch (one call per texture instead of one
// per marker) and never past one it overlaps, whose pixels would then end up on top.
TEST_F(Headless, DrawsJoinAnEarlierBatchOnlyPastWhatTheyDoNotCover) {
    auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&r());
    ASSERT_NE(sdl, nullptr);
    sdl->use_shortcuts(false);  // sprites through the batch, as in a window
    const auto icon = [&](float x, float y, int f) {
        SpriteDraw d = sprite(x, y, f);
        d.xscale = d.yscale = 2;
        r().sprite(d);
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        int calls_in_order, calls_joined;
    };
    const Case cases[] = {
        {"apart",
         [&] {
             for (int i = 0; i < 5; ++i) {
                 const float x = 100.0f + 60.0f * static_cast<float>(i);
                 r().circle(x, 100, 10, 16, c_white, 1, false);
                 icon(x - 8, 120, 0);
             }
         },
         10, 2},
        {"stacked",
         [&] {
             icon(300, 300, 1);
             r().circle(308, 304, 6, 16, c_white, 1, false);
             icon(300, 300, 0);  // over the ring: its own call, after it
         },
         3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdl->join_batches(false);
        const RgbaImage want = frame(c.draw);
        EXPECT_EQ(sdl->geometry_calls(), c.calls_in_order);
        sdl->join_batches(true);
        const RgbaImage got = frame(c.draw);
        EXPECT_EQ(sdl->geometry_calls(), c.calls_joined);
        EXPECT_EQ(got.pixels, want.pixels);
    }
    EXPECT_EQ(test::at(frame(cases[1].draw), 301, 301), kRed);  // the last icon, not the ring
    sdl->join_batches(false);
    sdl->use_shortcuts(true);
}

// A bar over the backdrop (the flight HUD's) darkens what is under it; edges cut to whole
// pixels the way SDL cuts a quad: corner and size each truncated.
TEST_F(Headless, TranslucentRectanglesBlendOverWhatIsUnderThem) {
    const RgbaImage img = frame(
        [&] {
            r().rectangle(10.7f, 10.2f, 20.5f, 20.9f, c_black, 0.25f, false);
            r().rectangle(30, 10, 40, 20, c_white, 0.5f, true);
            r().rectangle(50, 10, 60, 20, c_red, 1, false);
        },
        Color{100, 200, 40});
    const test::Rgba dark = test::at(img, 10, 10);
    EXPECT_NEAR(dark.r, 75, 1);
    EXPECT_NEAR(dark.g, 150, 1);
    EXPECT_NEAR(dark.b, 30, 1);
    EXPECT_EQ(dark.a, 255);
    EXPECT_EQ(test::at(img, 18, 19), dark);  // size 9.8 x 10.7 cut to 9 x 10
    EXPECT_EQ(test::at(img, 18, 20), (test::Rgba{100, 200, 40, 255}));
    EXPECT_EQ(test::at(img, 19, 19), (test::Rgba{100, 200, 40, 255}));
    const test::Rgba light = test::at(img, 30, 15);
    EXPECT_NEAR(light.r, 178, 1);
    EXPECT_NEAR(light.g, 228, 1);
    EXPECT_NEAR(light.b, 148, 1);
    EXPECT_EQ(test::at(img, 39, 19), light);
    EXPECT_EQ(test::at(img, 35, 15), (test::Rgba{100, 200, 40, 255}));  // an outline leaves the inside alone
    EXPECT_EQ(test::at(img, 55, 15), kRed);
}

// A wide translucent fill goes many pixels a step: every width and start must give, pixel for
// pixel, what the same area filled one pixel at a time gives, over a screen of varied colours.
TEST_F(Headless, WideTranslucentFillsMatchTheirPixelsFilledOneByOne) {
    const auto under = [&] {
        for (int i = 0; i < 3; ++i) {
            SpriteDraw d;
            d.sprite = assets_.sprite("s_soft");
            d.frame = i & 1;
            d.x = static_cast<float>(20 + 40 * i), d.y = 20;
            r().sprite(d);
        }
    };
    const Color tint{30, 200, 90};
    for (const float alpha : {0.25f, 0.7f}) {
        const RgbaImage wide = frame(
            [&] {
                under();
                for (int row = 0; row < 24; ++row)
                    r().rectangle(static_cast<float>(1 + row), static_cast<float>(10 + row),
                                  static_cast<float>(2 + row + 3 * row), static_cast<float>(11 + row), tint, alpha,
                                  false);
            },
            Color{100, 60, 240});
        const RgbaImage single = frame(
            [&] {
                under();
                for (int row = 0; row < 24; ++row)
                    for (int x = 1 + row; x < 2 + row + 3 * row; ++x)
                        r().rectangle(static_cast<float>(x), static_cast<float>(10 + row), static_cast<float>(x + 1),
                                      static_cast<float>(11 + row), tint, alpha, false);
            },
            Color{100, 60, 240});
        ASSERT_EQ(wide.pixels.size(), single.pixels.size());
        for (int y = 10; y < 34; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(test::at(wide, x, y), test::at(single, x, y)) << "alpha " << alpha << " at " << x << "," << y;
    }
}

// Specks of a one-colour image (the dust) are flat fills: each covers the pixels from the
// one under its left (top) edge to the one before its right (bottom) edge, tinted, blended,
// and in order with what is drawn between them.
TEST_F(Headless, QuadsOfAOneColourImageFillTheirPixelsInOrder) {
    // Corners as a particle turned by 270 degrees gives them: right-top, right-bottom, left-bottom, left-top.
    const auto speck = [](float l, float t, float r, float b, Color c, float a) {
        return Quad{{r, r, l, l}, {t, b, b, t}, 0, 0, 1, 1, c, a};
    };
    std::vector<Quad> under = {speck(100.6f, 100.2f, 104.1f, 103.9f, c_white, 1),
                               speck(120.0f, 100.0f, 123.5f, 103.5f, Color{255, 0, 0}, 1),
                               speck(140.2f, 100.2f, 144.2f, 104.2f, c_white, 0.5f)};
    // Upright corners, and one turned a little, which is not a fill and still draws.
    const float c = 0.96f, s = 0.28f;
    std::vector<Quad> over = {Quad{{200, 206, 206, 200}, {100, 100, 106, 106}, 0, 0, 1, 1, c_white, 1},
                              Quad{{300, 300 + 8 * c, 300 + 8 * c - 8 * s, 300 - 8 * s},
                                   {100, 100 + 8 * s, 100 + 8 * s + 8 * c, 100 + 8 * c},
                                   0,
                                   0,
                                   1,
                                   1,
                                   c_white,
                                   1}};
    const SpriteIndex dot = assets_.sprite("s_dot");
    const RgbaImage img = frame([&] {
        r().quads(dot, under.data(), under.size(), Blend::Normal);
        r().sprite(sprite(98, 98));  // red and green, over the first speck's top-left corner
        Quad add = speck(99.0f, 99.0f, 101.0f, 101.0f, c_white, 1);
        r().quads(dot, &add, 1, Blend::Additive);  // over the sprite's red: red stays full, green and blue add
        r().quads(dot, over.data(), over.size(), Blend::Normal);
    });
    constexpr test::Rgba kDot{200, 100, 50, 255};
    // Coverage: from floor(left) to floor(right) - 1.
    EXPECT_EQ(test::at(img, 100, 102), kDot);
    EXPECT_EQ(test::at(img, 103, 102), kDot);
    EXPECT_EQ(test::at(img, 104, 102), kBlack);
    EXPECT_EQ(test::at(img, 103, 103), kBlack);
    EXPECT_EQ(test::at(img, 122, 102), (test::Rgba{200, 0, 0, 255}));
    EXPECT_EQ(test::at(img, 123, 102), kBlack);
    for (const auto& [x, y] : {std::pair{140, 100}, std::pair{143, 103}}) {
        const test::Rgba half = test::at(img, x, y);
        EXPECT_NEAR(half.r, 100, 2);
        EXPECT_NEAR(half.g, 50, 2);
    }
    EXPECT_EQ(test::at(img, 144, 101), kBlack);
    EXPECT_EQ(test::at(img, 141, 104), kBlack);
    // The sprite drawn after the first speck covers it; the additive speck after the sprite adds to it.
    EXPECT_EQ(test::at(img, 101, 101), kRed);
    EXPECT_EQ(test::at(img, 99, 99), (test::Rgba{255, 100, 50, 255}));
    EXPECT_EQ(test::at(img, 103, 101), kGreen);
    EXPECT_EQ(test::at(img, 102, 102), kDot);  // below the sprite's bottom row
    // Upright corners, and the turned quad drawn through the batch.
    EXPECT_EQ(test::at(img, 205, 105), kDot);
    EXPECT_EQ(test::at(img, 206, 105), kBlack);
    EXPECT_EQ(test::at(img, 299, 104), kDot);
}

// The hologram's strip pass: every image row one pixel above the last, and its mirror
// image below the base, interleaved; the renderer joins such strips, which must not
// change a single pixel. Faded strips each have their own opacity.
TEST_F(Headless, HologramStripsLandRowForRow) {
    const SpriteIndex rows = assets_.sprite("s_rows");
    for (const bool faded : {false, true}) {
        const auto opacity = [&](int t) { return faded ? static_cast<float>(t) / 64.0f : 1.0f; };
        const RgbaImage img = frame([&] {
            for (int t = 1; t <= 64; ++t) {
                const float row = static_cast<float>(64 - t);
                r().sprite_part(rows, 0, 0, row, 8, 1, 100, 200 - static_cast<float>(t), 1, 1, c_white, opacity(t));
                r().sprite_part(rows, 0, 0, row, 8, 1, 100, 200 + static_cast<float>(t) - 1, 1, 1, c_white, opacity(t));
            }
        });
        for (int t = 1; t <= 64; ++t) {
            const int src = 64 - t;
            const int r_full = 4 * src, g_full = 255 - 4 * src;
            for (const int y : {200 - t, 200 + t - 1}) {
                const test::Rgba p = test::at(img, 103, y);
                EXPECT_NEAR(p.r, r_full * opacity(t), 1.5) << "faded " << faded << " t " << t << " y " << y;
                EXPECT_NEAR(p.g, g_full * opacity(t), 1.5) << "faded " << faded << " t " << t << " y " << y;
            }
        }
        EXPECT_EQ(test::at(img, 103, 135), kBlack);
        EXPECT_EQ(test::at(img, 103, 264), kBlack);
        EXPECT_EQ(test::at(img, 108, 150), kBlack);
    }
}

// Tinted and faded images, upright or turned (a rock fading in, rocks drifting), drawn on
// the screen by the renderer's own blits: every pixel as SDL's own modulating blend and
// run-length blit give it, over a backdrop of every colour, cut at the screen's edges, and
// the same frame after frame.
TEST_F(Headless, TintedAndFadedImagesMatchSdlPixelForPixel) {
    auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&r());
    ASSERT_NE(sdl, nullptr);
    const SpriteIndex soft = assets_.sprite("s_soft");
    const auto draw = [&] {
        soft_backdrop();
        const struct {
            float x, y, angle;
            int frame;
            Color color;
            float alpha;
        } cases[] = {
            {100, 100, 0, 0, c_white, 0.65f},             // the HUD's icons
            {200, 100, 0, 1, Color{255, 128, 0}, 1},      // tinted, opaque pixels stay opaque
            {300, 100, 0, 0, Color{90, 200, 255}, 0.4f},  // both
            {10, 5, 0, 1, c_white, 0.5f},                 // cut by the top-left corner
            {1075, 1915, 0, 0, c_white, 0.5f},            // and by the bottom-right one
            {400, 300, 90, 0, c_white, 0.5f},             // turned and fading
            {500, 300, 33, 1, Color{255, 200, 100}, 0.3f},
            {600, 300, 0, 0, c_white, 0},  // nothing
            {700, 300, 0, 1, c_white, 1},  // as it is (the hero's ship)
            {700, 280, 0, 0, c_white, 1},  // its opaque rows over the last one's translucent ones
            {1060, 1900, 0, 0, c_white, 1},
        };
        for (const auto& k : cases) {
            SpriteDraw d;
            d.sprite = soft;
            d.x = k.x, d.y = k.y, d.angle = k.angle, d.frame = k.frame, d.color = k.color, d.alpha = k.alpha;
            r().sprite(d);
        }
        // Large turned rocks at full opacity, one across the left edge, one across the bottom.
        for (const auto& [x, y] : {std::pair{20.0f, 700.0f}, std::pair{700.0f, 1900.0f}}) {
            SpriteDraw d;
            d.sprite = soft;
            d.x = x, d.y = y, d.xscale = d.yscale = 3.5f, d.angle = 71.3f, d.color = Color{160, 120, 90};
            r().sprite(d);
        }
    };
    // SDL's way once turned images are kept (a first sight turns and tints in one go).
    sdl->use_shortcuts(false);
    frame(draw);
    const RgbaImage want = frame(draw);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k + 1));
        sdl->use_shortcuts(true);
        const RgbaImage got = frame(draw);
        expect_same_pixels(got, want);
    }
    EXPECT_NE(test::at(want, 100, 100), test::at(want, 100, 80));  // the images did draw over the backdrop
}

// Scaled quads, plain, tinted, faded or added (the exhaust's sparks, a stretched flame
// frame), are blended by the renderer from the frame stretched once: every pixel as SDL's
// own stretch and blits give it, at fractional corners, cut at each edge of the
// screen, and the same frame after frame.
TEST_F(Headless, ScaledTintedAndAddedQuadsMatchSdlPixelForPixel) {
    auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&r());
    ASSERT_NE(sdl, nullptr);
    const SpriteIndex soft = assets_.sprite("s_soft");
    const struct {
        float x, y, w, h;
        Color color;
        float alpha;
        Blend blend;
    } quads[] = {
        {100.3f, 100.7f, 41.2f, 37.9f, Color{240, 246, 113}, 0.7f, Blend::Additive},  // a spark
        {200, 100, 80, 30, Color{255, 128, 0}, 1, Blend::Additive},                   // its own size: not stretched
        {300.5f, 100, 23.4f, 61.6f, c_white, 0.4f, Blend::Normal},
        {400, 100, 120, 90, Color{90, 200, 255}, 1, Blend::Normal},
        {520.2f, 100, 52, 75.5f, c_white, 1, Blend::Normal},                // as it is, only stretched (the flame)
        {-17.6f, 300, 50, 40, Color{200, 100, 50}, 0.9f, Blend::Additive},  // cut by each edge
        {500, -20.2f, 50, 40, c_white, 0.5f, Blend::Normal},
        {1060.4f, 300, 50, 40, Color{200, 255, 50}, 1, Blend::Additive},
        {600, 1900.5f, 50, 40, Color{10, 255, 250}, 0.3f, Blend::Normal},
        {700, 30000, 50, 40, c_white, 1, Blend::Additive},  // far below the screen
        {800, 100, 0.6f, 40, c_white, 1, Blend::Additive},  // less than a pixel wide
    };
    const auto draw = [&] {
        soft_backdrop();
        for (const auto& k : quads) {
            const Quad q{
                {k.x, k.x + k.w, k.x + k.w, k.x}, {k.y, k.y, k.y + k.h, k.y + k.h}, 0, 0, 80, 30, k.color, k.alpha};
            r().quads(soft, &q, 1, k.blend);
        }
        // One frame of the strip, stretched, inside the screen and across its edge.
        for (const float x : {300.0f, 1070.0f}) {
            SpriteDraw d;
            d.sprite = soft;
            d.frame = 1;
            d.x = x, d.y = 500.5f, d.xscale = 1.3f, d.yscale = 2.6f, d.color = Color{255, 200, 160}, d.alpha = 0.8f;
            r().sprite(d);
            d.y = 700, d.color = c_white, d.alpha = 1;
            r().sprite(d);
        }
        r().set_offset(13.5f, -7);
        const Quad moved{{900, 940, 940, 900}, {400, 400, 433, 433}, 0, 0, 80, 30, Color{255, 0, 255}, 0.6f};
        r().quads(soft, &moved, 1, Blend::Additive);
        r().set_offset(0, 0);
    };
    sdl->use_shortcuts(false);
    const RgbaImage want = frame(draw);
    sdl->use_shortcuts(true);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const RgbaImage got = frame(draw);
        expect_same_pixels(got, want);
    }
    EXPECT_NE(test::at(want, 120, 120), test::at(want, 120, 160));  // the sparks did draw over the backdrop
}

TEST_F(Headless, LargeRotatedAndMirroredSpritesDraw) {
    // Big both on screen and in the texture: the case SDL's software blitter cannot take whole.
    SpriteDraw d;
    d.sprite = assets_.sprite("s_big");
    d.x = 540, d.y = 960;
    d.xscale = d.yscale = 2.5f;  // 1280 square
    d.angle = 30;
    RgbaImage img = frame([&] { r().sprite(d); });
    // Points by their coordinates in the turned square (half side 640).
    const auto at = [&](float lx, float ly) {
        return test::at(img, static_cast<int>(540 + lx * 0.866f + ly * 0.5f),
                        static_cast<int>(960 - lx * 0.5f + ly * 0.866f));
    };
    EXPECT_EQ(at(0, 0), kBlue);
    EXPECT_EQ(at(-600, 600), kBlue);
    EXPECT_EQ(at(-700, 600), kBlack);
    EXPECT_EQ(test::at(img, 40, 360), kBlack);  // inside the square had it not turned

    d.angle = 0;
    d.xscale = -2.5f;
    d.yscale = 0.25f;
    d.y = 300;  // rows 236 to 364, wider than the screen
    img = frame([&] { r().sprite(d); });
    EXPECT_EQ(test::at(img, 2, 300), kBlue);
    EXPECT_EQ(test::at(img, 1077, 363), kBlue);
    EXPECT_EQ(test::at(img, 540, 234), kBlack);
}

// Turned images are kept up to a budget; past it they are made the same way and let go,
// so what a frame shows never depends on how full that cache is: large and small turns,
// tinted, fading, flashing and added, at fractional positions, frame after frame.
TEST_F(Headless, TurnsDrawTheSamePixelsWhateverTheirCacheHolds) {
    const SpriteIndex big = assets_.sprite("s_big"), soft = assets_.sprite("s_soft"), test_s = assets_.sprite("s_test");
    const struct {
        SpriteIndex sprite;
        float x, y, scale, angle;
        Color color;
        float alpha, flash;
        Blend blend;
    } cases[] = {
        {big, 300.4f, 500.7f, 0.3f, 30, c_white, 1, 0, Blend::Normal},  // large: kept from its second sight
        {big, 800.6f, 500.2f, 0.25f, 71.3f, Color{160, 120, 90}, 1, 0, Blend::Normal},
        {big, 300.3f, 1100.5f, 0.3f, 200.5f, Color{90, 200, 255}, 0.55f, 0, Blend::Normal},
        {soft, 700.5f, 1100.5f, 3.5f, 12.7f, c_white, 1, 0.6f, Blend::Normal},
        {soft, 500.2f, 1500.8f, 2.5f, 141, Color{255, 128, 0}, 0.8f, 0, Blend::Additive},
        {soft, 100.7f, 100.3f, 1, 33.6f, Color{200, 200, 255}, 0.65f, 0, Blend::Normal},  // small: kept at once
        {test_s, 200.5f, 300.5f, -4, 137.76f, c_white, 1, 0, Blend::Normal},
        {test_s, 300.2f, 300.9f, 4, 20.2f, Color{90, 200, 255}, 0.4f, 0.5f, Blend::Normal},
    };
    const auto frames = [&](Renderer& into, float spin) {
        std::vector<RgbaImage> out;
        for (int f = 0; f < 3; ++f) {
            into.begin_frame();
            into.clear(c_black, 1);
            SpriteDraw back;
            back.sprite = soft;
            back.x = 540, back.y = 960, back.xscale = 27, back.yscale = 64;
            into.sprite(back);
            for (const auto& k : cases) {
                SpriteDraw d;
                d.sprite = k.sprite;
                d.x = k.x, d.y = k.y, d.xscale = k.scale, d.yscale = std::abs(k.scale);
                d.angle = k.angle + spin * static_cast<float>(f), d.color = k.color, d.alpha = k.alpha;
                d.flash = k.flash, d.blend = k.blend;
                into.sprite(d);
            }
            into.end_frame();
            out.push_back(into.read_screen().value_or(RgbaImage{}));
        }
        return out;
    };
    for (const float spin : {0.0f, 7.0f}) {
        SCOPED_TRACE(spin == 0 ? "held still" : "spinning");
        HostConfig config;
        config.headless = true;
        const auto roomy = make_sdl_host(config, assets_), tight = make_sdl_host(config, assets_);
        dynamic_cast<sdl::SdlRenderer&>(tight->renderer()).set_turned_budget(0);
        for (const auto& h : {&roomy, &tight}) (*h)->renderer().set_screen_size(1080, 1920);
        const std::vector<RgbaImage> want = frames(roomy->renderer(), spin);
        const std::vector<RgbaImage> got = frames(tight->renderer(), spin);
        for (std::size_t f = 0; f < want.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            expect_same_pixels(got[f], want[f]);
        }
    }
}

// Sprites past the renderer's byte budget go, the least recently drawn first, never one
// drawn in the last frames; one that went draws the same pixels again from its file.
TEST_F(Headless, SpritesPastTheBudgetGoLeastRecentFirstAndDrawAgainTheSame) {
    auto& sdl = dynamic_cast<sdl::SdlRenderer&>(r());
    const SpriteIndex big = assets_.sprite("s_big"), soft = assets_.sprite("s_soft");
    const auto draw_big = [&] {
        SpriteDraw d;
        d.sprite = big;
        d.x = 540, d.y = 960;
        d.alpha = 0.5f;  // faded: headless keeps a converted copy too
        r().sprite(d);
        d.xscale = -1;  // mirrored: and a flipped one
        d.y = 400;
        r().sprite(d);
    };
    const auto draw_small = [&] {
        r().sprite(sprite(100, 100));
        soft_backdrop();
    };
    const RgbaImage first = frame(draw_big);
    const std::size_t big_bytes = sdl.sprite_bytes();
    EXPECT_GE(big_bytes, std::size_t{2} * 512 * 512 * 4);  // the image and its flipped copy at least

    // Room for the small ones, not for s_big as well; what the last 8 frames drew is held.
    constexpr std::uint64_t hold = 8;
    sdl.set_sprite_budget(big_bytes / 2, hold);
    for (std::uint64_t i = 0; i < hold; ++i) {
        frame(draw_small);
        EXPECT_TRUE(sdl.sprite_resident(big)) << "frame " << i << ": drawn too recently to go";
    }
    frame(draw_small);
    EXPECT_FALSE(sdl.sprite_resident(big));
    EXPECT_TRUE(sdl.sprite_resident(soft));
    EXPECT_LE(sdl.sprite_bytes(), big_bytes / 2);

    // Drawn again: back from its file, the same pixels; over the budget while it is in use.
    const RgbaImage again = frame(draw_big);
    expect_same_pixels(again, first);
    EXPECT_TRUE(sdl.sprite_resident(big));

    // A budget no sprite fits: what the last frames drew stays all the same, and draws.
    sdl.set_sprite_budget(0, hold);
    for (std::uint64_t i = 0; i < 2 * hold; ++i) frame(draw_big);
    EXPECT_TRUE(sdl.sprite_resident(big));
    EXPECT_FALSE(sdl.sprite_resident(soft));
    expect_same_pixels(frame(draw_big), first);

    // Prefetched, then drawn before the decoding thread may have finished: the draw waits for it.
    // The one-colour dot is drawn as fills of its colour, read from what the thread decoded;
    // s_lit is stored small with its lights apart, and put together by the thread too.
    const SpriteIndex dot = assets_.sprite("s_dot"), lit = assets_.sprite("s_lit");
    const Quad q{{10, 60, 60, 10}, {10, 10, 40, 40}, 0, 0, 1, 1, c_white, 1};
    const auto draw_dot = [&] {
        r().quads(dot, &q, 1, Blend::Normal);
        SpriteDraw d;
        d.sprite = lit;
        d.x = 300, d.y = 100;
        d.xscale = d.yscale = 8;
        r().sprite(d);
    };
    const RgbaImage dotted = frame(draw_dot);
    EXPECT_EQ(test::at(dotted, 30, 20), (test::Rgba{200, 100, 50, 255}));
    for (std::uint64_t i = 0; i <= hold; ++i) frame(draw_small);
    ASSERT_FALSE(sdl.sprite_resident(big));
    ASSERT_FALSE(sdl.sprite_resident(dot));
    ASSERT_FALSE(sdl.sprite_resident(lit));
    r().prefetch_sprites({big, dot, lit});
    expect_same_pixels(frame(draw_big), first);
    expect_same_pixels(frame(draw_dot), dotted);

    // Prepared ahead of a screen: made now, and counted as drawn, so it outlasts s_big.
    const std::uint64_t half = hold / 2;
    for (std::uint64_t i = 0; i < half; ++i) frame([] {});
    r().prepare_sprites({soft});
    EXPECT_TRUE(sdl.sprite_resident(soft));
    for (std::uint64_t i = 0; i <= hold - half; ++i) frame([] {});
    EXPECT_FALSE(sdl.sprite_resident(big));
    EXPECT_TRUE(sdl.sprite_resident(soft));
}

// A sprite cut from a surface while a prefetch is still pending draws at once: it was never
// asked for, so nothing waits for the decoding thread to bring it.
TEST_F(Headless, SpritesMadeAtRunTimeDrawWhileAPrefetchIsPending) {
    const SurfaceIndex s = r().surface_create(8, 8);
    r().begin_frame();
    ASSERT_TRUE(r().surface_set_target(s));
    r().clear(c_red, 1);
    r().surface_set_target(kNoAsset);
    r().end_frame();
    r().prefetch_sprites({assets_.sprite("s_big"), assets_.sprite("s_soft")});
    std::vector<SpriteIndex> cuts;
    for (int k = 0; k < 40; ++k) cuts.push_back(r().sprite_from_surface(s, 0, 0, 8, 8, false, false, 0, 0));
    const RgbaImage img = frame([&] {
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            SpriteDraw d;
            d.sprite = cuts[k];
            d.x = static_cast<float>(10 * k), d.y = 100;
            r().sprite(d);
        }
    });
    EXPECT_EQ(test::at(img, 394, 104), kRed);
    EXPECT_EQ(test::at(img, 404, 104), kBlack);
}

TEST_F(Headless, SurfacesHoldDrawingAndAreLostWithTheDevice) {
    const SurfaceIndex s = r().surface_create(64, 32);
    ASSERT_TRUE(r().surface_exists(s));
    RgbaImage img = frame(
        [&] {
            ASSERT_TRUE(r().surface_set_target(s));
            r().clear(c_black, 0);
            r().rectangle(0, 0, 16, 16, c_blue, 1, false);
            r().sprite(sprite(20, 0));
            ASSERT_TRUE(r().surface_set_target(kNoAsset));
            r().surface_draw(s, 500, 500, 1, 1, c_white, 1);
        },
        c_white);
    EXPECT_EQ(test::at(img, 505, 505), kBlue);
    EXPECT_EQ(test::at(img, 520, 500), kRed);
    EXPECT_EQ(test::at(img, 540, 520), kWhite);  // the cleared surface is transparent

    // A sprite cut from the surface, its green background removed.
    r().begin_frame();
    ASSERT_TRUE(r().surface_set_target(s));
    r().clear(c_green, 1);
    r().rectangle(2, 2, 6, 6, c_red, 1, false);
    r().surface_set_target(kNoAsset);
    r().end_frame();
    const SpriteIndex cut = r().sprite_from_surface(s, 0, 0, 8, 8, true, false, 4, 4);
    ASSERT_NE(assets_.sprite_info(cut), nullptr);

    // A new screen size in headless means a new device: surfaces are lost, sprites come back.
    r().set_screen_size(1000, 1800);
    EXPECT_FALSE(r().surface_exists(s));
    EXPECT_FALSE(r().surface_set_target(s));
    img = frame([&] {
        r().sprite(sprite(100, 100));
        SpriteDraw d;
        d.sprite = cut;
        d.x = 200, d.y = 200;
        r().sprite(d);
    });
    EXPECT_EQ(img.w, 1000);
    EXPECT_EQ(test::at(img, 100, 100), kRed);
    EXPECT_EQ(test::at(img, 199, 199), kRed);    // (2,2) of the cut, drawn around its origin (4,4)
    EXPECT_EQ(test::at(img, 196, 196), kBlack);  // its green background was removed
    const SurfaceIndex again = r().surface_create(64, 32);
    EXPECT_TRUE(r().surface_exists(again));

    r().sprite_delete(cut);
    EXPECT_EQ(assets_.sprite_info(cut), nullptr);
}

TEST_F(Headless, TextDrawsGlyphsAlignedAndWrapped) {
    if (!has_font_) GTEST_SKIP() << "no " << kFont;
    const FontIndex f = assets_.font("fnt_sans");
    const float w = r().text_width(f, "Hello");
    EXPECT_GT(w, 60);
    EXPECT_LT(w, 140);
    EXPECT_FLOAT_EQ(r().text_width(f, "Hi\nHello"), w);
    EXPECT_FLOAT_EQ(r().text_height(f, "a\nb"), 2 * r().text_height(f, "a"));

    const auto draw = [&](std::string_view s, int halign, float width) {
        return ink(frame([&] {
            TextDraw t;
            t.font = f;
            t.text = s;
            t.x = 500, t.y = 500;
            t.halign = halign;
            t.width = width;
            r().text(t);
        }));
    };
    const auto left = draw("Hello", 0, -1);
    ASSERT_LT(left[0], left[2]) << "nothing drawn";
    EXPECT_NEAR(left[0], 500, 6);
    EXPECT_NEAR(left[2], 500 + w, 6);
    EXPECT_GE(left[1], 500);
    EXPECT_LT(left[3], 500 + r().text_height(f, "Hello") + 2);

    const auto right = draw("Hello", 2, -1);
    EXPECT_NEAR(right[2], 500, 6);

    const auto one_line = draw("Hello Hello", 0, -1);
    const auto wrapped = draw("Hello Hello", 0, w + 10);  // room for one word a line
    EXPECT_LT(wrapped[2], one_line[2] - w / 2);
    EXPECT_GT(wrapped[3] - wrapped[1], (one_line[3] - one_line[1]) * 3 / 2);
}

// A headless run without screenshots rasterises nothing, yet the game must see the very
// answers a drawing run gets, or its state would depend on whether a screenshot was asked for.
TEST_F(Headless, WithoutDrawingNothingIsRasterisedAndQueriesAnswerTheSame) {
    struct Answers {
        float width = 0, height = 0, wrapped_height = 0;
        bool surface = false;
        int cut_w = 0, cut_h = 0;
        float cut_xorig = 0;
        bool lost_with_new_size = false;
    };
    const auto ask = [&] {
        Answers a;
        if (has_font_) {
            const FontIndex f = assets_.font("fnt_sans");
            a.width = r().text_width(f, "Hello, pilot");
            a.height = r().text_height(f, "two\nlines");
            a.wrapped_height = r().text_height(f, "a b c");
        }
        const SurfaceIndex s = r().surface_create(64, 32);
        a.surface = r().surface_exists(s);
        const SpriteIndex cut = r().sprite_from_surface(s, 40, 0, 100, 100, true, true, 3, 2);  // clipped to 24x32
        if (const SpriteInfo* info = assets_.sprite_info(cut)) {
            a.cut_w = info->width, a.cut_h = info->height, a.cut_xorig = info->xorig;
            r().sprite_delete(cut);
        }
        r().set_screen_size(1000, 1800);
        a.lost_with_new_size = !r().surface_exists(s);
        r().set_screen_size(1080, 1920);
        return a;
    };
    const Answers drawn = ask();
    ASSERT_TRUE(drawn.surface);
    EXPECT_EQ(drawn.cut_w, 24);
    EXPECT_EQ(drawn.cut_h, 32);

    host_.reset();
    HostConfig config;
    config.headless = true;
    config.draw = false;
    host_ = make_sdl_host(config, assets_);
    r().set_screen_size(1080, 1920);
    const Answers blind = ask();
    EXPECT_EQ(blind.width, drawn.width);
    EXPECT_EQ(blind.height, drawn.height);
    EXPECT_EQ(blind.wrapped_height, drawn.wrapped_height);
    EXPECT_EQ(blind.surface, drawn.surface);
    EXPECT_EQ(blind.cut_w, drawn.cut_w);
    EXPECT_EQ(blind.cut_h, drawn.cut_h);
    EXPECT_EQ(blind.cut_xorig, drawn.cut_xorig);
    EXPECT_EQ(blind.lost_with_new_size, drawn.lost_with_new_size);

    // A frame of every kind of draw reaches SDL not once, and there is no screen to read.
    auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&r());
    ASSERT_NE(sdl, nullptr);
    const SurfaceIndex s = r().surface_create(64, 32);
    r().begin_frame();
    r().clear(c_black, 1);
    r().sprite(sprite(100, 100));
    SpriteDraw turned = sprite(200, 200);
    turned.angle = 30;
    r().sprite(turned);
    r().sprite_part(assets_.sprite("s_rows"), 0, 0, 3, 8, 1, 10, 10, 1, 1, c_white, 1);
    const Quad q{{0, 4, 4, 0}, {0, 0, 4, 4}, 0, 0, 8, 4, c_white, 1};
    r().quads(assets_.sprite("s_test"), &q, 1, Blend::Additive);
    r().rectangle(0, 0, 50, 50, c_red, 1, false);
    r().line(0, 0, 50, 50, 2, c_red, 1);
    r().circle(300, 300, 20, 16, c_red, 1, false);
    ASSERT_TRUE(r().surface_set_target(s));
    r().rectangle(0, 0, 10, 10, c_blue, 1, false);
    ASSERT_TRUE(r().surface_set_target(kNoAsset));
    r().surface_draw(s, 500, 500, 1, 1, c_white, 1);
    if (has_font_) {
        TextDraw t;
        t.font = assets_.font("fnt_sans");
        t.text = "Hello";
        r().text(t);
    }
    EXPECT_EQ(sdl->geometry_calls(), 0);
    r().end_frame();
    EXPECT_FALSE(r().read_screen().has_value());
}

TEST_F(Headless, ScreenshotsAreWrittenAsPng) {
    const RgbaImage img = frame([&] { r().rectangle(0, 0, 10, 10, c_red, 1, false); });
    std::string error;
    ASSERT_TRUE(write_png(img, dir_ / "shot.png", &error)) << error;
    EXPECT_EQ(dir_.read("shot.png").substr(1, 3), "PNG");
    EXPECT_FALSE(write_png(img, dir_ / "no/such/folder/shot.png", &error));
    EXPECT_NE(error.find("no/such/folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace zv
