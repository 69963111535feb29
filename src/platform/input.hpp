#pragma once
// One frame of input as the game sees it: the first touch point (the mouse on a
// desktop) in GUI coordinates, the back key, developer keys and typed text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class Key {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    D0,
    D1,
    D2,
    D3,
    D4,
    D5,
    D6,
    D7,
    D8,
    D9,
    KP0,
    KP1,
    KP2,
    KP3,
    KP4,
    KP5,
    KP6,
    KP7,
    KP8,
    KP9,
    Up,
    Down,
    Left,
    Right,
    Enter,
    Backspace,
    Space,
    Tab,
};

std::optional<Key> key_from_name(std::string_view name);  // "F12", "Z", "Up", "KP0", "5", ...
std::string_view key_name(Key k);

struct InputFrame {
    float x = 0, y = 0;       // first touch point, GUI pixels (last known when up)
    bool pressed = false;     // touched down this frame
    bool held = false;        // finger is down (the touch-down frame included)
    bool released = false;    // lifted this frame
    bool back = false;        // back key pressed this frame
    std::vector<Key> keys;    // pressed this frame
    std::string text;         // typed this frame
    bool focus_lost = false;  // the window lost focus or the app went to the background
    bool quit = false;        // the window was closed
};

}  // namespace zv
