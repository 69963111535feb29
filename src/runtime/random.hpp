#pragma once
// The game's one random engine. The raw engine output is specified by the C++
// standard; the mapping to ranges is our own, so every standard library (and a
// phone build) draws the same numbers from the same seed.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace zv {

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
    std::mt19937_64 engine_;
};

}  // namespace zv
