#include "runtime/tilemap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/assets.hpp"

namespace zv {

TileMap::TileMap(SpriteIndex tileset, int tile_w, int tile_h, int columns, int rows)
    : tileset_(tileset),
      tile_w_(std::max(tile_w, 1)),
      tile_h_(std::max(tile_h, 1)),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

int TileMap::get(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= columns_ || cy >= rows_) return 0;
    return cells_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(cx)];
}

void TileMap::set(int cx, int cy, int tile) {
    if (cx < 0 || cy < 0 || cx >= columns_ || cy >= rows_) return;
    cells_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(cx)] = tile;
}

int TileMap::cell_x(double wx) const {
    // Floor, not a plain cast, keeps points just left of the map outside: -1 / 32 floors to -1,
    // while a cast would give column 0.
    const double c = std::floor((wx - x) / tile_w_);
    return c >= 0 && c < columns_ ? static_cast<int>(c) : -1;
}

int TileMap::cell_y(double wy) const {
    const double c = std::floor((wy - y) / tile_h_);
    return c >= 0 && c < rows_ ? static_cast<int>(c) : -1;
}

void TileMap::clear(int tile) {
    std::fill(cells_.begin(), cells_.end(), tile);
}

void TileMap::draw(Renderer& r, const AssetCatalog& assets, float offset_x, float offset_y,
                   std::optional<Rect> view) const {
    if (!visible) return;
    const SpriteInfo* info = assets.sprite_info(tileset_);
    if (!info) return;
    const int per_row = info->width / tile_w_;
    const int set_rows = info->height / tile_h_;
    // Whole tiles only; an image smaller than one tile gives 0 here, and returning then also
    // protects the divisions by per_row below.
    const int set_size = per_row * set_rows;
    if (set_size <= 0) return;

    const auto tw = static_cast<float>(tile_w_), th = static_cast<float>(tile_h_);
    const float left = static_cast<float>(x) + offset_x, top = static_cast<float>(y) + offset_y;

    // Only the cells a view rectangle can touch are looked at.
    int c0 = 0, c1 = columns_, r0 = 0, r1 = rows_;
    if (view) {
        // With left 0, tw 32 and a view from 40 to 100, c0 is floor(1.25) = 1 and c1 is
        // ceil(3.125) = 4, so columns 1 to 3 are drawn.
        c0 = std::max(c0, static_cast<int>(std::floor((view->left - left) / tw)));
        c1 = std::min(c1, static_cast<int>(std::ceil((view->right - left) / tw)));
        r0 = std::max(r0, static_cast<int>(std::floor((view->top - top) / th)));
        r1 = std::min(r1, static_cast<int>(std::ceil((view->bottom - top) / th)));
    }

    quads_.clear();
    for (int cy = r0; cy < r1; ++cy) {
        for (int cx = c0; cx < c1; ++cx) {
            const int t = get(cx, cy);
            if (t <= 0 || t >= set_size) continue;  // empty, or not in the tile set
            Quad q{};
            const float qx = left + static_cast<float>(cx) * tw, qy = top + static_cast<float>(cy) * th;
            q.x[0] = qx, q.y[0] = qy;
            q.x[1] = qx + tw, q.y[1] = qy;
            q.x[2] = qx + tw, q.y[2] = qy + th;
            q.x[3] = qx, q.y[3] = qy + th;
            // Texture coordinates are in pixels: tile 10 with 8 per row and 16 x 16 tiles starts
            // at u 32, v 16.
            q.u0 = static_cast<float>(t % per_row) * tw;
            q.v0 = static_cast<float>(t / per_row) * th;
            q.u1 = q.u0 + tw, q.v1 = q.v0 + th;
            q.color = c_white;
            q.alpha = 1;
            quads_.push_back(q);
        }
    }
    if (!quads_.empty()) r.quads(tileset_, quads_.data(), quads_.size(), Blend::Normal);
}

}  // namespace zv
