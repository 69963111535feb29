#pragma once
// Sprites stored at a fraction of their size (soft pictures: backdrops, fire) are
// stretched back to it when loaded, so every drawing path sees the frames it expects.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv {

// A strip of `frames` frames side by side, straight RGBA bytes, `pitch` bytes a row,
// stretched `k` times each way: bilinear, in premultiplied colour (a clear neighbour
// lends no black to a glow's edge) and within each frame (no frame bleeds into the
// next). Returns the w*k*4 x h*k rows packed.
std::vector<std::uint8_t> stretch_frames(const std::uint8_t* rgba, int w, int h, std::size_t pitch, int frames, int k);

// Adds a layer of light (straight RGBA, the same size as `rgba`, `pitch` bytes a row) onto
// packed RGBA pixels, as light adds: premultiplied sums, each channel held at full.
void add_light(std::vector<std::uint8_t>& rgba, const std::uint8_t* light, std::size_t pitch, int w, int h);

}  // namespace zv
