#pragma once
// Writing an image (a screenshot) as PNG.
#include <filesystem>
#include <string>

#include "platform/renderer.hpp"

namespace zv {

// False with *error (when given) naming the file and the problem.
bool write_png(const RgbaImage& image, const std::filesystem::path& path, std::string* error);

}  // namespace zv
