// The window back end, on whatever display SDL finds (its off-screen driver when
// there is none), with SDL's disk audio driver standing in for a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
            if (const char* was = std::getenv(name)) saved_env_.emplace_back(name, was);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
        dir_.write("assets/sounds/tone.wav", wav(32000, 32000, 12000));
        dir_.write(
            "assets/manifest.json",
            R"({"version":1,"sounds":[{"name":"snd_tone","file":"sounds/tone.wav","rate":32000,"samples":32000}]})");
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

TEST_F(Window, ScreenIsLetterboxedAndReadBackAtLogicalSize) {
    EXPECT_FALSE(host_->headless());
    EXPECT_EQ(host_->display_w(), 270);
    Renderer& r = host_->renderer();
    r.set_screen_size(1080, 1920);
    r.begin_frame();
    r.clear(c_black, 1);
    r.rectangle(10, 10, 20, 20, c_red, 1, false);
    r.end_frame();
    const auto img = r.read_screen();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->w, 1080);
    EXPECT_EQ(img->h, 1920);
    EXPECT_EQ(test::at(*img, 15, 15), (test::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(test::at(*img, 25, 15), (test::Rgba{0, 0, 0, 255}));
    const InputFrame in = host_->poll();
    EXPECT_FALSE(in.quit || in.pressed);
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

// The logical screen stays as the game set it whatever the window is dragged to; the
// picture is letterboxed, never re-made at a size the renderer cannot hold.
TEST_F(Window, ResizedToAnyShapeKeepsDrawingTheLogicalScreen) {
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    Renderer& r = host_->renderer();
    r.set_screen_size(1080, 1920);
    for (const auto& [w, h] : {std::pair{1, 4000}, {4000, 1}, {1, 1}, {16384, 100}, {100, 16384}, {270, 480}}) {
        SDL_SetWindowSize(window, w, h);
        const InputFrame in = host_->poll();
        EXPECT_FALSE(in.quit);
        r.begin_frame();
        r.clear(c_black, 1);
        r.rectangle(10, 10, 20, 20, c_red, 1, false);
        r.end_frame();
        const auto img = r.read_screen();
        ASSERT_TRUE(img.has_value()) << w << "x" << h;
        EXPECT_EQ(img->w, 1080);
        EXPECT_EQ(img->h, 1920);
        EXPECT_EQ(test::at(*img, 15, 15), (test::Rgba{255, 0, 0, 255})) << w << "x" << h;
    }
}

}  // namespace
}  // namespace zv
