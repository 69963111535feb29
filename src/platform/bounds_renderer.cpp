#include "platform/bounds_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "maths/maths.hpp"
#include "platform/sprite_corners.hpp"

namespace zv {

// Points may come in any order, since the smallest and largest are searched for. The offset is
// added here only, so callers must pass points without it.
void BoundsRenderer::add(const float* xs, const float* ys, int n, float pad) {
    if (n <= 0) return;
    Rect r{xs[0], ys[0], xs[0], ys[0]};
    for (int i = 1; i < n; ++i) {
        r.left = std::min(r.left, xs[i]), r.right = std::max(r.right, xs[i]);
        r.top = std::min(r.top, ys[i]), r.bottom = std::max(r.bottom, ys[i]);
    }
    boxes.push_back(Rect{r.left - pad + dx_, r.top - pad + dy_, r.right + pad + dx_, r.bottom + pad + dy_});
}

void BoundsRenderer::sprite(const SpriteDraw& d) {
    const SpriteInfo* info = assets_->sprite_info(d.sprite);
    // An unknown or removed sprite adds no box.
    if (!info) return;
    const ScreenQuad q = sprite_corners(*info, d);
    add(q.x, q.y, 4);
}

void BoundsRenderer::sprite_part(SpriteIndex, int, float, float, float w, float h, float x, float y, float xscale,
                                 float yscale, Color, float) {
    // A negative scale puts the second corner left of or above the first: x 100, w 20 and xscale
    // -2 give 100 and 60, which add sorts into 60 to 100.
    const float xs[2] = {x, x + w * xscale}, ys[2] = {y, y + h * yscale};
    add(xs, ys, 2);
}

void BoundsRenderer::sprite_pos(SpriteIndex, int, const float xs[4], const float ys[4], float) {
    add(xs, ys, 4);
}

void BoundsRenderer::quads(SpriteIndex, const Quad* q, std::size_t n, Blend) {
    // One box per quad, so scattered quads don't merge into a large one.
    for (std::size_t i = 0; i < n; ++i) add(q[i].x, q[i].y, 4);
}

void BoundsRenderer::line(float x1, float y1, float x2, float y2, float width, Color, float) {
    // In short pieces: the box of a long slanted line would hold mostly pixels it misses.
    constexpr float kPiece = 16;
    const float len = maths::hypot(x2 - x1, y2 - y1);
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / kPiece)));
    const float pad = std::max(width, 1.0f) / 2;
    for (int i = 0; i < pieces; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(pieces);
        const float b = static_cast<float>(i + 1) / static_cast<float>(pieces);
        const float xs[2] = {x1 + (x2 - x1) * a, x1 + (x2 - x1) * b}, ys[2] = {y1 + (y2 - y1) * a, y1 + (y2 - y1) * b};
        add(xs, ys, 2, pad);
    }
}

void BoundsRenderer::rectangle(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) {
    if (!outline) {
        const float xs[2] = {x1, x2}, ys[2] = {y1, y2};
        add(xs, ys, 2);
        return;
    }
    // Its four edges, not the inside it leaves alone.
    line(x1, y1, x2, y1, 2, c, alpha);
    line(x2, y1, x2, y2, 2, c, alpha);
    line(x2, y2, x1, y2, 2, c, alpha);
    line(x1, y2, x1, y1, 2, c, alpha);
}

void BoundsRenderer::circle(float x, float y, float r, int, Color, float, bool) {
    const float xs[2] = {x - r, x + r}, ys[2] = {y - r, y + r};
    add(xs, ys, 2, 1);  // an outline's one-pixel edge reaches past the radius
}

void BoundsRenderer::triangle(float x1, float y1, float x2, float y2, float x3, float y3, Color, Color, Color, float,
                              bool outline) {
    const float xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
    // Only the outline gets the extra pixel around its corners; a filled triangle stays within
    // them.
    add(xs, ys, 3, outline ? 1.0f : 0.0f);
}

// No surface is made, so what the caller would do with it can't be followed; the whole screen is
// marked instead.
SurfaceIndex BoundsRenderer::surface_create(int, int) {
    everywhere = true;
    return kNoAsset;
}

// kNoAsset is accepted without marking anything, and later draws go on being boxed. Any other
// target is refused and marks the whole screen.
bool BoundsRenderer::surface_set_target(SurfaceIndex s) {
    if (s == kNoAsset) return true;
    everywhere = true;
    return false;
}

// Unlike surface_draw, this call states the size of the part it draws, so a box is enough.
void BoundsRenderer::surface_draw_composed(SurfaceIndex, float, float, float w, float h, float x, float y) {
    const float xs[2] = {x, x + w}, ys[2] = {y, y + h};
    add(xs, ys, 2);
}

SpriteIndex BoundsRenderer::sprite_from_surface(SurfaceIndex, int, int, int, int, bool, bool, int, int) {
    everywhere = true;
    return kNoAsset;
}

}  // namespace zv
