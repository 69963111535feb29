#pragma once
// Corner-based autotiling on a tile map: each tile's index comes from the four grid
// cells on its corners, so clearing one cell opens a matching hole in the four tiles
// around it. The tile set holds groups of 16 tiles in corner order (bit 0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right); a subset grid picks the group.
#include <optional>

#include "data/grid.hpp"
#include "runtime/world.hpp"

namespace zv {

class Autotiling {
public:
    // A new w x h tile map at (x, y), drawn at depth, using tile_set (tiles of tile_size).
    Autotiling(World& world, double depth, double x, double y, SpriteIndex tile_set, int tile_size, int w, int h,
               Grid<int> tile_grid, std::optional<Grid<int>> subset_grid = std::nullopt, int xst = 0, int yst = 0);
    ~Autotiling();
    Autotiling(const Autotiling&) = delete;
    Autotiling& operator=(const Autotiling&) = delete;

    void set_pos(double x, double y);
    int tile_at(int i, int j) const;
    bool is_zero_tile(int i, int j) const { return tile_at(i, j) == 0; }
    int tile_subset_at(int i, int j) const;
    int compute_tile_index(int i, int j) const;
    void draw_region(int i0, int j0, int w, int h);
    void draw() { draw_region(0, 0, w, h); }
    void set_grid_value(int i, int j, int v);
    void set_grid_subset_value(int i, int j, int v);

    const TileMap* tilemap() const;
    TileMap* tilemap();
    double x_ = 0, y_ = 0;
    int w = 0, h = 0;
    int xst = 0, yst = 0;

private:
    void draw_tile(int i, int j);
    World& world_;
    int tilemap_ = -1;
    Grid<int> tile_grid_;
    std::optional<Grid<int>> tile_subset_grid_;
};

}  // namespace zv
