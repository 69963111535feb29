#pragma once
// A tile map on a layer: a grid of tile indices drawn from a tile-set sprite.
#include <optional>
#include <vector>

#include "platform/renderer.hpp"

namespace zv {

class AssetCatalog;

class TileMap {
public:
    TileMap(SpriteIndex tileset, int tile_w, int tile_h, int columns, int rows);

    double depth = 0;
    double x = 0, y = 0;  // world position of the top-left corner
    bool visible = true;

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int tile_w() const { return tile_w_; }
    int tile_h() const { return tile_h_; }

    // 0 is empty; tile t is cell t of the tile set (counted row by row, tile_w x tile_h
    // each), so cell 0 of the set, the empty tile, is never drawn. Outside the grid get
    // gives 0 and set does nothing.
    int get(int cx, int cy) const;
    void set(int cx, int cy, int tile);
    int cell_x(double wx) const;  // world to cell, -1 outside
    int cell_y(double wy) const;
    void clear(int tile = 0);

    // Every non-empty cell in one quads() call. With a view rectangle (in the coordinates
    // drawn to, offset included) cells wholly outside it are left out.
    void draw(Renderer& r, const AssetCatalog& assets, float offset_x, float offset_y,
              std::optional<Rect> view = std::nullopt) const;

private:
    SpriteIndex tileset_;
    int tile_w_, tile_h_, columns_, rows_;
    std::vector<int> cells_;
    mutable std::vector<Quad> quads_;  // reused between draws
};

}  // namespace zv
