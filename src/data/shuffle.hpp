#pragma once
// The game's list shuffle: each position from the first to the second-last swaps
// with a position drawn from itself to the last. Uniform, and the same draw order
// on every platform.
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/random.hpp"

namespace zv {

template <class T>
void scr_shuffle(std::vector<T>& list, Random& rng) {
    const auto n = static_cast<std::int64_t>(list.size());
    for (std::int64_t i = 0; i + 1 < n; ++i) {
        const auto j = rng.irange(i, n - 1);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

}  // namespace zv
