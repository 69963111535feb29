#pragma once
// The game's one random engine. The raw engine output is specified by the C++
// standard; the mapping to ranges is our own, so every standard library (and a
// phone build) draws the same numbers from the same seed.
#include <cstdint>
#include <utility>
#include <vector>

namespace zv {

// MT19937-64 exactly as std::mt19937_64 defines it, draw for draw. Ours because the
// library's refill costs several times more per number, and particles take tens of
// thousands of numbers a frame.
class Mt19937_64 {
public:
    explicit Mt19937_64(std::uint64_t s = 5489u) { seed(s); }
    void seed(std::uint64_t s) {
        x_[0] = s;
        for (int k = 1; k < kN; ++k)
            x_[k] = 6364136223846793005ULL * (x_[k - 1] ^ (x_[k - 1] >> 62)) + static_cast<std::uint64_t>(k);
        i_ = kN;
    }
    std::uint64_t operator()() {
        if (i_ >= kN) refill();
        std::uint64_t z = x_[i_++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        return z ^ (z >> 43);
    }

private:
    static constexpr int kN = 312, kM = 156;
    static std::uint64_t twist(std::uint64_t a, std::uint64_t b, std::uint64_t far) {
        const std::uint64_t y = (a & ~0ULL << 31) | (b & ~(~0ULL << 31));
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & 0xB5026F5AA96619E9ULL);
    }
    // Split where the far word wraps, so the loops carry no index arithmetic or jumps.
    void refill() {
        int k = 0;
        for (; k < kN - kM; ++k) x_[k] = twist(x_[k], x_[k + 1], x_[k + kM]);
        for (; k < kN - 1; ++k) x_[k] = twist(x_[k], x_[k + 1], x_[k + kM - kN]);
        x_[kN - 1] = twist(x_[kN - 1], x_[0], x_[kM - 1]);
        i_ = 0;
    }
    std::uint64_t x_[kN];
    int i_ = kN;
};

class Random {
public:
    explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    std::uint64_t raw() { return engine_(); }
    // Uniform real in [0, 1).
    double unit() { return static_cast<double>(raw() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform real in [a, b): b excluded.
    double real(double a, double b) { return a + unit() * (b - a); }
    // Uniform whole number from a to b, both included (order of a and b does not matter).
    std::int64_t irange(std::int64_t a, std::int64_t b) {
        if (a > b) std::swap(a, b);
        const auto span = static_cast<std::uint64_t>(b - a) + 1;
        if (span == 0) return static_cast<std::int64_t>(raw());
        // Rejection keeps every value equally likely.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t r = raw();
        while (r >= limit) r = raw();
        return a + static_cast<std::int64_t>(r % span);
    }
    int sign() { return irange(0, 1) == 0 ? -1 : 1; }

    // Fisher-Yates with our own index draws.
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(irange(0, static_cast<std::int64_t>(i) - 1));
            std::swap(v[i - 1], v[j]);
        }
    }

    template <class T>
    const T& choose(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(irange(0, static_cast<std::int64_t>(v.size()) - 1))];
    }

private:
    Mt19937_64 engine_;
};

}  // namespace zv
