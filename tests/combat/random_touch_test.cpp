// A finger gone wild through test fights: taps, holds, drags and lifts at random,
// on and past the screen, with back keys and every key of the keyboard (the developer
// keys among them), from a fixed seed. Run under the sanitizer build this is the
// bad-input soak; in every build it checks what every soak checks (soak_watch.hpp).
// ZV_SOAK_FRAMES makes it longer by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "combat/families.hpp"
#include "core/gamestate.hpp"
#include "harness/random_finger.hpp"
#include "harness/test_game.hpp"
#include "soak/soak_watch.hpp"

namespace zv::test {
namespace {

TEST(RandomTouches, AWildFingerThroughTestFightsBreaksNothing) {
    TestGame t(TestGameOptions{.seed = 11, .display_w = 1080, .display_h = 1920, .dev = true});
    const double W = 1080, H = 1920;
    t.step(5);
    t.key(Key::F12);
    t.step(5);
    t.touch_down(540, 1200);  // in the main menu: play starts equipped
    t.step();
    t.touch_up();
    t.step(9);
    ASSERT_EQ(t.g().Gamestate, Idle);

    Lcg r(20261224);
    // Long enough for the keys to meet the pause menu a few times.
    const int frames = soak_frames(10000);
    SoakWatch watch(20261224, stuck_limit(30000));
    watch.start(t);
    constexpr int kKeys = static_cast<int>(Key::Tab) + 1;
    bool down = false;
    int fights = 0, won = 0, deaths = 0, restarts = 0;
    GameState prev = t.g().Gamestate;
    NewGameWatch new_game(t);
    for (int f = 0; f < frames;) {
        // A retry builds a new game: its globals are looked up afresh every frame.
        const Globals& G = t.g();
        // A retried game starts with the developer tools off; a touch in its main menu
        // then starts play again.
        if (!G.Debug) t.key(Key::F12);
        // A new test fight whenever the last one is over, so the finger meets every phase.
        if (G.Gamestate == Idle || G.Gamestate == Reward) {
            t.key(static_cast<Key>(static_cast<int>(Key::D0) + r.below(5)));
            ++fights;
        }
        const double x = r.below(static_cast<int>(W) + 200) - 100, y = r.below(static_cast<int>(H) + 200) - 100;
        const int pick = r.below(100);
        if (!down) {
            t.touch_down(x, y);
            down = true;
        } else if (pick < 55) {
            t.touch_move(x, y);
        } else if (pick < 97) {
            t.touch_up();
            down = false;
        } else {
            t.back();
        }
        // Now and then the developer keys clear the field or empty the hull, so waves,
        // wins, deaths and retries all come round in a bounded run.
        if (r.below(10) == 0) t.key(Key::D);
        if (r.below(800) == 0) t.key(Key::K);
        if (r.below(80) == 0) t.key(static_cast<Key>(r.below(kKeys)));
        // Sometimes a tap and its lift in one frame, sometimes a long hold.
        const int gap = 1 + r.below(down ? 12 : 25);
        for (int i = 0; i < gap && f < frames; ++i, ++f) {
            t.step();
            if (new_game.after_frame(t)) ++restarts;
            const Globals& now = t.g();
            if (now.Gamestate != prev) {
                won += now.Gamestate == Reward;
                deaths += now.Gamestate == Death;
                prev = now.Gamestate;
            }
            ASSERT_LE(now.HULL, now.HULLMAX) << "frame " << f;
            ASSERT_GE(static_cast<int>(now.Gamestate), 0) << "frame " << f;
            ASSERT_LT(static_cast<int>(now.Gamestate), kStateCount) << "frame " << f;
            ASSERT_TRUE(watch.after_frame(t, f));
        }
    }
    // The fights did go on, and the world did not pile up.
    EXPECT_GE(won, 1) << "at least one fight went all the way to Reward";
    EXPECT_LT(t.world().instance_count(), 5000u);
    std::cout << "random touches: " << frames << " frames, " << fights << " fights started, " << won << " won, "
              << deaths << " deaths, " << restarts << " restarts\n";
}

}  // namespace
}  // namespace zv::test
