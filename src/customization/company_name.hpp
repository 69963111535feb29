#pragma once
// The company name as the player types it: valid UTF-8 only, no control characters,
// no surrounding spaces, and no longer than the name field shows.
#include <string>
#include <string_view>

namespace zv {

inline constexpr std::size_t kCompanyNameMax = 16;  // characters (code points) the field shows

// Appends typed text, dropping invalid byte sequences and control characters and
// anything past the length limit.
std::string company_name_append(std::string name, std::string_view typed);
// Removes the last character (a whole code point).
std::string company_name_pop(std::string name);
// Code points in valid UTF-8 text.
std::size_t utf8_length(std::string_view s);
// The name a confirmed entry gives: the typed text trimmed, or "ZorvaneCo" when empty.
std::string company_name_confirm(std::string_view typed);

}  // namespace zv
