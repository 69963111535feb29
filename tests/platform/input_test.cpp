/*
 * Checks that key_name and key_from_name undo each other for the values from 0 to Key::Tab, and
 * that lookup gives std::nullopt for near misses.
 */
#include "platform/input.hpp"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    // Key::Tab is the upper bound, so an enumerator placed after it would go untested until the
    // bound is moved.
    for (int i = 0; i <= static_cast<int>(Key::Tab); ++i) {
        const auto k = static_cast<Key>(i);
        const auto name = key_name(k);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(key_from_name(name), k) << name;
    }
}

TEST(KeyNames, NamesAsTouchScriptsWriteThem) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {{"F1", Key::F1},
                 {"F12", Key::F12},
                 {"Z", Key::Z},
                 {"0", Key::D0},
                 {"9", Key::D9},
                 {"KP0", Key::KP0},
                 {"KP9", Key::KP9},
                 {"Up", Key::Up},
                 {"Right", Key::Right},
                 {"Enter", Key::Enter},
                 {"Backspace", Key::Backspace},
                 {"Space", Key::Space},
                 {"Tab", Key::Tab}};
    for (const auto& c : cases) EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
}

TEST(KeyNames, UnknownNamesAreRejected) {
    // Lookup needs the whole name in exact case: "z" fails where "Z" works, and a trailing space
    // is enough to miss.
    for (const char* bad : {"", "F0", "F13", "KP10", "z", "up", "D5", "Escape", "Enter "})
        EXPECT_EQ(key_from_name(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
}  // namespace zv
