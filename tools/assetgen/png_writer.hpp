#pragma once
// Sprite PNGs kept small for the download: a 256-colour palette (libimagequant) where
// it cannot be told from the original, full colour otherwise; zlib at its best level.
#include <cairo.h>

#include <filesystem>

namespace assetgen {

// Writes an ARGB32 Cairo surface; throws std::runtime_error naming the file on failure.
void write_png(const std::filesystem::path& path, cairo_surface_t* surface);

}  // namespace assetgen
