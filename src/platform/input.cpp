#include "platform/input.hpp"

#include <array>
#include <string>

namespace zv {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Tab) + 1;

// Built once from the enum's order: function keys, letters, digits, keypad, then the named keys.
const std::array<std::string, kKeyCount>& names() {
    static const std::array<std::string, kKeyCount> table = [] {
        std::array<std::string, kKeyCount> t;
        std::size_t i = 0;
        for (int f = 1; f <= 12; ++f) t[i++] = "F" + std::to_string(f);
        for (char c = 'A'; c <= 'Z'; ++c) t[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c) t[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c) t[i++] = std::string("KP") + c;
        for (const char* n : {"Up", "Down", "Left", "Right", "Enter", "Backspace", "Space", "Tab"}) t[i++] = n;
        return t;
    }();
    return table;
}

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    const auto& t = names();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view key_name(Key k) {
    const auto i = static_cast<std::size_t>(k);
    return i < kKeyCount ? std::string_view(names()[i]) : std::string_view();
}

}  // namespace zv
