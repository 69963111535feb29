// The window back end, on whatever display SDL finds (its off-screen driver when
// there is none), with SDL's disk audio driver standing in for a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "finger_cases.hpp"
#include "fixtures.hpp"
#include "platform/assets.hpp"
#include "platform/host.hpp"
#include "platform/letterbox.hpp"

namespace zv {
namespace {

TEST(Letterbox, FitsTheScreenAndMapsWindowPointsBack) {
    const struct {
        float ww, wh, sw, sh;
        float x, y, w, h;
    } cases[] = {
        {540, 960, 1080, 1920, 0, 0, 540, 960},              // same shape, half size
        {1920, 1080, 1080, 1920, 656.25f, 0, 607.5f, 1080},  // landscape window: bars left and right
        {1080, 2400, 1080, 1920, 0, 240, 1080, 1920},        // taller phone: bars above and below
    };
    for (const auto& c : cases) {
        const Letterbox b = Letterbox::fit(c.ww, c.wh, c.sw, c.sh);
        EXPECT_FLOAT_EQ(b.x, c.x);
        EXPECT_FLOAT_EQ(b.y, c.y);
        EXPECT_FLOAT_EQ(b.w, c.w);
        EXPECT_FLOAT_EQ(b.h, c.h);
        // The picture's corners map to the screen's corners.
        EXPECT_NEAR(b.to_screen_x(c.x), 0, 1e-3);
        EXPECT_NEAR(b.to_screen_y(c.y + c.h), c.sh, 1e-3);
        EXPECT_NEAR(b.to_screen_x(c.x + c.w / 2), c.sw / 2, 1e-3);
    }
    EXPECT_LT(Letterbox::fit(1920, 1080, 1080, 1920).to_screen_x(10), 0);  // on the bar
}

// A 16-bit mono WAV: a square wave of the given amplitude.
std::string wav(int rate, int samples, int amplitude) {
    std::string d;
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto u16 = [&](std::uint16_t v) { d += static_cast<char>(v & 0xff), d += static_cast<char>(v >> 8); };
    d += "RIFF";
    u32(36 + static_cast<std::uint32_t>(samples) * 2);
    d += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(static_cast<std::uint32_t>(rate)), u32(static_cast<std::uint32_t>(rate) * 2), u16(2),
        u16(16);
    d += "data";
    u32(static_cast<std::uint32_t>(samples) * 2);
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 40) % 2 ? amplitude : -amplitude));
    return d;
}

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
            if (const char* was = std::getenv(name)) saved_env_.emplace_back(name, was);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
        dir_.write("assets/sounds/tone.wav", wav(32000, 32000, 12000));
        std::string fonts = "[]";
        if (std::filesystem::exists(kFont)) {
            std::filesystem::create_directories(dir_ / "assets/fonts");
            std::filesystem::copy_file(kFont, dir_ / "assets/fonts/sans.ttf");
            fonts = R"([{"name":"fnt_small","file":"fonts/sans.ttf","size":12}])";
        }
        dir_.write(
            "assets/manifest.json",
            R"({"version":1,"sounds":[{"name":"snd_tone","file":"sounds/tone.wav","rate":32000,"samples":32000}],)"
            R"("fonts":)" +
                fonts + "}");
        assets_ = load_asset_catalog(dir_ / "assets");
        HostConfig c;
        c.window_w = 270, c.window_h = 480;
        try {
            host_ = make_sdl_host(c, assets_);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no window here: " << e.what();
        }
    }
    void TearDown() override {
        host_.reset();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        for (const auto& [name, value] : saved_env_) ::setenv(name.c_str(), value.c_str(), 1);
    }

    // Samples the device has written so far, from sample `from` on.
    std::vector<float> written(std::size_t from = 0) const {
        std::ifstream in(dir_ / "out.raw", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * sizeof(float)));
        const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> out(raw.size() / sizeof(float));
        if (!out.empty()) std::memcpy(out.data(), raw.data(), out.size() * sizeof(float));
        return out;
    }
    std::size_t written_count() const {
        std::error_code ec;
        const auto n = std::filesystem::file_size(dir_ / "out.raw", ec);
        return ec ? 0 : static_cast<std::size_t>(n / sizeof(float));
    }
    // Keeps the voices synced, as the game does every frame, until the output written
    // after sample `from` satisfies pred; gives up after a few seconds.
    bool wait_for(std::size_t from, const std::function<bool(const std::vector<float>&)>& pred) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < give_up) {
            host_->audio().sync(voices_, MixLevels{});
            if (pred(written(from))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    test::TempDir dir_;
    AssetCatalog assets_;
    std::unique_ptr<Host> host_;
    std::vector<VoiceState> voices_;
    std::vector<std::pair<std::string, std::string>> saved_env_;
};

// A window showing the logical screen at a quarter of its size holds a quarter of its
// pixels: the screen is drawn at the size it shows and read back at that size.
TEST_F(Window, ScreenIsDrawnAndReadBackAtTheSizeItShows) {
    EXPECT_FALSE(host_->headless());
    EXPECT_EQ(host_->display_w(), 270);
    Renderer& r = host_->renderer();
    r.set_screen_size(1080, 1920);
    r.begin_frame();
    r.clear(c_black, 1);
    r.rectangle(40, 40, 80, 80, c_red, 1, false);
    r.end_frame();
    const auto img = r.read_screen();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->w, 270);
    EXPECT_EQ(img->h, 480);
    EXPECT_EQ(test::at(*img, 15, 15), (test::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(test::at(*img, 25, 15), (test::Rgba{0, 0, 0, 255}));
    const InputFrame in = host_->poll();
    EXPECT_FALSE(in.quit || in.pressed);
}

// Drawn a quarter of its size, a line or an edge one logical pixel wide covers a quarter
// of a window pixel: it shows as an unbroken line one pixel wide at a quarter of its
// opacity, never gone and never at full strength, every row and column of it.
TEST_F(Window, LinesThinnerThanAPixelShowAtTheirCoverage) {
    Renderer& r = host_->renderer();
    r.set_screen_size(1080, 1920);
    r.begin_frame();
    r.clear(c_black, 1);
    r.line(40, 402, 1040, 402, 1, c_white, 1);           // window row 100
    r.rectangle(200, 800, 601, 1201, c_white, 1, true);  // window columns 50 and 150, rows 200 and 300
    r.end_frame();
    const auto img = r.read_screen();
    ASSERT_TRUE(img.has_value());
    const auto faint = [](test::Rgba p) { return p.r >= 40 && p.r <= 90; };
    for (int x = 20; x < 250; ++x) EXPECT_TRUE(faint(test::at(*img, x, 100))) << "line, column " << x;
    for (int i = 60; i < 140; ++i) {
        EXPECT_TRUE(faint(test::at(*img, i, 200))) << "top edge, column " << i;
        EXPECT_TRUE(faint(test::at(*img, 50, i + 150))) << "left edge, row " << i + 150;
    }
    EXPECT_EQ(test::at(*img, 100, 250).r, 0) << "inside the outline";
}

TEST_F(Window, AudioPlaysTheSyncedVoicesAndStopsDroppedOnes) {
    VoiceState v;
    v.voice = 1;
    v.sound = assets_.sound("snd_tone");
    v.loop = true;
    voices_ = {v};
    const auto loud = [](const std::vector<float>& w) {
        float peak = 0;
        for (float s : w) peak = std::max(peak, std::abs(s));
        return peak > 0.1f;  // 0.37 in the file, under the mixer's headroom
    };
    ASSERT_TRUE(wait_for(0, loud)) << "the tone never reached the device";

    // Dropped from the list: after a short fade the output is silence.
    voices_.clear();
    const std::size_t at = written_count();
    const auto silent_tail = [](const std::vector<float>& w) {
        if (w.size() < 8192) return false;
        return std::all_of(w.end() - 4096, w.end(), [](float s) { return s == 0; });
    };
    EXPECT_TRUE(wait_for(at, silent_tail)) << "the voice kept playing";
}

// The window is called by the game's name; asked for a size taller than its screen it
// opens 9:16 within 90 % of the usable height; hidden it draws nothing, and shown again
// it draws as before.
TEST_F(Window, IsNamedFitsItsScreenAndDrawsNothingWhileHidden) {
    host_.reset();
    HostConfig c;
    c.window_w = 2250, c.window_h = 4000;
    host_ = make_sdl_host(c, assets_);
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Zorvane");
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_LE(h, usable.h * 9 / 10);
    EXPECT_GE(h, usable.h * 9 / 10 - 1);
    EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.005) << w << "x" << h;

    Renderer& r = host_->renderer();
    r.set_screen_size(90, 160);
    const auto frame = [&] {
        host_->poll();
        r.begin_frame();
        r.clear(c_red, 1);
        r.end_frame();
        return r.read_screen();
    };
    ASSERT_TRUE(frame());
    SDL_HideWindow(window);
    EXPECT_FALSE(frame()) << "a hidden window still drew";
    SDL_ShowWindow(window);
    const auto shown = frame();
    ASSERT_TRUE(shown);
    EXPECT_EQ(test::at(*shown, 45, 80).r, 255);
}

// The same table the touch-script player is held to (tests/app): a replay must be what
// a player at the window would have done.
TEST_F(Window, FingerFramesFollowTheSharedRule) {
    host_->poll();  // the window's own start-up events
    for (const test::FingerCase& c : test::finger_cases()) {
        for (std::size_t f = 0; f < c.events.size(); ++f) {
            for (char e : c.events[f]) {
                SDL_Event ev{};
                ev.type = e == 'd' ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.state = e == 'd' ? SDL_PRESSED : SDL_RELEASED;
                ev.button.x = 10, ev.button.y = 10;
                ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
            }
            EXPECT_EQ(test::flags_of(host_->poll()), c.flags[f]) << c.name << ", frame " << f;
        }
        for (int i = 0; i < 2; ++i) host_->poll();  // every case starts with the finger up
    }
}

// The window the host opened.
SDL_Window* the_window() {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    return window;
}

// How far a 270x480 picture is from a 540x960 one averaged down 2x2, row by row over
// rows [y0, y1) of the small one: the share of the large one's ink in the wrong rows.
// ink is the large one's ink there.
double rows_off(const RgbaImage& full, const RgbaImage& half, int y0, int y1, long& ink) {
    long off = 0;
    ink = 0;
    for (int y = y0; y < y1; ++y) {
        long want = 0, got = 0;
        for (int x = 0; x < 270; ++x) {
            for (int k = 0; k < 4; ++k) want += test::at(full, x * 2 + k % 2, y * 2 + k / 2).g;
            got += test::at(half, x, y).g * 4;
        }
        off += std::abs(want - got);
        ink += want;
    }
    return ink > 0 ? static_cast<double>(off) / static_cast<double>(ink) : 1.0;
}

// Lines of small text on a 540x960 screen, each 40 pixels below the last, in a window of w x h.
RgbaImage text_frame(Host& host, const AssetCatalog& assets, int w, int h, std::initializer_list<const char*> lines) {
    SDL_SetWindowSize(the_window(), w, h);
    host.poll();
    Renderer& r = host.renderer();
    r.begin_frame();
    r.clear(c_black, 1);
    TextDraw t;
    t.font = assets.font("fnt_small");
    t.x = 20, t.y = 20;
    t.xscale = t.yscale = 0.95f;
    for (const char* line : lines) {
        t.text = line;
        r.text(t);
        t.y += 40;
    }
    r.end_frame();
    return r.read_screen().value_or(RgbaImage{});
}

// Small text drawn onto a window that shows the screen at half size keeps every thin
// stroke: row by row it holds the ink of the same text drawn at full size and averaged
// down (a stroke sampled past leaves its row nearly empty).
TEST_F(Window, TextAtHalfSizeKeepsTheInkOfEachRow) {
    if (assets_.font("fnt_small") == kNoAsset) GTEST_SKIP() << "no " << kFont;
    ASSERT_NE(the_window(), nullptr);
    host_->renderer().set_screen_size(540, 960);
    const RgbaImage full = text_frame(*host_, assets_, 540, 960, {"EFHTIL = minimal lettering"});
    const RgbaImage half = text_frame(*host_, assets_, 270, 480, {"EFHTIL = minimal lettering"});
    ASSERT_EQ(full.w, 540);
    ASSERT_EQ(half.w, 270);
    long ink = 0;
    const double off = rows_off(full, half, 5, 25, ink);
    ASSERT_GT(ink, 0);
    EXPECT_LT(off, 0.3) << "of the text's ink in the wrong rows";
}

// Glyphs first drawn after their page's textures are up (letters the font opened
// without) show at both sizes, as the same text does at the other size.
TEST_F(Window, GlyphsAddedToAPageInUseShowAtEverySize) {
    if (assets_.font("fnt_small") == kNoAsset) GTEST_SKIP() << "no " << kFont;
    ASSERT_NE(the_window(), nullptr);
    host_->renderer().set_screen_size(540, 960);
    text_frame(*host_, assets_, 540, 960, {"Plain"});
    text_frame(*host_, assets_, 270, 480, {"Plain"});
    const auto lines = {"Plain",
                        "\xd0\x96\xd0\xaf\xc3\xa9\xc3\x9f \xce\xa9\xce\xbb"};  // new letters: Cyrillic, Latin, Greek
    const RgbaImage full = text_frame(*host_, assets_, 540, 960, lines);
    const RgbaImage half = text_frame(*host_, assets_, 270, 480, lines);
    ASSERT_EQ(half.w, 270);
    long ink = 0;
    const double off = rows_off(full, half, 25, 45, ink);
    EXPECT_GT(ink, 255 * 40) << "the new letters show at full size";
    EXPECT_LT(off, 0.3) << "of the new letters' ink missing or misplaced at half size";
}

// The logical screen stays as the game set it whatever the window is dragged to; the
// picture is letterboxed at the size the window shows it (never larger than the logical
// screen), never re-made at a size the renderer cannot hold.
TEST_F(Window, ResizedToAnyShapeKeepsDrawingTheLogicalScreen) {
    SDL_Window* window = the_window();
    ASSERT_NE(window, nullptr);
    Renderer& r = host_->renderer();
    r.set_screen_size(1080, 1920);
    const struct {
        int w, h, shown_w, shown_h;
    } cases[] = {{1, 4000, 1, 2},        {4000, 1, 1, 1},          {1, 1, 1, 1},        {16384, 100, 56, 100},
                 {100, 16384, 100, 178}, {2000, 4000, 1080, 1920}, {270, 480, 270, 480}};
    for (const auto& c : cases) {
        SDL_SetWindowSize(window, c.w, c.h);
        const InputFrame in = host_->poll();
        EXPECT_FALSE(in.quit);
        r.begin_frame();
        r.clear(c_black, 1);
        r.rectangle(0, 0, 540, 1920, c_red, 1, false);  // the left half
        r.end_frame();
        const auto img = r.read_screen();
        ASSERT_TRUE(img.has_value()) << c.w << "x" << c.h;
        EXPECT_EQ(img->w, c.shown_w) << c.w << "x" << c.h;
        EXPECT_EQ(img->h, c.shown_h) << c.w << "x" << c.h;
        if (img->w < 8) continue;
        EXPECT_EQ(test::at(*img, img->w / 4, img->h / 2), (test::Rgba{255, 0, 0, 255})) << c.w << "x" << c.h;
        EXPECT_EQ(test::at(*img, img->w * 3 / 4, img->h / 2), (test::Rgba{0, 0, 0, 255})) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace zv
