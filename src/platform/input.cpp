/*
 * Translates between Key values and the names they are written with. Both directions read one
 * table whose positions are the enum's values, so a key added to the enum needs its name at the
 * same place.
 */
#include "platform/input.hpp"

#include <array>

namespace zv {
namespace {

// In the enum's order: function keys, letters, digits, keypad, then the named keys.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Tab) + 1> kNames = {
    "F1",  "F2",  "F3", "F4",   "F5",   "F6",    "F7",    "F8",        "F9",    "F10", "F11", "F12", "A",   "B",
    "C",   "D",   "E",  "F",    "G",    "H",     "I",     "J",         "K",     "L",   "M",   "N",   "O",   "P",
    "Q",   "R",   "S",  "T",    "U",    "V",     "W",     "X",         "Y",     "Z",   "0",   "1",   "2",   "3",
    "4",   "5",   "6",  "7",    "8",    "9",     "KP0",   "KP1",       "KP2",   "KP3", "KP4", "KP5", "KP6", "KP7",
    "KP8", "KP9", "Up", "Down", "Left", "Right", "Enter", "Backspace", "Space", "Tab",
};

}  // namespace

// Compares exactly, case included: "5" gives Key::D5, while "D5" and "f1" give nullopt.
std::optional<Key> key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// A value beyond the table gives an empty view.
std::string_view key_name(Key k) {
    const auto i = static_cast<std::size_t>(k);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace zv
