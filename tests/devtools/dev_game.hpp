#pragma once
// A game run with --dev, at the main menu, with helpers to press the developer keys.
#include "core/gamestate.hpp"
#include "devtools/sys_debug.hpp"
#include "harness/test_game.hpp"

namespace zv::test {

inline TestGameOptions dev_options(bool dev = true) {
    TestGameOptions o;
    o.dev = dev;
    return o;
}

struct DevGame : TestGame {
    explicit DevGame(bool dev = true) : TestGame(dev_options(dev)) { step(3); }  // boot .. main menu
    void press(Key k) {
        key(k);
        step();
    }
    // Debug on (F12), then T: play started with the test loadout, Idle entered.
    void debug_and_play() {
        press(Key::F12);
        press(Key::T);
        step();
    }
};

}  // namespace zv::test
