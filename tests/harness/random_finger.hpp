#pragma once
// Random input for soaks: the test's own numbers (apart from the game's engine), the
// run length taken from ZV_SOAK_FRAMES, and a finger that taps, holds (now and then
// for seconds), drags and types at random, aimed half the time at what the last frame drew.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "harness/test_game.hpp"

namespace zv::test {

class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : s_(seed) {}
    int below(int n) {
        s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((s_ >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t s_;
};

// Frames a soak runs: ZV_SOAK_FRAMES when set to a positive number, else the default.
inline int soak_frames(int fallback = 4000) {
    if (const char* env = std::getenv("ZV_SOAK_FRAMES"))
        if (const long n = std::strtol(env, nullptr, 10); n > 0) return static_cast<int>(n);
    return fallback;
}

// Tells, after each frame, whether it belongs to a new game: a retry's game may take
// the old one's address, and its frame count starts again.
class NewGameWatch {
public:
    explicit NewGameWatch(TestGame& t) : game_(&t.game()), frame_(t.world().frame()) {}
    bool after_frame(TestGame& t) {
        const bool fresh = &t.game() != game_ || t.world().frame() < frame_;
        game_ = &t.game();
        frame_ = t.world().frame();
        return fresh;
    }

private:
    const Game* game_;
    std::uint64_t frame_;
};

class RandomFinger {
public:
    explicit RandomFinger(std::uint64_t seed) : r_(seed) {}

    // Queues one gesture's input on t and returns how many frames to step before the next.
    int next(TestGame& t) {
        const double W = t.g().ScreenW, H = t.g().ScreenH;
        double x = r_.below(static_cast<int>(W) + 200) - 100, y = r_.below(static_cast<int>(H) + 200) - 100;
        if (r_.below(100) < 55) aim(t, x, y);
        const int pick = r_.below(100);
        if (!down_) {
            t.touch_down(x, y);
            down_ = true;
            if (pick < 15) {  // a tap lifted in its own frame
                t.touch_up();
                down_ = false;
            } else if (pick < 25) {  // a long still hold, as buying an upgrade takes
                return 60 + r_.below(180);
            }
        } else if (pick < 50) {
            t.touch_move(x, y);
        } else if (pick < 96) {
            t.touch_up();
            down_ = false;
        }
        if (r_.below(5) == 0) press_something(t);
        if (r_.below(2000) == 0) t.focus_lost();
        return 1 + r_.below(down_ ? 14 : 30);
    }

private:
    // Somewhere near a sprite or a text the last frame drew on the screen.
    void aim(TestGame& t, double& x, double& y) {
        const auto& calls = t.renderer().calls;
        if (calls.empty()) return;
        for (int tries = 0; tries < 4; ++tries) {
            const DrawCall& c = calls[static_cast<std::size_t>(r_.below(static_cast<int>(calls.size())))];
            if (c.kind != DrawCall::Kind::Text && c.kind != DrawCall::Kind::Sprite) continue;
            if (c.x < 0 || c.y < 0 || c.x > t.g().ScreenW || c.y > t.g().ScreenH) continue;
            x = c.x + r_.below(121) - 60;
            y = c.y + r_.below(121) - 60;
            return;
        }
    }
    void press_something(TestGame& t) {
        const int k = r_.below(100);
        if (k < 6) {
            t.back();
        } else if (k < 30) {
            t.key(static_cast<Key>(static_cast<int>(Key::D0) + r_.below(10)));
        } else if (k < 40) {
            t.key(static_cast<Key>(static_cast<int>(Key::KP0) + r_.below(10)));
        } else if (k < 65) {
            t.key(static_cast<Key>(static_cast<int>(Key::A) + r_.below(26)));
        } else if (k < 80) {
            static constexpr Key kOthers[] = {Key::Up,    Key::Down,      Key::Left,  Key::Right,
                                              Key::Enter, Key::Backspace, Key::Space, Key::Tab};
            t.key(kOthers[r_.below(8)]);
        } else {
            // Typed text: letters, digits, blanks, punctuation and a few bytes of UTF-8.
            static const std::string kChars = "ABCXYZabcxyz0189 .,-_!?'\"/\\";
            static const char* kWide[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x9A\x80"};
            std::string s;
            const int n = 1 + r_.below(14);
            for (int i = 0; i < n; ++i) {
                if (r_.below(10) == 0)
                    s += kWide[r_.below(3)];
                else
                    s += kChars[static_cast<std::size_t>(r_.below(static_cast<int>(kChars.size())))];
            }
            t.text(s);
        }
    }

    Lcg r_;
    bool down_ = false;
};

}  // namespace zv::test
