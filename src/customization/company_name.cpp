#include "customization/company_name.hpp"

namespace zv {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], 0 when it is not one.
std::size_t sequence_length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0)
        n = 2, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
        n = 3, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
        n = 4, cp = b & 0x07;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool is_control(std::string_view s, std::size_t i, std::size_t n) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (n == 1) return b < 0x20 || b == 0x7F;
    // C1 controls U+0080..U+009F are encoded C2 80..C2 9F.
    return n == 2 && b == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;
}

}  // namespace

std::size_t utf8_length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequence_length(s, i);
        i += n ? n : 1;
        ++count;
    }
    return count;
}

std::string company_name_append(std::string name, std::string_view typed) {
    std::size_t length = utf8_length(name);
    for (std::size_t i = 0; i < typed.size() && length < kCompanyNameMax;) {
        const std::size_t n = sequence_length(typed, i);
        if (n == 0) {
            // Skips a single byte, so a valid character right after a stray byte is kept.
            ++i;
            continue;
        }
        if (!is_control(typed, i, n)) {
            name.append(typed.substr(i, n));
            ++length;
        }
        i += n;
    }
    return name;
}

std::string company_name_pop(std::string name) {
    if (name.empty()) return name;
    // Backs up over continuation bytes (10xxxxxx) to the lead byte: 41 C3 A9 is cut at index 1,
    // leaving 41.
    std::size_t i = name.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) --i;
    name.erase(i);
    return name;
}

std::string company_name_confirm(std::string_view typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    // Reached for an empty entry and for one of spaces alone.
    if (first == std::string_view::npos) return "ZorvaneCo";
    const std::size_t last = typed.find_last_not_of(' ');
    return std::string(typed.substr(first, last - first + 1));
}

}  // namespace zv
