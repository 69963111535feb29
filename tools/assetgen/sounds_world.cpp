// Sounds of the ship's systems and the world: shield, warp, upgrades, rewards,
// calls, the boss voice, the mine sting and breaking rocks.
#include <algorithm>
#include <cmath>
#include <string>

#include "audio_synth.hpp"
#include "generators.hpp"
#include "loudness.hpp"
#include "sfx.hpp"

namespace assetgen {
namespace {

using namespace audio;
using sfx::finish;
using sfx::finish_loop;
using sfx::glide;
using sfx::render;
using sfx::render_loop;

// A soft FM bell at `hz`, starting at `start`.
float bell_at(double t, double start, double hz, double decay) {
    // A negative u means the note has not begun, so the early return lets callers sum bells with
    // staggered starts. The phase comes from u alone, with no oscillator state, so any number of
    // bells can overlap.
    double u = t - start;
    if (u < 0) return 0.0f;
    // The modulator runs at three times the pitch and its depth dies away over about 0.2 s, so the
    // strike is bright and the tail settles to a near pure sine. Dividing by kTau below turns its
    // radians into the cycles that sin_cycles takes. The 2 ms ramp keeps the start from clicking.
    double m = 1.8 * std::exp(-u / 0.2) * std::sin(kTau * hz * 3.0 * u);
    return sin_cycles(hz * u + m / kTau) * decay_env(u, decay) * static_cast<float>(std::min(1.0, u / 0.002));
}

Buffer dialog_call() {
    Buffer b = render(1.0, [&](double t) {
        // Incoming call: a two-note chime, twice.
        return bell_at(t, 0.0, midi_hz(88), 0.25) + bell_at(t, 0.12, midi_hz(83), 0.3) +
               bell_at(t, 0.42, midi_hz(88), 0.25) * 0.8f + bell_at(t, 0.54, midi_hz(83), 0.35) * 0.8f;
    });
    reverb(b, 0.25f, 0.75f, 0.3f);
    return finish(std::move(b), 0.001, 0.1, -5.0f);
}

Buffer reward() {
    // Generators and filters sit outside the lambda because they carry state from one sample to
    // the next; built inside, they would restart at each sample.
    WhiteNoise n(0x4E);
    Svf hp;
    const int notes[] = {72, 76, 79, 84, 88};
    Buffer b = render(1.6, [&](double t) {
        float s = 0;
        // A C major arpeggio, one note each 80 ms, so the last starts at 0.32 s. That top note
        // rings at full level and the others at 0.7.
        for (int i = 0; i < 5; ++i) s += bell_at(t, i * 0.08, midi_hz(notes[i]), 0.6) * (i == 4 ? 1.0f : 0.7f);
        // The sparkle enters at 0.3 s, just ahead of the top note. The t > 0.3 factor mutes the
        // stretch where the envelope would be given a negative time, while the filter keeps
        // running.
        float sparkle = hp.high(n.next(), 7000) * adsr(t - 0.3, 0.3, 0.05, 0.2, 0.5, 0.6) * (t > 0.3 ? 0.25f : 0.0f);
        return s * 0.5f + sparkle;
    });
    reverb(b, 0.35f, 0.8f, 0.3f);
    return finish(std::move(b), 0.001, 0.15);
}

Buffer upgrade() {
    // A G major arpeggio over two octaves; at 55 ms a step the sixth note starts at 0.275 s. The
    // saw swell beneath sits an octave below the first note.
    const int notes[] = {67, 71, 74, 79, 83, 86};
    Osc a;
    Buffer b = render(1.2, [&](double t) {
        float s = 0;
        for (int i = 0; i < 6; ++i) s += bell_at(t, i * 0.055, midi_hz(notes[i]), 0.45);
        float swell = a.saw(midi_hz(55)) * adsr(t, 0.5, 0.05, 0.3, 0.4, 0.5) * 0.08f;
        return s * 0.45f + swell;
    });
    // Dulling the mix before the reverb means the tail is fed the softened sound too.
    lowpass(b, 7000);
    reverb(b, 0.3f, 0.8f, 0.3f);
    return finish(std::move(b), 0.001, 0.12);
}

// While an item is held: a rising, pulsing tone over about the 100-frame hold.
Buffer upgrading() {
    Osc a, b2, gate;
    Svf lp;
    Buffer b = render(1.7, [&](double t) {
        double f = glide(t, 300, 900, 1.6);
        // The pulse speeds up from 10 Hz to 23.6 Hz at the end and moves the gain between 0.2 and
        // 1.0. An oscillator accumulates the phase, so the changing rate causes no jumps.
        float pulse = 0.6f + 0.4f * gate.sine(10 + 8 * t);
        float s = a.triangle(f) * 0.6f + b2.saw(f * 2.0) * 0.15f;
        // The 1.55 s hold and 0.15 s release add up to the 1.7 s rendered; change them together.
        return lp.low(s, 2500, 0.2) * pulse * adsr(t, 1.55, 0.05, 0.1, 0.9, 0.15);
    });
    return finish(std::move(b), 0.003, 0.05, -5.0f);
}

// The shield hum, looped while the shield holds.
Buffer shield() {
    Osc a, b2, c;
    WhiteNoise n(0x5D);
    Svf bp;
    // Tones must fit whole cycles into the loop: 90, 91 and 180 Hz give 180, 182 and 360 in 2 s. A
    // pitch or length that breaks this leaves a step at the seam.
    Buffer b = render_loop(2.0, [&](double) {
        // 90 and 91 Hz beat once a second: whole cycles in the 2 s loop.
        float s = a.sine(90) * 0.5f + b2.sine(91) * 0.5f + c.triangle(180) * 0.2f;
        float fizz = bp.band(n.next(), 2400, 0.5) * 0.08f;
        return s + fizz;
    });
    return finish_loop(std::move(b), -6.0f);
}

Buffer shield_activate() {
    Osc a, b2;
    WhiteNoise n(0x5A);
    Svf bp;
    Buffer b = render(0.9, [&](double t) {
        double f = glide(t, 220, 880, 0.5);
        // The second sine sits a fifth above the first, sharpened by 0.3 percent so the interval
        // shimmers slightly. Tone and whoosh sweep upward over the same half second.
        float tone = (a.sine(f) + b2.sine(f * 1.5 * 1.003) * 0.5f) * adsr(t, 0.5, 0.03, 0.2, 0.6, 0.35);
        float whoosh = bp.band(n.next(), glide(t, 800, 6000, 0.5), 0.5) * adsr(t, 0.4, 0.1, 0.1, 0.6, 0.3) * 0.6f;
        return tone * 0.5f + whoosh;
    });
    reverb(b, 0.25f, 0.75f, 0.3f);
    return finish(std::move(b), 0.002, 0.1);
}

// Robot voice: a buzz through moving vowel formants, "de-STROY".
Buffer speak_destroy() {
    Osc glottal;
    WhiteNoise n(0x5E);
    Svf f1, f2, f3, sib;
    struct Formants {
        double a, b, c;
    };
    struct Syllable {
        double t0, t1;
        Formants from, mid, to;  // glided through over the syllable
    };
    // The gap from 0.24 to 0.43 s is left for the consonants. Moving a syllable means moving the
    // "s" and "t" windows and the pitch formula below, which hold their own times.
    const Syllable syl[] = {{0.0, 0.24, {400, 1900, 2600}, {380, 2050, 2750}, {350, 2200, 2900}},
                            {0.43, 0.92, {450, 1200, 1600}, {570, 840, 2410}, {300, 2200, 2900}}};
    Buffer b = render(1.05, [&](double t) {
        Formants f{300, 2000, 2600};
        float voiced = 0;
        for (const auto& s : syl) {
            // The ranges are half open and do not overlap, so at most one syllable matches. In the
            // gaps voiced stays 0 and the default formants are inaudible.
            if (t < s.t0 || t >= s.t1) continue;
            double u = (t - s.t0) / (s.t1 - s.t0);
            auto lerp = [](const Formants& x, const Formants& y, double k) {
                return Formants{x.a + (y.a - x.a) * k, x.b + (y.b - x.b) * k, x.c + (y.c - x.c) * k};
            };
            // Each half of the syllable gets its own glide, and both give mid at u = 0.5, so there
            // is no jump. In the first syllable t = 0.12 gives exactly {380, 2050, 2750}.
            f = u < 0.5 ? lerp(s.from, s.mid, u * 2) : lerp(s.mid, s.to, u * 2 - 1);
            // Fades in over 20 ms and out over 50 ms: at t = 0.22 the first syllable is down to
            // 0.02 / 0.05 = 0.4.
            voiced = static_cast<float>(std::min({1.0, (t - s.t0) / 0.02, (s.t1 - t) / 0.05}));
        }
        // The first syllable is a flat 105 Hz; the second starts at 98 and sinks to about 88 by
        // 0.92 s. The switch at 0.3 s falls in the unvoiced gap, so it is not heard.
        double pitch = t < 0.3 ? 105 : 98 - 20 * (t - 0.43);
        float src = glottal.saw(pitch);
        float v = (f1.band(src, f.a, 0.85) + f2.band(src, f.b, 0.85) * 0.6f + f3.band(src, f.c, 0.85) * 0.3f) * voiced;
        // The "s" and the "t" between the syllables.
        float s_env = t > 0.26 && t < 0.4 ? static_cast<float>(std::sin((t - 0.26) / 0.14 * 3.14159)) : 0.0f;
        float t_env = t > 0.405 && t < 0.425 ? 1.0f : 0.0f;
        // One noise source serves both consonants since their windows are apart: the "s" swells to
        // its peak at 0.33 s, the "t" is a 20 ms burst just before the second syllable.
        float hiss = sib.high(n.next(), 4500, 0.3) * (s_env * 0.5f + t_env * 0.8f);
        return soft_clip((v + hiss) * 1.6f);
    });
    // A metallic ring makes it a machine talking.
    Osc ring;
    // The gain swings between 0.2 and 1.0, so the voice flutters without dropping out. It comes
    // before the reverb so that the tail carries the flutter.
    for (float& s : b) s *= 0.6f + 0.4f * ring.sine(60);
    reverb(b, 0.3f, 0.7f, 0.4f);
    return finish(std::move(b), 0.003, 0.12);
}

// The mine sting: an ominous minor stab opening its filter.
Buffer synth_01() {
    std::vector<Osc> v(4);
    // An open A minor chord; each voice is tuned 0.2 percent sharper than the last to thicken it.
    const int notes[] = {45, 52, 57, 60};
    Svf lp;
    Buffer b = render(2.0, [&](double t) {
        float s = 0;
        for (std::size_t i = 0; i < 4; ++i) s += v[i].saw(midi_hz(notes[i]) * (1.0 + 0.002 * static_cast<double>(i)));
        // The cutoff climbs for 0.6 s, then the exponential closes it again. That factor is 1 at
        // 0.6 s, so the two parts join smoothly; a second later it is about 0.22. The added 200 Hz
        // keeps a floor under the cutoff.
        return lp.low(s * 0.3f, glide(t, 300, 3000, 0.6) * (t > 0.6 ? std::exp(-(t - 0.6) * 1.5) : 1.0) + 200, 0.6) *
               adsr(t, 1.4, 0.01, 0.4, 0.6, 0.6);
    });
    echo(b, 0.28, 0.35f, 0.3f);
    reverb(b, 0.3f, 0.8f, 0.3f);
    return finish(std::move(b), 0.002, 0.1);
}

Buffer warp_go() {
    Osc a, b2;
    WhiteNoise n(0x9A);
    Svf bp, lp;
    Buffer b = render(3.2, [&](double t) {
        double f = glide(t, 60, 480, 2.8);
        float drone = lp.low(a.saw(f) + b2.saw(f * 1.005), 300 + 1500 * t, 0.4) * 0.4f;
        float rush = bp.band(n.next(), glide(t, 300, 7000, 3.0), 0.4) * static_cast<float>(std::min(1.0, t / 2.5));
        // Clipping comes before the envelope, so the final fade from 2.8 to 3.2 s lowers the level
        // without changing the grit.
        return soft_clip((drone + rush) * 1.3f) * adsr(t, 2.8, 0.4, 0.1, 1.0, 0.4);
    });
    reverb(b, 0.3f, 0.85f, 0.3f);
    return finish(std::move(b), 0.01, 0.15);
}

Buffer warp_finish() {
    WhiteNoise n(0x9F);
    Osc boom, shimmer;
    Svf bp;
    Buffer b = render(1.6, [&](double t) {
        float whoosh = bp.band(n.next(), glide(t, 6000, 300, 0.35), 0.4) * decay_env(t, 0.2);
        // The thump lands 50 ms in, but its pitch glide runs from zero, so it is already falling
        // when it is first heard.
        float th = boom.sine(glide(t, 110, 35, 0.3)) * decay_env(t - 0.05, 0.35) * (t > 0.05 ? 1.0f : 0.0f);
        // The pitch wobbles by 30 Hz either way about six times a second. The oscillator runs from
        // the start; the t > 0.2 test below mutes it until its envelope begins.
        float sh = shimmer.sine(midi_hz(84) + 30 * std::sin(t * 40)) * adsr(t - 0.2, 0.4, 0.2, 0.3, 0.5, 0.8) * 0.15f;
        return soft_clip((whoosh + th * 1.2f + (t > 0.2 ? sh : 0.0f)) * 1.4f);
    });
    reverb(b, 0.35f, 0.85f, 0.35f);
    return finish(std::move(b), 0.002, 0.15);
}

// Rock breaking: gritty noise crunch, a dull thump and falling pebbles; each
// variant differs in pitch, length and grit.
Buffer rock_break(int variant) {
    WhiteNoise n(0x40C0 + static_cast<std::uint64_t>(variant));
    Prng rng(0x40C0 + static_cast<std::uint64_t>(variant) * 13);
    // The order of draws matters: pitch takes the first number and length the second, so a draw
    // added before them changes the character of the existing variants.
    const double pitch = rng.range(0.75, 1.3), len = rng.range(0.4, 0.6);
    Osc thump;
    Svf body, grit;
    float pebble = 0;
    Buffer b = render(len, [&](double t) {
        float crunch = body.low(n.next(), 500 * pitch + 2500 * pitch * std::exp(-t / 0.05), 0.3) * decay_env(t, 0.08);
        // A noise value over the threshold starts a new pebble, with the next value as its
        // strength. The threshold sinks slowly with time, so pebbles come slightly more often.
        if (n.next() > 0.985f - static_cast<float>(t) * 0.01f) pebble = n.next();
        // This decay is per sample, not per second: after 18 samples a pebble is down to about a
        // tenth.
        pebble *= 0.88f;
        float grains = grit.band(pebble, 2200 * pitch, 0.5) * decay_env(t - 0.04, len * 0.35) * 1.2f;
        float th = thump.sine(glide(t, 160 * pitch, 60 * pitch, 0.06)) * decay_env(t, 0.06) * 0.8f;
        return soft_clip((crunch * 1.3f + grains + th) * 1.8f);
    });
    return finish(std::move(b), 0.001, 0.04, -4.0f);
}

}  // namespace

Manifest make_world_sounds(const AssetWriter& out) {
    Manifest m;
    auto add = [&](const std::string& name, Buffer b) {
        m.sounds.push_back(out.sound(name, levelled(name, std::move(b))));
    };
    add("snd_dialog_call", dialog_call());
    add("snd_reward", reward());
    add("snd_upgrade", upgrade());
    add("snd_upgrading", upgrading());
    add("snd_shield", shield());
    add("snd_shield_activate", shield_activate());
    add("snd_speak_destroy", speak_destroy());
    add("snd_synth_01", synth_01());
    add("snd_warp_go", warp_go());
    add("snd_warp_finish", warp_finish());
    for (int i = 0; i < 7; ++i) add("snd_rock_break_" + std::to_string(i), rock_break(i));
    return m;
}

}  // namespace assetgen
