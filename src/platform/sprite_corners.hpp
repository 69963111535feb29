#pragma once
// Where a sprite frame's corners land on the screen.
#include <cmath>
#include <numbers>

#include "maths/maths.hpp"
#include "platform/assets.hpp"
#include "platform/renderer.hpp"

namespace zv {

struct ScreenQuad {
    float x[4], y[4];  // top-left, top-right, bottom-right, bottom-left of the frame
};

// The frame around its origin, scaled (a negative scale mirrors), turned counter-clockwise
// by d.angle degrees and moved to (d.x, d.y).
inline ScreenQuad sprite_corners(const SpriteInfo& info, const SpriteDraw& d) {
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    const float lx[4] = {-info.xorig, w - info.xorig, w - info.xorig, -info.xorig};
    const float ly[4] = {-info.yorig, -info.yorig, h - info.yorig, h - info.yorig};
    float cs = 1, sn = 0;
    if (d.angle != 0) {
        constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
        cs = maths::cos(d.angle * kDegToRad);
        sn = maths::sin(d.angle * kDegToRad);
    }
    ScreenQuad q{};
    for (int i = 0; i < 4; ++i) {
        const float px = lx[i] * d.xscale, py = ly[i] * d.yscale;
        // Counter-clockwise on screen, where y grows downward.
        q.x[i] = d.x + px * cs + py * sn;
        q.y[i] = d.y - px * sn + py * cs;
    }
    return q;
}

}  // namespace zv
