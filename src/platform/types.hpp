#pragma once
// Plain value types shared by the platform interfaces, the runtime and the game.
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color c_white{255, 255, 255};
inline constexpr Color c_black{0, 0, 0};
inline constexpr Color c_silver{192, 192, 192};
inline constexpr Color c_red{255, 0, 0};
inline constexpr Color c_green{0, 255, 0};
inline constexpr Color c_blue{0, 0, 255};
inline constexpr Color c_yellow{255, 255, 0};

// Index into the loaded asset tables; -1 is "none".
using SpriteIndex = int;
using SoundIndex = int;
using FontIndex = int;
using SurfaceIndex = int;
inline constexpr int kNoAsset = -1;

enum class Blend : std::uint8_t { Normal, Additive };

// One textured quad: four corners (clockwise from top-left of the source),
// source rectangle in texture pixels, one colour and opacity.
struct Quad {
    float x[4], y[4];
    float u0, v0, u1, v1;  // texture pixels of the sprite's strip: frame k starts at u = k * width
    Color color;
    float alpha;
};

// Per-frame alpha mask of one sprite frame; true where the pixel is solid.
struct FrameMask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> solid;  // w*h, row-major
    bool at(int px, int py) const {
        return px >= 0 && py >= 0 && px < w && py < h && solid[static_cast<size_t>(py * w + px)] != 0;
    }
};

struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

}  // namespace zv
