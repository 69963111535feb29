#pragma once
// Sprites stored at a fraction of their size (soft pictures: backdrops, fire) are
// stretched back to it when loaded, so every drawing path sees the frames it expects.
#include <cstddef>
#include <cstdint>

namespace zv {

// A strip of `frames` frames side by side, straight RGBA bytes, `pitch` bytes a row,
// stretched `k` times each way: bilinear, in premultiplied colour (a clear neighbour
// lends no black to a glow's edge) and within each frame (no frame bleeds into the
// next). Writes the w*k x h*k pixels into `out`, `out_pitch` bytes a row; besides them it
// holds two source rows, so a big sheet is not held again while it is made.
void stretch_frames(const std::uint8_t* rgba, int w, int h, std::size_t pitch, int frames, int k, std::uint8_t* out,
                    std::size_t out_pitch);

// Adds a layer of light (straight RGBA, w x h, `pitch` bytes a row) onto the RGBA pixels
// `rgba` (`rgba_pitch` bytes a row), as light adds: premultiplied sums, each channel held at full.
void add_light(std::uint8_t* rgba, std::size_t rgba_pitch, const std::uint8_t* light, std::size_t pitch, int w, int h);

}  // namespace zv
