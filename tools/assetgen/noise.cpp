#include "noise.hpp"

#include <algorithm>
#include <cmath>

#include "prng.hpp"

namespace assetgen {
namespace {

float smooth(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Gradient (Perlin-style) noise: no visible lattice blocks, unlike value noise. Eight
// unit-ish directions in the plane; the twelve cube-edge directions in space.
float Noise::lattice(int x, int y, float fx, float fy) const {
    static constexpr float kDirections[8][2] = {{1, 1},       {-1, 1},       {1, -1},      {-1, -1},
                                                {1.4142f, 0}, {-1.4142f, 0}, {0, 1.4142f}, {0, -1.4142f}};
    const auto h =
        hash32(static_cast<std::uint32_t>(x) * 0x8DA6B343U ^ static_cast<std::uint32_t>(y) * 0xD8163841U ^ seed_);
    const float* g = kDirections[h & 7U];
    return g[0] * fx + g[1] * fy;
}

float Noise::lattice(int x, int y, int z, float fx, float fy, float fz) const {
    static constexpr float kDirections[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                                 {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                                 {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};
    const auto h = hash32(static_cast<std::uint32_t>(x) * 0x8DA6B343U ^ static_cast<std::uint32_t>(y) * 0xD8163841U ^
                          static_cast<std::uint32_t>(z) * 0xCB1AB31FU ^ seed_);
    const float* g = kDirections[h % 12U];
    return g[0] * fx + g[1] * fy + g[2] * fz;
}

float Noise::at(float x, float y) const {
    // Floor, unlike a plain cast, keeps the remainder in 0 to 1 below zero too: -0.25 falls in
    // cell -1 with remainder 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float rx = x - fx, ry = y - fy;
    float tx = smooth(rx), ty = smooth(ry);
    // Each corner gets the offset from itself to the point, hence the -1 for the far corners.
    float a = lerp(lattice(ix, iy, rx, ry), lattice(ix + 1, iy, rx - 1, ry), tx);
    float b = lerp(lattice(ix, iy + 1, rx, ry - 1), lattice(ix + 1, iy + 1, rx - 1, ry - 1), tx);
    return std::clamp(lerp(a, b, ty) * 1.3f, -1.0f, 1.0f);
}

float Noise::at(float x, float y, float z) const {
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    float rx = x - fx, ry = y - fy, rz = z - fz;
    float tx = smooth(rx), ty = smooth(ry), tz = smooth(rz);
    // Blends the four corners of one z layer; dz is the signed distance to that layer, so the
    // upper one gets rz - 1.
    auto plane = [&](int k, float dz) {
        float a = lerp(lattice(ix, iy, k, rx, ry, dz), lattice(ix + 1, iy, k, rx - 1, ry, dz), tx);
        float b = lerp(lattice(ix, iy + 1, k, rx, ry - 1, dz), lattice(ix + 1, iy + 1, k, rx - 1, ry - 1, dz), tx);
        return lerp(a, b, ty);
    };
    return std::clamp(lerp(plane(iz, rz), plane(iz + 1, rz - 1), tz) * 1.1f, -1.0f, 1.0f);
}

// Needs at least one octave, since norm would otherwise stay 0 in the division. With gain 0.5,
// three octaves weigh 1, 0.5 and 0.25, and norm is 1.75.
float Noise::fbm(float x, float y, int octaves, float gain, float lacunarity) const {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Offsetting each octave hides the lattice alignment at the origin.
        sum += amp * at(x + static_cast<float>(i) * 17.31f, y - static_cast<float>(i) * 9.71f);
        norm += amp;
        amp *= gain;
        x *= lacunarity;
        y *= lacunarity;
    }
    return sum / norm;
}

float Noise::fbm(float x, float y, float z, int octaves, float gain, float lacunarity) const {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * at(x + static_cast<float>(i) * 17.31f, y - static_cast<float>(i) * 9.71f,
                        z + static_cast<float>(i) * 5.13f);
        norm += amp;
        amp *= gain;
        x *= lacunarity;
        y *= lacunarity;
        z *= lacunarity;
    }
    return sum / norm;
}

float Noise::ridged(float x, float y, float z, int octaves) const {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Zero crossings of the noise become peaks of 1, and squaring narrows them: noise of 0.5
        // adds only 0.25 of the octave's weight.
        float n = 1.0f - std::fabs(at(x, y, z));
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
        z *= 2.03f;
    }
    return sum / norm;
}

}  // namespace assetgen
