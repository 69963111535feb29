#pragma once
// Screen pixels two at a time, each channel in a 16-bit lane (in memory order: blue, green,
// red, alpha), so the blends that SDL does a channel at a time cost a few vector steps.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace zv::sdl::px {

using Pair8 = Uint8 __attribute__((vector_size(8)));
using Lanes = Uint16 __attribute__((vector_size(16)));

inline Lanes load(const Uint32* p) {
    Pair8 v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, Lanes);
}

inline void store(Uint32* p, Lanes v) {
    const Pair8 b = __builtin_convertvector(v, Pair8);
    std::memcpy(p, &b, sizeof b);
}

// v / 255 rounded down, exact for v up to 255 * 255.
inline Lanes div255(Lanes v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// v / 255 rounded to the nearest, exact for v up to 255 * 255.
inline Lanes div255_round(Lanes v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// Each pixel's alpha in all four of its lanes.
inline Lanes alphas(Lanes v) {
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}

// SDL's blend of an unmodulated pixel p over d: each channel p * alpha / 256 plus d times
// the rest / 256, each product cut to a whole step; the alpha channel likewise, with p's
// taken whole. Opaque pixels replace d, transparent ones leave it.
inline Uint32 over_plain(Uint32 p, Uint32 d) {
    const Uint32 alpha = p >> 24, ia = 255 - alpha;
    if (alpha == 255) return p;
    if (alpha == 0) return d;
    const auto mix = [&](int sh, Uint32 k) {
        return ((((p >> sh) & 255) * k >> 8) + (((d >> sh) & 255) * ia >> 8)) << sh;
    };
    return mix(24, 255) | mix(16, alpha) | mix(8, alpha) | mix(0, alpha);
}

// Four pixels a step in 256-bit lanes, on processors that have them (looked up once): the
// same sums as the pairs above, a quarter of the steps.
#if defined(__x86_64__) && defined(__GNUC__)
inline bool wide() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// dst * k / 255 rounded, plus src, over row[x0 .. x1) four pixels at a time; where it stopped.
__attribute__((target("avx2"))) inline int fill_over_wide(Uint32* row, int x0, int x1, Uint32 src, Uint16 k) {
    using Quad8 = Uint8 __attribute__((vector_size(16)));
    using Wide = Uint16 __attribute__((vector_size(32)));
    const Uint32 s4[4] = {src, src, src, src};
    Quad8 sb;
    std::memcpy(&sb, s4, sizeof sb);
    const Wide s = __builtin_convertvector(sb, Wide);
    int x = x0;
    for (; x + 8 <= x1; x += 8) {  // two independent quads keep the vector unit busy
        Quad8 b0, b1;
        std::memcpy(&b0, row + x, sizeof b0);
        std::memcpy(&b1, row + x + 4, sizeof b1);
        Wide v0 = __builtin_convertvector(b0, Wide) * k + 128, v1 = __builtin_convertvector(b1, Wide) * k + 128;
        v0 = ((v0 + (v0 >> 8)) >> 8) + s;
        v1 = ((v1 + (v1 >> 8)) >> 8) + s;
        b0 = __builtin_convertvector(v0, Quad8);
        b1 = __builtin_convertvector(v1, Quad8);
        std::memcpy(row + x, &b0, sizeof b0);
        std::memcpy(row + x + 4, &b1, sizeof b1);
    }
    return x;
}
// over_plain on dst[0 .. n) four pixels at a time; how many it did (a multiple of four).
__attribute__((target("avx2"))) inline int over_plain_wide(Uint32* dst, const Uint32* src, int n) {
    using Quad8 = Uint8 __attribute__((vector_size(16)));
    using Wide = Uint16 __attribute__((vector_size(32)));
    using Mask = short __attribute__((vector_size(32)));
    const Wide alpha_lanes = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff, 0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        Quad8 pb, db;
        std::memcpy(&pb, src + k, sizeof pb);
        std::memcpy(&db, dst + k, sizeof db);
        const Wide p = __builtin_convertvector(pb, Wide), d = __builtin_convertvector(db, Wide);
        const Wide a = __builtin_shufflevector(p, p, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        // p's own alpha is taken whole: times 255 in its lane.
        const Wide pa = (a & ~alpha_lanes) | (255 & alpha_lanes);
        Wide v = ((p * pa) >> 8) + ((d * (255 - a)) >> 8);
        const Wide full = reinterpret_cast<Wide>(static_cast<Mask>(a == 255));
        const Wide none = reinterpret_cast<Wide>(static_cast<Mask>(a == 0));
        v = (v & ~full) | (p & full);
        v = (v & ~none) | (d & none);
        const Quad8 out = __builtin_convertvector(v, Quad8);
        std::memcpy(dst + k, &out, sizeof out);
    }
    return k;
}
#else
inline bool wide() {
    return false;
}
inline int fill_over_wide(Uint32*, int x0, int, Uint32, Uint16) {
    return x0;
}
inline int over_plain_wide(Uint32*, const Uint32*, int) {
    return 0;
}
#endif

// over_plain on dst[0 .. n), four pixels a step where the processor can.
inline void over_plain_n(Uint32* dst, const Uint32* src, int n) {
    const int k = wide() ? over_plain_wide(dst, src, n) : 0;
    for (int i = k; i < n; ++i) dst[i] = over_plain(src[i], dst[i]);
}

// Rows this far ahead are asked for while a row is drawn: the screen under a backdrop that
// SDL copied with streaming stores is out of the cache, and a draw a few hundred pixels wide
// waits on every row otherwise.
constexpr int kRowsAhead = 6;

// Asks for the pixels x0 .. x1 of a screen row.
inline void prefetch_row(const void* row, int x0, int x1) {
    const auto* p = static_cast<const Uint8*>(row);
    for (int x = x0 & ~15; x < x1; x += 16) __builtin_prefetch(p + static_cast<std::ptrdiff_t>(x) * 4, 1);
}

// A run of pixels in a row of an image: copied as it is when opaque, else blended.
struct Span {
    int x = 0, n = 0;
    bool opaque = false;
};

// An image's rows as runs, the transparent pixels between them left out, as SDL's
// run-length coding keeps them.
struct Runs {
    std::vector<Span> spans;     // row after row
    std::vector<int> row_first;  // the first span of each row, and one past the last
    bool empty() const { return row_first.empty(); }
};

// The runs of a row-major image of w x h pixels.
inline Runs make_runs(const Uint32* px, int w, int h) {
    Runs r;
    r.row_first.reserve(static_cast<std::size_t>(h) + 1);
    for (int y = 0; y < h; ++y) {
        r.row_first.push_back(static_cast<int>(r.spans.size()));
        const Uint32* row = px + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const Uint32 a = row[x] >> 24;
            if (a == 0) continue;
            const bool opaque = a == 255;
            if (static_cast<int>(r.spans.size()) > r.row_first.back()) {
                Span& last = r.spans.back();
                if (last.x + last.n == x && last.opaque == opaque) {
                    ++last.n;
                    continue;
                }
            }
            r.spans.push_back(Span{x, 1, opaque});
        }
    }
    r.row_first.push_back(static_cast<int>(r.spans.size()));
    return r;
}

// Draws an image's runs onto the screen surface s with its frame's top-left corner at
// (x, y): the image's columns u0 .. u0 + w of rows 0 .. h, src rows stride pixels apart.
// Opaque runs are copied; mix(dst, src, n) blends a translucent one.
template <class Mix>
void blit_runs(SDL_Surface* s, const Uint32* src, int stride, int u0, int w, int h, const Runs& runs, int x, int y,
               Mix mix) {
    const auto& spans = runs.spans;
    const auto& row_first = runs.row_first;
    const int y0 = std::max(0, -y), y1 = std::min(h, s->h - y);
    const int c0 = u0 + std::max(0, -x), c1 = u0 + std::min(w, s->w - x);  // image columns on screen
    const int shift = x - u0;                                              // image column to screen column
    auto* screen = static_cast<Uint8*>(s->pixels);
    for (int row = y0; row < y1; ++row) {
        Uint32* dst = reinterpret_cast<Uint32*>(screen + static_cast<std::ptrdiff_t>(y + row) * s->pitch) + shift;
        const Uint32* in = src + static_cast<std::ptrdiff_t>(row) * stride;
        if (row + kRowsAhead < y1)
            prefetch_row(screen + static_cast<std::ptrdiff_t>(y + row + kRowsAhead) * s->pitch, c0 + shift, c1 + shift);
        const int last = row_first[static_cast<std::size_t>(row) + 1];
        for (int i = row_first[static_cast<std::size_t>(row)]; i < last; ++i) {
            const auto& sp = spans[static_cast<std::size_t>(i)];
            const int a = std::max(sp.x, c0), b = std::min(sp.x + sp.n, c1);
            if (a >= b) continue;
            if (sp.opaque)
                std::memcpy(dst + a, in + a, static_cast<std::size_t>(b - a) * sizeof(Uint32));
            else
                mix(dst + a, in + a, b - a);
        }
    }
}

}  // namespace zv::sdl::px
