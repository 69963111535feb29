/*
 * Keeps a grid of cells and turns it into tile indices on a tile map that it creates and destroys
 * itself. Changing a cell only updates the grid; the tiles change when a region is drawn again.
 */
#include "mining/autotiling.hpp"

#include <utility>

namespace zv {

Autotiling::Autotiling(World& world, double depth, double x, double y, SpriteIndex tile_set, int tile_size, int w_,
                       int h_, Grid<int> tile_grid, std::optional<Grid<int>> subset_grid, int xst_, int yst_)
    : x_(x),
      y_(y),
      w(w_),
      h(h_),
      xst(xst_),
      yst(yst_),
      world_(world),
      tilemap_(world.tilemap_create(tile_set, tile_size, tile_size, w_, h_)),
      tile_grid_(std::move(tile_grid)),
      tile_subset_grid_(std::move(subset_grid)) {
    if (TileMap* tm = world_.tilemap(tilemap_)) {
        tm->depth = depth;
        tm->x = x;
        tm->y = y;
    }
}

Autotiling::~Autotiling() {
    // Uses the stored world reference, so the world must outlive this object.
    world_.tilemap_destroy(tilemap_);
}

void Autotiling::set_pos(double x, double y) {
    x_ = x;
    y_ = y;
    if (TileMap* tm = world_.tilemap(tilemap_)) {
        tm->x = x;
        tm->y = y;
    }
}

int Autotiling::tile_at(int i, int j) const {
    // The offset maps tile (0, 0) to cell (xst, yst).
    return tile_grid_.get(i + xst, j + yst, 0);
}

int Autotiling::tile_subset_at(int i, int j) const {
    return tile_subset_grid_ ? tile_subset_grid_->get(i + xst, j + yst, 0) : 0;
}

int Autotiling::compute_tile_index(int i, int j) const {
    // Example: only the top-right cell is zero and the subset is 2, so 1 + 4 + 8 + 32 gives 45.
    return (tile_at(i, j) != 0 ? 1 : 0) + (tile_at(i + 1, j) != 0 ? 2 : 0) + (tile_at(i, j + 1) != 0 ? 4 : 0) +
           (tile_at(i + 1, j + 1) != 0 ? 8 : 0) + 16 * tile_subset_at(i, j);
}

void Autotiling::draw_tile(int i, int j) {
    if (TileMap* tm = world_.tilemap(tilemap_)) tm->set(i, j, compute_tile_index(i, j));
}

void Autotiling::draw_region(int i0, int j0, int rw, int rh) {
    for (int i = i0; i < i0 + rw; ++i)
        for (int j = j0; j < j0 + rh; ++j) draw_tile(i, j);
}

void Autotiling::set_grid_value(int i, int j, int v) {
    // The cell touches four tiles, so draw_region(i - 1, j - 1, 2, 2) refreshes them.
    tile_grid_.set(i + xst, j + yst, v);
}

void Autotiling::set_grid_subset_value(int i, int j, int v) {
    // Without a subset grid the value is dropped.
    if (tile_subset_grid_) tile_subset_grid_->set(i + xst, j + yst, v);
}

const TileMap* Autotiling::tilemap() const {
    return world_.tilemap(tilemap_);
}

TileMap* Autotiling::tilemap() {
    return world_.tilemap(tilemap_);
}

}  // namespace zv
