// The mining asteroid: the corner-autotiled rock set, the block square the miner
// collides with, chips thrown off a broken block and the gem vein on gem blocks.
// The rock is a tileable field: every pattern repeats once per tile, so neighbouring
// tiles meet without seams whatever their corners are.
#include <array>
#include <cmath>

#include "generators.hpp"
#include "prng.hpp"
#include "sprite_kit.hpp"

namespace assetgen {
namespace {

constexpr int kB = 120;  // one block, one tile

// A sum of waves with whole frequencies: periodic over one tile in both axes.
class TileWaves {
public:
    TileWaves(std::uint64_t seed, int terms, int max_freq) {
        Prng rng(seed);
        for (int k = 0; k < terms; ++k) {
            Wave w;
            w.fx = rng.below(2 * max_freq + 1) - max_freq;
            w.fy = 1 + rng.below(max_freq);
            if (rng.chance(0.5)) std::swap(w.fx, w.fy);
            w.phase = rng.range(0, 2 * kPi);
            w.amp = 1.0 / (1.0 + 0.35 * (std::abs(w.fx) + std::abs(w.fy)));
            total_ += w.amp;
            waves_.push_back(w);
        }
    }
    // Roughly in [-1, 1].
    double at(double u, double v) const {
        double s = 0;
        for (const auto& w : waves_) s += w.amp * std::sin(2 * kPi * (w.fx * u + w.fy * v) + w.phase);
        return s / total_ * 1.8;
    }

private:
    struct Wave {
        int fx = 0, fy = 0;
        double phase = 0, amp = 0;
    };
    std::vector<Wave> waves_;
    double total_ = 0;
};

struct RockField {
    TileWaves edge{11, 7, 3};    // wobble of the outline
    TileWaves grain{23, 14, 7};  // surface mottling
    TileWaves vein{37, 16, 4};   // iron seams where this crosses zero
    TileWaves vein_mask{41, 6, 2};
    TileWaves pits{53, 10, 5};
};

const RGBA kRockHi = rgb(176, 150, 168), kRockMid = rgb(104, 84, 104), kRockLo = rgb(48, 36, 56);
const RGBA kRimLight = rgb(236, 214, 226), kRimDark = rgb(22, 14, 26);
const RGBA kIron = rgb(222, 120, 58), kIronHi = rgb(255, 214, 150);

// The rock colour at (u, v) of a tile whose corners are c[0] top-left, c[1] top-right,
// c[2] bottom-left, c[3] bottom-right (1 rock, 0 empty).
RGBA rock_pixel(const RockField& f, const std::array<double, 4>& c, double u, double v) {
    const double top = c[0] + (c[1] - c[0]) * u, bottom = c[2] + (c[3] - c[2]) * u;
    const double d = top + (bottom - top) * v;
    const double du = (c[1] - c[0]) * (1 - v) + (c[3] - c[2]) * v;
    const double dv = bottom - top;
    const double grad = std::hypot(du, dv);
    const double threshold = 0.5 + 0.05 * f.edge.at(u, v);
    // Distance to the outline in pixels (inside positive); a full tile is all inside.
    const double dist = grad > 1e-6 ? (d - threshold) / grad * kB : 1e9;
    if (dist < -1.0) return {0, 0, 0, 0};
    const float cover = static_cast<float>(std::clamp(dist + 1.0, 0.0, 1.0));

    const double g = f.grain.at(u, v);
    RGBA col = mix(kRockLo, kRockHi, static_cast<float>(std::clamp(0.45 + 0.3 * g, 0.0, 1.0)));
    col = mix(col, kRockMid, 0.35f);
    // Pits: small dark hollows with a lit lower-right lip.
    const double p = f.pits.at(u, v);
    if (p > 0.55)
        col = mix(col, kRockLo, static_cast<float>(std::min(1.0, (p - 0.55) * 3.0)));
    else if (p > 0.45)
        col = mix(col, kRockHi, static_cast<float>((p - 0.45) * 3.0));
    // Iron seams: thin warm lines that show only where the mask is high.
    const double seam = 1.0 - std::abs(f.vein.at(u, v));
    const double mask = f.vein_mask.at(u, v);
    if (mask > 0.35 && seam > 0.9) {
        const float k = static_cast<float>(std::min(1.0, (seam - 0.9) * 12.0) * std::min(1.0, (mask - 0.35) * 4.0));
        col = mix(col, seam > 0.97 ? kIronHi : kIron, k * 0.85f);
    }
    // Metal flecks on a lattice that repeats with the tile.
    {
        constexpr int kCells = 10;
        const int cx = static_cast<int>(u * kCells), cy = static_cast<int>(v * kCells);
        const std::uint32_t h = hash32(static_cast<std::uint32_t>(cx * 7919 + cy * 104729 + 17));
        if (h % 100 < 9) {
            const double fx = (cx + 0.2 + 0.6 * ((h >> 8) % 100) / 100.0) / kCells;
            const double fy = (cy + 0.2 + 0.6 * ((h >> 16) % 100) / 100.0) / kCells;
            const double r = std::hypot(u - fx, v - fy) * kB;
            if (r < 2.2) col = mix(col, (h >> 24) % 3 == 0 ? kIronHi : kIron, static_cast<float>(1.0 - r / 2.2));
        }
    }
    // The rim: a lighter bevel where the outline faces the light (upper left), a darker
    // one elsewhere, and an ink line on the very edge.
    if (dist < 14 && grad > 1e-6) {
        const double nx = -du / grad, ny = -dv / grad;  // outward
        const double lit = (-nx - ny) / std::sqrt(2.0);
        const float k = static_cast<float>(1.0 - dist / 14.0);
        col = mix(col, lit > 0 ? kRimLight : kRimDark, static_cast<float>(k * k * (0.35 + 0.45 * std::abs(lit))));
        if (dist < 3) col = mix(col, kInk, static_cast<float>(1.0 - dist / 3.0) * 0.9f);
    }
    col.a = cover;
    return col;
}

// Sixteen tiles in corner order, four to a row; tile 0 stays empty.
Canvas tile_set(const RockField& f) {
    Canvas c(4 * kB, 4 * kB);
    c.begin_pixels();
    for (int t = 1; t < 16; ++t) {
        const std::array<double, 4> corners{static_cast<double>(t & 1), static_cast<double>((t >> 1) & 1),
                                            static_cast<double>((t >> 2) & 1), static_cast<double>((t >> 3) & 1)};
        const int ox = (t % 4) * kB, oy = (t / 4) * kB;
        for (int y = 0; y < kB; ++y)
            for (int x = 0; x < kB; ++x) c.put(ox + x, oy + y, rock_pixel(f, corners, (x + 0.5) / kB, (y + 0.5) / kB));
    }
    c.end_pixels();
    return c;
}

// One whole block with its own rim: what a lone block looks like, and the square the
// miner collides with (the full frame is its box).
Canvas block_square(const RockField& f) {
    Canvas c(kB, kB);
    c.begin_pixels();
    for (int y = 0; y < kB; ++y) {
        for (int x = 0; x < kB; ++x) {
            const double u = (x + 0.5) / kB, v = (y + 0.5) / kB;
            // Shift by half a tile so the block's centre carries the rock's texture centre.
            RGBA col = rock_pixel(f, {1, 1, 1, 1}, std::fmod(u + 0.5, 1.0), std::fmod(v + 0.5, 1.0));
            const double edge = std::min(std::min(x, kB - 1 - x), std::min(y, kB - 1 - y));
            if (edge < 10) {
                const bool lit = x < y ? x < kB - 1 - y : y < kB - 1 - x;
                col = mix(col, lit ? kRimLight : kRimDark, static_cast<float>((1.0 - edge / 10.0) * 0.6));
            }
            if (edge < 2) col = mix(col, kInk, 0.8f);
            col.a = 1;
            c.put(x, y, col);
        }
    }
    c.end_pixels();
    return c;
}

const Tones kChip{rgb(190, 166, 182), rgb(104, 84, 104), rgb(40, 30, 48), rgb(240, 224, 232), rgb(16, 10, 20)};

// Chips of rock, four shapes.
Canvas chip(int k) {
    constexpr int S = 40;
    Canvas c(S, S);
    Prng rng(900 + static_cast<std::uint64_t>(k));
    std::vector<Pt> pts;
    const int n = 5 + rng.below(3);
    for (int i = 0; i < n; ++i)
        pts.push_back(polar(S / 2.0, S / 2.0, rng.range(9, 16), i * 360.0 / n + rng.range(-15, 15)));
    plate(c.cr(), poly(pts), kChip, 2.0, 2.0);
    if (k % 2 == 1) line(c.cr(), {polar(20, 20, 8, 200), polar(20, 20, 6, 20)}, 2.5, kIron);
    return c;
}

// A cluster of crystals breaking out of the rock: the gem vein of a gem block.
Canvas gem_vein() {
    constexpr int S = 96;
    constexpr double M = S / 2.0;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    const Tones kGem{rgb(255, 200, 255), rgb(220, 60, 210), rgb(90, 10, 110), rgb(255, 240, 255), rgb(40, 0, 50)};
    const Tones kGemCyan{rgb(210, 255, 255), rgb(60, 210, 240), rgb(10, 70, 120), rgb(255, 255, 255), rgb(0, 30, 50)};
    struct Shard {
        double angle, len, width;
        bool cyan;
    };
    const Shard shards[] = {
        {90, 34, 11, false}, {130, 26, 9, true}, {55, 27, 9, false}, {165, 18, 7, false}, {20, 19, 7, true}};
    const double bx = M, by = M + 18;
    for (const auto& s : shards) {
        const Pt tip = polar(bx, by, s.len + 8, s.angle);
        const Pt l = polar(bx, by, s.width, s.angle + 90), r = polar(bx, by, s.width, s.angle - 90);
        const Pt ml = polar(l.x, l.y, s.len * 0.72, s.angle), mr = polar(r.x, r.y, s.len * 0.72, s.angle);
        plate(cr, poly({l, ml, tip, mr, r}), s.cyan ? kGemCyan : kGem, 2.0, 2.5);
        line(cr, {polar(bx, by, 3, s.angle), polar(bx, by, s.len * 0.8, s.angle)}, 1.5, rgb(255, 255, 255, 0.7f));
    }
    plate(cr, ellipse(bx, by + 4, 22, 9), kChip, 1.5, 2.0);
    add_light(c, M - 2, M - 10, 16, rgb(255, 255, 255, 0.9f), rgb(255, 120, 255, 0.35f));
    halo(c, rgb(255, 90, 240), 5, 1.0f);
    return c;
}

}  // namespace

Manifest make_mining_rock(const AssetWriter& out) {
    const RockField field;
    Manifest m;
    std::vector<Canvas> tiles;
    tiles.push_back(tile_set(field));
    m.sprites.push_back(out.sprite({"s_asteroid_tiles", 0, 0, false}, tiles));
    std::vector<Canvas> part;
    part.push_back(block_square(field));
    m.sprites.push_back(out.sprite({"s_asteroid_part", kB / 2.0, kB / 2.0, false}, part));
    std::vector<Canvas> chips;
    for (int k = 0; k < 4; ++k) chips.push_back(chip(k));
    m.sprites.push_back(out.sprite({"s_rock_debris", 20, 20, false}, chips));
    std::vector<Canvas> gem;
    gem.push_back(gem_vein());
    m.sprites.push_back(out.sprite({"s_gem_pickup", 48, 48, false}, gem));
    return m;
}

}  // namespace assetgen
