#pragma once
// The game's one version: CMake's project version, given to the build as ZV_VERSION.
#include <string_view>

namespace zv {

inline constexpr std::string_view kGameVersion = ZV_VERSION;

}  // namespace zv
