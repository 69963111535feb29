#pragma once
// Offending bytes in an error message: quoted, cut to a few dozen bytes, and escaped,
// so a 10 MB token gives a one-line message and control bytes never reach the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

inline constexpr std::size_t kExcerptBytes = 40;

// "abc" as it is when printable ASCII; other bytes as \xNN, a quote or backslash
// escaped; past max bytes "..." and the full length.
std::string excerpt(std::string_view bytes, std::size_t max = kExcerptBytes);

}  // namespace zv
