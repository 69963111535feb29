#pragma once
// Offending bytes in an error message: quoted, cut to a few dozen bytes, and escaped,
// so a 10 MB token gives a one-line message and control bytes never reach the terminal.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zv {

inline constexpr std::size_t kExcerptBytes = 40;

// "abc" as it is when printable ASCII; other bytes as \xNN, a quote or backslash
// escaped; past max bytes "..." and the full length.
std::string excerpt(std::string_view bytes, std::size_t max = kExcerptBytes);

// A path from outside (the command line, the environment, a folder under one) as every
// message shows it: an excerpt long enough for any ordinary path.
inline constexpr std::size_t kPathExcerptBytes = 200;
inline std::string shown(const std::filesystem::path& path) {
    return excerpt(path.native(), kPathExcerptBytes);
}

}  // namespace zv
