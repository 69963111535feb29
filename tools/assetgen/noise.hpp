#pragma once
// Gradient noise and fractal sums for backdrops, planets, rocks and fireballs.
#include <cstdint>

namespace assetgen {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // Smooth gradient noise in [-1, 1].
    float at(float x, float y) const;
    float at(float x, float y, float z) const;

    // Fractal sums, roughly in [-1, 1].
    float fbm(float x, float y, int octaves, float gain = 0.5f, float lacunarity = 2.0f) const;
    float fbm(float x, float y, float z, int octaves, float gain = 0.5f, float lacunarity = 2.0f) const;
    // Ridged: sharp bright creases, in [0, 1].
    float ridged(float x, float y, float z, int octaves) const;

private:
    float lattice(int x, int y, float fx, float fy) const;
    float lattice(int x, int y, int z, float fx, float fy, float fz) const;
    std::uint32_t seed_;
};

}  // namespace assetgen
