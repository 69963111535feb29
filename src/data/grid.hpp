#pragma once
// A 2D grid indexed (column x, row y), stored row by row. Reads and writes outside
// the grid are refused rather than trusted, because cell coordinates often come
// from map records that were read back from a save.
#include <cstddef>
#include <vector>

namespace zv {

template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, const T& fill = T{}) { resize(width, height, fill); }

    int width() const { return width_; }
    int height() const { return height_; }
    bool in_bounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Every cell becomes fill; a negative size counts as 0.
    void resize(int width, int height, const T& fill = T{}) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
    }
    void fill(const T& value) { cells_.assign(cells_.size(), value); }

    // Outside the grid: get gives the fallback, set does nothing and says so.
    const T& get(int x, int y, const T& fallback) const { return in_bounds(x, y) ? cells_[index(x, y)] : fallback; }
    T* find(int x, int y) { return in_bounds(x, y) ? &cells_[index(x, y)] : nullptr; }
    const T* find(int x, int y) const { return in_bounds(x, y) ? &cells_[index(x, y)] : nullptr; }
    bool set(int x, int y, const T& value) {
        if (!in_bounds(x, y)) return false;
        cells_[index(x, y)] = value;
        return true;
    }

    // Row by row: row y outer, column x inner.
    const std::vector<T>& cells() const { return cells_; }

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

}  // namespace zv
