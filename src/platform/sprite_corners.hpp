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

// The part [left, right) x [top, bottom) of the frame (in frame pixels) around the frame's
// origin, scaled (a negative scale mirrors), turned counter-clockwise by d.angle degrees and
// moved to (d.x, d.y).
inline ScreenQuad sprite_corners(const SpriteInfo& info, const SpriteDraw& d, const Rect& part) {
    const float l = part.left - info.xorig, r = part.right - info.xorig;
    const float t = part.top - info.yorig, b = part.bottom - info.yorig;
    const float lx[4] = {l, r, r, l};
    const float ly[4] = {t, t, b, b};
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

// The whole frame.
inline ScreenQuad sprite_corners(const SpriteInfo& info, const SpriteDraw& d) {
    return sprite_corners(info, d, Rect{0, 0, static_cast<float>(info.width), static_cast<float>(info.height)});
}

}  // namespace zv
