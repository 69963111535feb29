// The contact's transmission: about nine seconds of an officer speaking over a
// subspace link, in no language of ours. The opening scene lasts as long as it
// plays, long enough to read the typed message beside it.
#include <cmath>
#include <vector>

#include "audio_synth.hpp"
#include "generators.hpp"
#include "loudness.hpp"
#include "prng.hpp"
#include "sfx.hpp"

namespace assetgen {
namespace {

using namespace audio;
using sfx::finish;
using sfx::render;

// Centre frequencies for the three band filters that shape the saw wave into a vowel.
struct Vowel {
    double f1, f2, f3;
};
// sentence() picks rows with r.below(6), so the row count and that 6 have to change together.
constexpr Vowel kVowels[] = {{730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010},
                             {570, 840, 2410},  {300, 870, 2240},  {440, 1020, 2240}};

struct Syllable {
    double t0, t1;
    Vowel from, to;
    double pitch;
    bool hiss_before;  // a fricative leads into it
};

std::vector<Syllable> sentence(Prng& r, double start, double end) {
    std::vector<Syllable> out;
    double t = start;
    while (t < end) {
        const int words = 2 + r.below(4);
        for (int w = 0; w < words && t < end; ++w) {
            const int syl = 1 + r.below(3);
            for (int s = 0; s < syl && t < end; ++s) {
                const double len = r.range(0.11, 0.24);
                const Vowel& a = kVowels[r.below(6)];
                const Vowel& b = kVowels[r.below(6)];
                // Braced initialisers evaluate left to right, so pitch is drawn before the hiss
                // chance. Reordering any draw changes the whole sentence for a given seed.
                out.push_back({t, t + len, a, b, r.range(92, 122), r.chance(0.35)});
                t += len + r.range(0.01, 0.04);
            }
            t += r.range(0.06, 0.14);  // between words
        }
        t += r.range(0.35, 0.6);  // between phrases
    }
    return out;
}

Buffer transmission() {
    constexpr double kLength = 9.0;
    Prng r(0xC0417AC7ULL);
    const std::vector<Syllable> syl = sentence(r, 0.45, kLength - 0.7);
    Osc glottal, squelch, carrier;
    WhiteNoise hiss(0x51), crackle(0x52), air(0x53);
    Svf f1, f2, f3, sib, radio_lo, radio_hi, stat;
    // Index of the current syllable, kept between samples. It only moves forward, so the samples
    // must come in rising time.
    std::size_t k = 0;
    Buffer b = render(kLength, [&](double t) {
        while (k + 1 < syl.size() && t >= syl[k].t1 + 0.05) ++k;
        float voiced = 0, fric = 0;
        Vowel v{500, 1500, 2500};
        double pitch = 100;
        // The next syllable is checked too, because its hiss starts 0.05 s early and k moves on
        // only 0.05 s after the current one ends. If one ends at 1.00 and the next starts at 1.02,
        // hiss begins at 0.97 but k advances at 1.05.
        for (std::size_t i = k; i < syl.size() && i < k + 2; ++i) {
            const Syllable& s = syl[i];
            if (s.hiss_before && t >= s.t0 - 0.05 && t < s.t0) fric = 0.6f;
            if (t < s.t0 || t >= s.t1) continue;
            const double u = (t - s.t0) / (s.t1 - s.t0);
            v = {s.from.f1 + (s.to.f1 - s.from.f1) * u, s.from.f2 + (s.to.f2 - s.from.f2) * u,
                 s.from.f3 + (s.to.f3 - s.from.f3) * u};
            // The pitch arcs up and sags towards the end: a base of 100 reaches about 105 halfway
            // and finishes at 95.
            pitch = s.pitch * (1.0 + 0.08 * std::sin(u * 3.14159)) * (1.0 - 0.05 * u);
            // Fades in over 15 ms and out over 40 ms, so syllables start and stop without clicks.
            voiced = static_cast<float>(std::min({1.0, (t - s.t0) / 0.015, (s.t1 - t) / 0.04}));
        }
        // The saw runs through the pauses as well; `voiced` silences it after the filters.
        const float src = glottal.saw(pitch);
        float voice =
            (f1.band(src, v.f1, 0.8) + f2.band(src, v.f2, 0.8) * 0.55f + f3.band(src, v.f3, 0.8) * 0.25f) * voiced;
        voice += sib.high(hiss.next(), 4200, 0.3) * fric * 0.4f;
        // The link: a narrow radio band, a faint carrier and crackling static.
        float link = radio_hi.high(radio_lo.low(voice * 1.8f, 3200, 0.2), 320, 0.2);
        const float crack = crackle.next();
        link += (std::abs(crack) > 0.995f ? crack * 0.5f : 0.0f) + stat.band(air.next(), 2500, 0.2) * 0.05f;
        link += carrier.sine(50) * 0.015f;
        // Squelch tones open and close the channel.
        float beep = 0;
        if (t < 0.12) beep = squelch.sine(1350) * 0.35f;
        if (t > kLength - 0.3 && t < kLength - 0.18) beep = squelch.sine(1000) * 0.35f;
        // The beep joins after the clipping, so neither the radio band nor the 1.4 gain touches
        // it.
        return soft_clip(link * 1.4f) + beep;
    });
    reverb(b, 0.08f, 0.4f, 0.6f);
    return finish(std::move(b), 0.002, 0.05, -4.0f);
}

}  // namespace

Manifest make_contact_voice(const AssetWriter& out) {
    Manifest m;
    m.sounds.push_back(out.sound("snd_text", levelled("snd_text", transmission())));
    return m;
}

}  // namespace assetgen
