#pragma once
// Small synthesis kit for the sound effects and music: oscillators, noise,
// filters, envelopes and a few effects. Mono, 32 kHz, floats in [-1, 1].
#include <cmath>
#include <cstdint>
#include <vector>

#include "prng.hpp"

namespace assetgen::audio {

constexpr double kRate = 32000.0;
constexpr double kTau = 6.28318530717958647692;
using Buffer = std::vector<float>;

inline std::size_t frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}
inline double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// sin(2 pi x) for any x, to about 2e-4: plenty for audio, and far cheaper than std::sin.
inline float sin_cycles(double x) {
    double u = x - std::floor(x) - 0.5;  // [-0.5, 0.5); sin(2 pi x) = -sin(2 pi u)
    if (u > 0.25)
        u = 0.5 - u;
    else if (u < -0.25)
        u = -0.5 - u;
    double r = kTau * u, r2 = r * r;
    return static_cast<float>(-r * (1.0 - r2 / 6.0 * (1.0 - r2 / 20.0 * (1.0 - r2 / 42.0))));
}

// Phase-accumulating oscillator; saw and square are band-limited with PolyBLEP.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    float sine(double hz) { return sin_cycles(advance(hz)); }
    float saw(double hz);
    float square(double hz, double width = 0.5);
    float triangle(double hz);
    double phase() const { return phase_; }

private:
    double advance(double hz) {
        double p = phase_;
        inc_ = hz / kRate;
        phase_ += inc_;
        if (phase_ >= 1.0) phase_ -= 1.0;  // hz stays well below the sample rate
        return p;
    }
    double phase_;
    double inc_ = 0;
};

class WhiteNoise {
public:
    explicit WhiteNoise(std::uint64_t seed) : rng_(seed) {}
    float next() { return static_cast<float>(rng_.uniform() * 2.0 - 1.0); }

private:
    Prng rng_;
};

// Topology-preserving state-variable filter: stable while the cutoff moves per sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out run(float x, double cutoff_hz, double resonance);  // resonance 0..~0.95
    float low(float x, double hz, double res = 0.1) { return run(x, hz, res).low; }
    float band(float x, double hz, double res = 0.3) { return run(x, hz, res).band; }
    float high(float x, double hz, double res = 0.1) { return run(x, hz, res).high; }

private:
    double ic1_ = 0, ic2_ = 0;
    // Coefficients are refreshed at a control rate (or on a big jump): tan() per
    // sample would dominate the music's render time.
    double last_fc_ = -1, last_res_ = -1, g_ = 0, k_ = 0;
    unsigned tick_ = 0;
};

class OnePole {
public:
    float low(float x, double hz);
    float high(float x, double hz) { return x - low(x, hz); }

private:
    double z_ = 0;
};

// Envelope shapes, t in seconds from note start.
float adsr(double t, double length, double attack, double decay, double sustain, double release);
inline float decay_env(double t, double tau) {
    return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}
inline float soft_clip(float x) {
    return std::tanh(x);
}

// Effects, in place.
// Adds the reverb of b, scaled by `wet`; with dry == false only the reverb is left.
void reverb(Buffer& b, float wet, float room = 0.84f, float damp = 0.3f, bool dry = true);
void echo(Buffer& b, double seconds, float feedback, float wet, double tone_hz = 3500.0);
void lowpass(Buffer& b, double hz);
void highpass(Buffer& b, double hz);

// Runs a stateful effect as if the buffer had already been playing in a loop, so
// its tail at the end carries over into the start and the loop point is seamless.
template <typename Effect>
void looped(Buffer& b, double warm_seconds, Effect&& effect) {
    std::size_t warm = std::min(b.size(), frames(warm_seconds));
    Buffer tmp;
    tmp.reserve(b.size() + warm);
    tmp.insert(tmp.end(), b.end() - static_cast<std::ptrdiff_t>(warm), b.end());
    tmp.insert(tmp.end(), b.begin(), b.end());
    effect(tmp);
    std::copy(tmp.begin() + static_cast<std::ptrdiff_t>(warm), tmp.end(), b.begin());
}

void mix_into(Buffer& dst, const Buffer& src, float gain = 1.0f, std::size_t offset = 0);
void normalize(Buffer& b, float peak_db = -3.0f);
void fade_edges(Buffer& b, double in_seconds, double out_seconds);
float peak(const Buffer& b);

}  // namespace assetgen::audio
