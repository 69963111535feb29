// Composed surfaces on a GL window (a virtual display's software GL): layers drawn onto a
// transparent surface and drawn back in parts give the pixels of the layers drawn one by
// one. Skipped where the renderer cannot compose (SDL's software renderer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "fixtures.hpp"
#include "platform/assets.hpp"
#include "platform/host.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv {
namespace {

constexpr int kW = 240, kH = 180;

class ComposedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!open(kW, kH)) GTEST_SKIP() << skip_;
    }
    // A window of w x h showing the kW x kH screen, with the fixture's image made in it.
    bool open(int w, int h) {
        host_.reset();
        HostConfig c;
        c.window_w = w, c.window_h = h;
        c.fit_window = false;
        try {
            host_ = make_sdl_host(c, assets_);
        } catch (const std::exception& e) {
            skip_ = std::string("no window here: ") + e.what();
            return false;
        }
        Renderer& r = host_->renderer();
        r.set_screen_size(kW, kH);
        r.begin_frame();
        if (!r.composes_surfaces()) {
            skip_ = "this renderer does not compose surfaces";
            return false;
        }
        // A translucent image: soft discs of several colours and opacities.
        const SurfaceIndex art = r.surface_create(96, 64);
        r.surface_set_target(art);
        r.clear(c_black, 0);
        r.circle(30, 30, 28, 48, Color{250, 120, 40}, 0.6f, false);
        r.circle(60, 34, 24, 48, Color{40, 200, 255}, 0.35f, false);
        r.rectangle(10, 44, 90, 60, Color{120, 255, 120}, 0.8f, false);
        r.surface_set_target(kNoAsset);
        sprite_ = r.sprite_from_surface(art, 0, 0, 96, 64, false, false, 0, 0);
        r.surface_free(art);
        r.end_frame();
        return true;
    }

    // A backdrop of every colour under the layers, as a star field would be.
    void backdrop() {
        Renderer& r = host_->renderer();
        r.clear(c_black, 1);
        r.triangle(0, 0, kW, 0, 0, kH, c_red, c_green, c_blue, 1, false);
        r.triangle(kW, 0, kW, kH, 0, kH, c_white, Color{255, 0, 255}, Color{0, 255, 255}, 1, false);
    }
    // The layers at their screen place: a dark veil, the image, and a faint wash over both.
    void layers(float x, float y) {
        Renderer& r = host_->renderer();
        r.rectangle(x, y, x + 140, y + 100, c_black, 0.65f, false);
        SpriteDraw d;
        d.sprite = sprite_, d.x = x + 20.5f, d.y = y + 14;
        r.sprite(d);
        r.rectangle(x + 60, y + 30, x + 140, y + 100, Color{200, 255, 200}, 0.2f, false);
    }
    RgbaImage frame(const std::function<void()>& draw) {
        Renderer& r = host_->renderer();
        r.begin_frame();
        backdrop();
        draw();
        r.end_frame();
        auto img = r.read_screen();
        EXPECT_TRUE(img.has_value());
        return img ? *img : RgbaImage{};
    }
    // The largest difference of any channel of any pixel.
    static int difference(const RgbaImage& a, const RgbaImage& b) {
        if (a.w != b.w || a.h != b.h) return 256;
        int most = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) most = std::max(most, std::abs(a.pixels[i] - b.pixels[i]));
        return most;
    }

    // The same over the pixels of a whose neighbours two pixels around are near their own
    // colour: an image stretched smooth may blur its edges.
    static int difference_off_edges(const RgbaImage& a, const RgbaImage& b) {
        if (a.w != b.w || a.h != b.h) return 256;
        const auto at = [&](const RgbaImage& m, int x, int y, int ch) {
            return static_cast<int>(m.pixels[static_cast<std::size_t>((y * m.w + x) * 4 + ch)]);
        };
        int most = 0;
        for (int y = 2; y < a.h - 2; ++y)
            for (int x = 2; x < a.w - 2; ++x) {
                bool flat = true;
                for (int ny = y - 2; ny <= y + 2 && flat; ++ny)
                    for (int nx = x - 2; nx <= x + 2 && flat; ++nx)
                        for (int ch = 0; ch < 3 && flat; ++ch)
                            flat = std::abs(at(a, nx, ny, ch) - at(a, x, y, ch)) <= 8;
                if (!flat) continue;
                for (int ch = 0; ch < 3; ++ch) most = std::max(most, std::abs(at(a, x, y, ch) - at(b, x, y, ch)));
            }
        return most;
    }

    AssetCatalog assets_;
    std::unique_ptr<Host> host_;
    SpriteIndex sprite_ = kNoAsset;
    std::string skip_;
};

TEST_F(ComposedWindow, PartsOfComposedLayersGiveThePixelsOfTheLayersDrawnInTurn) {
    Renderer& r = host_->renderer();
    const float x0 = 40, y0 = 30;
    const RgbaImage direct = frame([&] { layers(x0 + 10, y0 + 20); });

    const SurfaceIndex s = r.surface_create(160, 130);
    // The layers at (x, y) of the screen, drawn into the surface that stands at (x0, y0).
    const auto compose = [&](float x, float y) {
        r.begin_frame();
        r.surface_set_target(s);
        r.clear(c_black, 0);
        r.set_offset(-x0, -y0);
        layers(x, y);
        r.set_offset(0, 0);
        r.surface_set_target(kNoAsset);
        r.end_frame();
    };
    compose(x0 + 10, y0 + 20);
    // In four parts of uneven size, as tiles of a terminal would be.
    const auto parts = [&] {
        const float cut_x = 67, cut_y = 41;
        r.surface_draw_composed(s, 0, 0, cut_x, cut_y, x0, y0);
        r.surface_draw_composed(s, cut_x, 0, 160 - cut_x, cut_y, x0 + cut_x, y0);
        r.surface_draw_composed(s, 0, cut_y, cut_x, 130 - cut_y, x0, y0 + cut_y);
        r.surface_draw_composed(s, cut_x, cut_y, 160 - cut_x, 130 - cut_y, x0 + cut_x, y0 + cut_y);
    };
    const RgbaImage composed = frame(parts);
    EXPECT_LE(difference(direct, composed), 2);
    const RgbaImage bare = frame([] {});
    EXPECT_GT(difference(direct, bare), 100) << "the layers show";

    // Drawn into again, the surface is drawn back as it now is.
    const RgbaImage moved = frame([&] { layers(x0 + 15, y0 + 5); });
    compose(x0 + 15, y0 + 5);
    EXPECT_LE(difference(moved, frame(parts)), 2);
    r.surface_free(s);
}

// A sprite made from a surface (all of it, or a part holding all its ink) is the
// surface's picture as it was then: later draws into the surface leave it.
TEST_F(ComposedWindow, SpriteFromASurfaceKeepsThePictureItWasMadeFrom) {
    Renderer& r = host_->renderer();
    const SurfaceIndex s = r.surface_create(96, 64);
    const auto paint = [&](Color c) {
        r.begin_frame();
        r.surface_set_target(s);
        r.clear(c_black, 0);
        r.circle(30, 30, 28, 48, c, 0.6f, false);
        r.rectangle(50, 10, 90, 60, Color{40, 200, 255}, 0.35f, false);
        r.surface_set_target(kNoAsset);
        r.end_frame();
    };
    const struct { int x, y, w, h; } parts[] = {{0, 0, 96, 64}, {1, 1, 94, 62}};
    for (const auto& p : parts) {
        paint(Color{250, 120, 40});
        const SpriteIndex copy = r.sprite_from_surface(s, p.x, p.y, p.w, p.h, false, false, 0, 0);
        const RgbaImage surface_drawn = frame([&] { r.surface_draw(s, 30, 40, 1, 1, c_white, 1); });
        paint(Color{20, 255, 120});
        SpriteDraw d;
        d.sprite = copy, d.x = static_cast<float>(30 + p.x), d.y = static_cast<float>(40 + p.y);
        EXPECT_LE(difference(surface_drawn, frame([&] { r.sprite(d); })), 1) << p.x << "," << p.y;
        EXPECT_GT(difference(surface_drawn, frame([&] { r.surface_draw(s, 30, 40, 1, 1, c_white, 1); })), 50);
        r.sprite_delete(copy);
    }
    r.surface_free(s);
}

// A window smaller than the screen has surfaces of fewer pixels too: what is drawn into one
// and shown (composed in parts, drawn whole, or made a sprite) reads back as the same
// picture drawn straight onto the screen, at every window size.
TEST_F(ComposedWindow, SurfacesShowWhatWasDrawnIntoThemAtEveryWindowSize) {
    const struct { int w, h; } windows[] = {{240, 180}, {180, 135}, {160, 120}, {120, 90}};
    for (const auto& win : windows) {
        if (!open(win.w, win.h)) GTEST_SKIP() << skip_;
        Renderer& r = host_->renderer();
        const float x0 = 48, y0 = 36, sw = 144, sh = 108;  // on whole pixels of every window
        const auto opaque = [&](float x, float y) {
            r.rectangle(x + 4, y + 6, x + 90, y + 66, Color{30, 60, 200}, 1, false);
            r.circle(x + 40, y + 36, 22, 48, Color{250, 200, 40}, 1, false);
            r.line(x + 8, y + 60, x + 88, y + 12, 3, c_white, 1);
        };
        const SurfaceIndex s = r.surface_create(static_cast<int>(sw), static_cast<int>(sh));
        const auto into = [&](const std::function<void(float, float)>& draw) {
            r.begin_frame();
            r.surface_set_target(s);
            r.clear(c_black, 0);
            draw(0, 0);
            r.surface_set_target(kNoAsset);
            r.end_frame();
        };
        const std::string at = std::to_string(win.w) + "x" + std::to_string(win.h);

        const RgbaImage direct = frame([&] { opaque(x0, y0); });
        into(opaque);
        EXPECT_LE(difference(direct, frame([&] { r.surface_draw(s, x0, y0, 1, 1, c_white, 1); })), 2) << at;
        const SpriteIndex copy = r.sprite_from_surface(s, 0, 0, 144, 108, false, false, 0, 0);
        SpriteDraw d;
        d.sprite = copy, d.x = x0, d.y = y0;
        EXPECT_LE(difference(direct, frame([&] { r.sprite(d); })), 2) << at;
        r.sprite_delete(copy);
        // Drawn at twice its size, a box on whole texels of every window covers twice the box.
        const RgbaImage twice = frame([&] { r.rectangle(24, 24, 168, 120, Color{30, 60, 200}, 1, false); });
        into([&](float, float) { r.rectangle(12, 12, 84, 60, Color{30, 60, 200}, 1, false); });
        EXPECT_LE(difference(twice, frame([&] { r.surface_draw(s, 0, 0, 2, 2, c_white, 1); })), 2) << at;
        // A part read back (not the whole surface) is a sprite of the part's logical size.
        const SpriteIndex part = r.sprite_from_surface(s, 6, 6, 120, 84, false, false, 0, 0);
        const RgbaImage boxed = frame([&] {
            r.rectangle(x0 + 12, y0 + 12, x0 + 84, y0 + 60, Color{30, 60, 200}, 1, false);
        });
        d.sprite = part, d.x = x0 + 6, d.y = y0 + 6;
        EXPECT_LE(difference_off_edges(boxed, frame([&] { r.sprite(d); })), 2) << at;
        r.sprite_delete(part);

        const RgbaImage layered = frame([&] { layers(x0 + 2, y0 + 4); });
        into([&](float, float) {
            r.set_offset(-x0, -y0);
            layers(x0 + 2, y0 + 4);
            r.set_offset(0, 0);
        });
        const RgbaImage composed = frame([&] {
            r.surface_draw_composed(s, 0, 0, 60, sh, x0, y0);
            r.surface_draw_composed(s, 60, 0, sw - 60, sh, x0 + 60, y0);
        });
        EXPECT_LE(difference(layered, composed), 3) << at;
        EXPECT_GT(difference(layered, frame([] {})), 100) << at << ": the layers show";
        r.surface_free(s);
    }
}

// A large image mostly clear is drawn without its clear blocks: every way it is drawn
// (upright, turned, mirrored, smaller and larger, a part, faded, added) it shows what it
// shows drawn whole, the faint edges filtering gives next to a left-out block included.
TEST_F(ComposedWindow, ALargeImageLeftOutWhereClearShowsWhatItShowsDrawnWhole) {
    Renderer& r = host_->renderer();
    auto* sdl = dynamic_cast<sdl::SdlRenderer*>(&r);
    ASSERT_NE(sdl, nullptr);
    const int n = 300;
    r.begin_frame();
    const SurfaceIndex s = r.surface_create(n + 1, n);
    r.surface_set_target(s);
    r.clear(c_black, 0);
    // Specks on block edges and single texel lines, so a block counted clear wrongly shows.
    r.rectangle(47, 20, 48, 280, c_white, 1, false);               // one column, the last of a block
    r.rectangle(20, 160, 280, 161, Color{255, 80, 20}, 1, false);  // one row, the first of a block
    r.rectangle(95, 95, 97, 97, c_green, 1, false);
    r.circle(220, 70, 30, 48, Color{40, 160, 255}, 0.7f, false);
    r.rectangle(0, 0, 1, 1, c_white, 1, false);  // the image's own corners
    r.rectangle(n - 1, n - 1, n, n, c_white, 1, false);
    r.surface_set_target(kNoAsset);
    // A part read back (the whole surface less a column) keeps its pixels, as a file sprite does.
    const SpriteIndex big = r.sprite_from_surface(s, 0, 0, n, n, false, false, n / 2, n / 2);
    r.surface_free(s);
    r.end_frame();
    ASSERT_NE(big, kNoAsset);

    const struct {
        float x, y, xscale, yscale, angle, alpha;
        Blend blend;
    } draws[] = {
        {120, 90, 1, 1, 0, 1, Blend::Normal},
        {121.3f, 88.6f, 0.9f, 0.95f, 0, 1, Blend::Normal},
        {120, 90, 1.1f, 1.05f, 30, 1, Blend::Normal},
        {110, 80, -0.95f, 0.9f, 117, 1, Blend::Normal},
        {120, 90, 0.9f, -0.9f, 0, 0.5f, Blend::Normal},
        {100, 100, 1.3f, 1.3f, 200, 1, Blend::Additive},
        {60, 40, 1.2f, 1.25f, -12.5f, 0.8f, Blend::Additive},
    };
    const auto picture = [&](bool leave_out, const auto& k) {
        sdl->use_shortcuts(leave_out);
        return frame([&] {
            SpriteDraw d;
            d.sprite = big, d.x = k.x, d.y = k.y, d.xscale = k.xscale, d.yscale = k.yscale, d.angle = k.angle;
            d.alpha = k.alpha, d.blend = k.blend;
            r.sprite(d);
            // A part from an odd place, stretched.
            r.sprite_part(big, 0, 33, 41, 170, 150, -60, -70, 1.6f, 1.75f, c_white, 1);
        });
    };
    for (const auto& k : draws) {
        const std::string at = "at " + std::to_string(k.x) + "," + std::to_string(k.y) + " scale " +
                               std::to_string(k.xscale) + " angle " + std::to_string(k.angle);
        const RgbaImage whole = picture(false, k);
        EXPECT_LE(difference(whole, picture(true, k)), 2) << at;
        EXPECT_GT(difference(whole, frame([] {})), 100) << at << ": the image shows";
    }
    sdl->use_shortcuts(true);
    r.sprite_delete(big);
}

// An animation frame with ink in a small part of its box, turned, scaled and mirrored
// anywhere, shows what the same picture as a one-frame sprite shows; a frame with no ink
// shows nothing.
TEST_F(ComposedWindow, AnimationFramesShowTheirInkWhereverTheyAreDrawn) {
    test::TempDir dir;
    // Frame 0 of the sheet: a blob of changing colour and opacity off the middle; frame 1: no ink.
    RgbaImage sheet = test::image(64, 24), one = test::image(32, 24);
    for (int y = 3; y < 11; ++y)
        for (int x = 19; x < 29; ++x) {
            const test::Rgba c{static_cast<std::uint8_t>(40 + 20 * (x - 19)),
                               static_cast<std::uint8_t>(250 - 25 * (y - 3)), 90,
                               static_cast<std::uint8_t>(255 - 18 * (x - 19) - 10 * (y - 3))};
            test::set(sheet, x, y, c);
            test::set(one, x, y, c);
        }
    test::save_png(sheet, dir / "sprites/sheet.png");
    test::save_png(one, dir / "sprites/one.png");
    assets_.dir = dir.path();
    const auto add = [&](const char* name, const char* file, int frames) {
        SpriteInfo s;
        s.name = name, s.file = file, s.frames = frames;
        s.width = 32, s.height = 24, s.xorig = 10, s.yorig = 8;
        assets_.sprites.push_back(s);
        return static_cast<SpriteIndex>(assets_.sprites.size() - 1);
    };
    const SpriteIndex animated = add("s_sheet", "sprites/sheet.png", 2), still = add("s_one", "sprites/one.png", 1);
    assets_.rebuild_index();
    if (!open(kW, kH)) GTEST_SKIP() << skip_;
    Renderer& r = host_->renderer();
    const RgbaImage bare = frame([] {});
    const struct {
        float x, y, angle, xscale, yscale;
    } draws[] = {{60, 50, 0, 1, 1}, {120.5f, 90, 30, 2.5f, 1.5f}, {100, 80, 200, -3, 2}, {150, 60, 90, 1.5f, -2}};
    for (const auto& at : draws) {
        SCOPED_TRACE(at.angle);
        SpriteDraw d;
        d.x = at.x, d.y = at.y, d.angle = at.angle, d.xscale = at.xscale, d.yscale = at.yscale;
        d.sprite = still;
        const RgbaImage want = frame([&] { r.sprite(d); });
        ASSERT_GT(difference(want, bare), 50) << "the blob shows";
        d.sprite = animated, d.frame = 0;
        EXPECT_LE(difference(want, frame([&] { r.sprite(d); })), 1);
        d.frame = 1;
        EXPECT_EQ(difference(bare, frame([&] { r.sprite(d); })), 0) << "an empty frame";
    }
}

}  // namespace
}  // namespace zv
