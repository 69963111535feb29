/*
 * Generates and processes mono sample buffers for the asset generator. Oscillators and filters
 * work one sample at a time and keep state between calls, so each voice or signal needs its own
 * object, fed in order. The buffer effects work in place and start from silence on each call, and
 * whatever would ring past the buffer's end is cut off.
 */
#include "audio_synth.hpp"

#include <algorithm>

namespace assetgen::audio {
namespace {

// PolyBLEP residual: smooths the jump of a naive saw/square at phase t.
double blep(double t, double dt) {
    // Just after the wrap the residual climbs from -1 to 0, and just before it from 0 to 1. With
    // dt = 0.01, t = 0.005 gives -0.25 and t = 0.995 gives 0.25. A dt of 0 takes neither branch,
    // so nothing is divided by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Osc::saw(double hz) {
    // advance() must come first, as it also sets the inc_ that blep() needs.
    double p = advance(hz);
    return static_cast<float>(2.0 * p - 1.0 - blep(p, inc_));
}

float Osc::square(double hz, double width) {
    double p = advance(hz);
    double v = p < width ? 1.0 : -1.0;
    v += blep(p, inc_);
    // Shifts the phase so that the falling edge sits at q = 0; floor brings negatives back into
    // range, so p = 0.2 with width 0.5 gives 0.7.
    double q = p - width;
    q -= std::floor(q);
    v -= blep(q, inc_);
    return static_cast<float>(v);
}

float Osc::triangle(double hz) {
    // A triangle has no jump, so it needs no blep correction.
    double p = advance(hz);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

Svf::Out Svf::run(float x, double cutoff_hz, double resonance) {
    // A change of over 5% or a new resonance takes effect at once; smaller drifts wait for every
    // eighth count. From 1000 Hz, 1060 is immediate and 1040 waits. The initial last_fc_ of -1
    // forces the first refresh.
    bool jump = cutoff_hz > last_fc_ * 1.05 || cutoff_hz < last_fc_ * 0.95 || resonance != last_res_;
    if (jump || ((++tick_ & 7U) == 0 && cutoff_hz != last_fc_)) {
        last_fc_ = cutoff_hz;
        last_res_ = resonance;
        // The upper clamp, 14400 Hz, keeps tan() short of its pole, and the resonance limit keeps
        // the damping k_ at 0.04 or more.
        g_ = std::tan(3.14159265358979 * std::clamp(cutoff_hz, 10.0, kRate * 0.45) / kRate);
        k_ = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.98);
    }
    const double g = g_, k = k_;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
}

float OnePole::low(float x, double hz) {
    // For hz >= 0 this lies between 0 and 1, so the output never overshoots its input; 1000 Hz
    // gives about 0.18.
    double a = 1.0 - std::exp(-kTau * hz / kRate);
    z_ += a * (x - z_);
    return static_cast<float>(z_);
}

float adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0.0f;
    auto level_at = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < length) return static_cast<float>(level_at(t));
    double r = t - length;
    if (r >= release) return 0.0f;
    // Release starts from the level reached at length, so a note cut off during its attack doesn't
    // jump. Zero attack, decay or release is never divided by, since its branch is skipped.
    return static_cast<float>(level_at(length) * (1.0 - r / release));
}

void reverb(Buffer& b, float wet, float room, float damp, bool dry) {
    // Freeverb's tunings scaled to 32 kHz: parallel damped combs into series allpasses.
    static const int comb_len[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int ap_len[] = {556, 441, 341, 225};
    const double scale = kRate / 44100.0;
    struct Comb {
        std::vector<float> buf;
        std::size_t i = 0;
        float store = 0;
    };
    std::vector<Comb> combs;
    for (int n : comb_len) combs.push_back({std::vector<float>(static_cast<std::size_t>(n * scale)), 0, 0});
    std::vector<std::vector<float>> aps;
    std::vector<std::size_t> api(4, 0);
    for (int n : ap_len) aps.emplace_back(static_cast<std::size_t>(n * scale), 0.0f);
    for (float& s : b) {
        // Keeps the sum of eight feedback combs in range: at room 0.84 each builds a steady input
        // up 6.25 times, and 0.015 * 6.25 * 8 = 0.75.
        float in = s * 0.015f;
        float out = 0;
        for (auto& c : combs) {
            float y = c.buf[c.i];
            c.store = y * (1 - damp) + c.store * damp;
            c.buf[c.i] = in + c.store * room;
            if (++c.i == c.buf.size()) c.i = 0;
            out += y;
        }
        for (std::size_t k = 0; k < aps.size(); ++k) {
            auto& buf = aps[k];
            float y = buf[api[k]];
            // Must precede the next line, which overwrites the input still held in out.
            buf[api[k]] = out + y * 0.5f;
            out = y - out;
            if (++api[k] == buf.size()) api[k] = 0;
        }
        s = (dry ? s : 0.0f) + out * wet * 3.0f;
    }
}

void echo(Buffer& b, double seconds, float feedback, float wet, double tone_hz) {
    // At least one slot, so a delay that rounds to 0 frames still has a valid line[0].
    std::vector<float> line(std::max<std::size_t>(1, frames(seconds)), 0.0f);
    std::size_t i = 0;
    OnePole tone;
    for (float& s : b) {
        float d = line[i];
        line[i] = s + tone.low(d, tone_hz) * feedback;
        if (++i == line.size()) i = 0;
        s += d * wet;
    }
}

void lowpass(Buffer& b, double hz) {
    Svf f;
    for (float& s : b) s = f.low(s, hz, 0.0);
}

void highpass(Buffer& b, double hz) {
    Svf f;
    for (float& s : b) s = f.high(s, hz, 0.0);
}

void mix_into(Buffer& dst, const Buffer& src, float gain, std::size_t offset) {
    // Also keeps the unsigned subtraction below from wrapping. dst never grows: 50 samples at
    // offset 80 of 100 add only the first 20.
    if (offset >= dst.size()) return;
    std::size_t n = std::min(src.size(), dst.size() - offset);
    for (std::size_t i = 0; i < n; ++i) dst[offset + i] += src[i] * gain;
}

float peak(const Buffer& b) {
    float p = 0;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

void normalize(Buffer& b, float peak_db) {
    float p = peak(b);
    // Silent or empty buffers stay as they are, which avoids dividing by zero.
    if (p <= 0) return;
    float k = std::pow(10.0f, peak_db / 20.0f) / p;
    for (float& s : b) s *= k;
}

void fade_edges(Buffer& b, double in_seconds, double out_seconds) {
    std::size_t fi = std::min(b.size(), frames(in_seconds)), fo = std::min(b.size(), frames(out_seconds));
    // The outermost sample becomes exactly 0; a fade of 4 frames scales by 0, 0.25, 0.5, 0.75.
    for (std::size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(fi);
    for (std::size_t i = 0; i < fo; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

}  // namespace assetgen::audio
