// Core sound effects: explosions, the engine burst, the snare zap and the
// interface sounds.
#include <algorithm>
#include <cmath>

#include "audio_synth.hpp"
#include "generators.hpp"
#include "loudness.hpp"
#include "sfx.hpp"

namespace assetgen {
namespace {

using namespace audio;
using sfx::finish;
using sfx::render;

// A deep boom: falling sub sine, a dark noise body and a sharp crack on top.
Buffer missile_hit() {
    WhiteNoise n(11), crack(12);
    Osc sub;
    Svf body, snap;
    Buffer b = render(1.2, [&](double t) {
        float s = sub.sine(38 + 120 * std::exp(-t / 0.07)) * decay_env(t, 0.32) * 1.1f;
        float nb = body.low(n.next(), 180 + 4200 * std::exp(-t / 0.09), 0.2) * decay_env(t, 0.38) * 0.9f;
        float c = snap.high(crack.next(), 1500) * decay_env(t, 0.012) * 0.8f;
        return soft_clip((s + nb + c) * 1.6f);
    });
    reverb(b, 0.18f, 0.7f, 0.5f);
    return finish(std::move(b));
}

// Crunchy: held (decimated) noise, random crackle and a mid thump.
Buffer explosion_04() {
    WhiteNoise n(21), pops(22);
    Osc thump;
    Svf tone, hp;
    float held = 0;
    int hold = 0;
    float crackle = 0;
    Buffer b = render(0.9, [&](double t) {
        if (hold-- <= 0) {
            held = n.next();
            hold = 2 + static_cast<int>(t * 6);
        }
        float body = tone.low(held, 300 + 3200 * std::exp(-t / 0.16), 0.35) * decay_env(t, 0.22);
        if (pops.next() > 0.995f - static_cast<float>(t) * 0.004f) crackle = pops.next();
        crackle *= 0.93f;
        float cr = hp.high(crackle, 900) * decay_env(t - 0.05, 0.3) * 0.7f;
        float th = thump.sine(45 + 80 * std::exp(-t / 0.05)) * decay_env(t, 0.14);
        return soft_clip((body * 1.4f + cr + th) * 2.2f);
    });
    reverb(b, 0.12f, 0.6f, 0.4f);
    return finish(std::move(b));
}

// Big mine blast: long sub, rolling rumble and late debris.
Buffer explosion_2() {
    WhiteNoise n(31), deb(32), crack(33);
    Osc sub, sub2;
    Svf rumble, snap, debris;
    float d = 0;
    Buffer b = render(1.5, [&](double t) {
        float s = (sub.sine(32 + 90 * std::exp(-t / 0.1)) + 0.5f * sub2.sine(48 + 60 * std::exp(-t / 0.2))) *
                  decay_env(t, 0.5);
        float r = rumble.low(n.next(), 140 + 2600 * std::exp(-t / 0.14), 0.3) * decay_env(t, 0.6) * 1.2f;
        float c = snap.high(crack.next(), 1200) * decay_env(t, 0.02);
        if (deb.next() > 0.992f) d = deb.next();
        d *= 0.9f;
        float db = debris.band(d, 2400, 0.4) * decay_env(t - 0.15, 0.45) * 0.9f * (t > 0.1 ? 1.0f : 0.0f);
        return soft_clip((s + r + c + db) * 1.7f);
    });
    reverb(b, 0.3f, 0.82f, 0.45f);
    return finish(std::move(b), 0.002, 0.08);
}

// Engine burst: a band of noise sweeping up and settling, over a low roar.
Buffer rocketburn() {
    WhiteNoise n(41), m(42);
    Svf band, roar_f;
    Osc roar;
    Buffer b = render(1.0, [&](double t) {
        float env = adsr(t, 0.7, 0.06, 0.2, 0.7, 0.3);
        double sweep = 500 + 2400 * std::sin(std::min(t / 0.8, 1.0) * 3.14159 * 0.5) * std::exp(-t * 0.8);
        float hiss = band.band(n.next(), sweep, 0.45) * 1.3f;
        float low = roar_f.low(roar.saw(62 + 8 * std::sin(t * 23)) * 0.5f + m.next() * 0.6f, 420, 0.2);
        return soft_clip((hiss + low * 1.2f) * env * 1.5f);
    });
    return finish(std::move(b), 0.01, 0.1);
}

// Electric buzzing zap: a wobbling square buzz, gated crackle and falling chirps.
Buffer snare() {
    WhiteNoise n(51), gate(52);
    Osc buzz, wob, chirp;
    Svf bp, hp;
    float g = 0;
    Buffer b = render(1.0, [&](double t) {
        double f = 110 + 25 * wob.sine(37);
        float bz = bp.band(buzz.square(f, 0.3), 1400, 0.55) * 0.8f;
        if (gate.next() > 0.996f) g = 1.0f;
        g *= 0.985f;
        float cr = hp.high(n.next(), 2500) * g * 0.7f;
        double ph = std::fmod(t, 0.25) / 0.25;
        float ch = chirp.sine(3200 - 2400 * ph) * static_cast<float>(std::exp(-ph * 5.0)) * 0.35f;
        float env = adsr(t, 0.85, 0.01, 0.1, 0.85, 0.15);
        return soft_clip((bz + cr + ch) * env * 1.4f);
    });
    return finish(std::move(b), 0.004, 0.06);
}

// Two-tone interface blip, up for confirm and down for cancel.
Buffer blip(double f1, double f2, double each, float brightness) {
    Osc a, b2;
    Svf lp;
    Buffer b = render(each * 2 + 0.04, [&](double t) {
        bool second = t >= each;
        double local = second ? t - each : t;
        double f = second ? f2 : f1;
        float env = adsr(local, each * 0.8, 0.003, each * 0.5, 0.6, each * 0.4);
        float s = (second ? b2.square(f, 0.35) : a.square(f, 0.35)) * 0.5f;
        return lp.low(s, 2000 + 3000 * brightness, 0.2) * env;
    });
    // Pure tones sound louder than noise at the same peak: interface blips sit lower.
    return finish(std::move(b), 0.001, 0.01, -6.0f);
}

// Shimmering rise: a detuned chord gliding up an octave, trembling, with sparkle.
Buffer hologram_on() {
    WhiteNoise n(71);
    Svf hp;
    std::vector<Osc> voices(6);
    const double base[6] = {midi_hz(57), midi_hz(64), midi_hz(69), midi_hz(72), midi_hz(76), midi_hz(81)};
    Buffer b = render(0.95, [&](double t) {
        double glide = std::pow(2.0, std::min(t / 0.45, 1.0) * 0.9);
        float s = 0;
        for (std::size_t i = 0; i < voices.size(); ++i)
            s += voices[i].sine(base[i] * glide * (1.0 + 0.004 * static_cast<double>(i))) *
                 (1.0f - 0.08f * static_cast<float>(i));
        float trem = 0.75f + 0.25f * static_cast<float>(std::sin(kTau * 18.0 * t));
        float sparkle = hp.high(n.next(), 6000) * static_cast<float>(std::min(t / 0.4, 1.0)) * 0.5f;
        float env = adsr(t, 0.6, 0.12, 0.2, 0.8, 0.33);
        return (s * 0.25f * trem + sparkle) * env;
    });
    reverb(b, 0.35f, 0.8f, 0.3f);
    return finish(std::move(b), 0.005, 0.1);
}

}  // namespace

Manifest make_explosion_sounds(const AssetWriter& out) {
    Manifest m;
    m.sounds.push_back(out.sound("snd_missile_hit", levelled("snd_missile_hit", missile_hit())));
    m.sounds.push_back(out.sound("snd_explosion_04", levelled("snd_explosion_04", explosion_04())));
    m.sounds.push_back(out.sound("snd_explosion_2", levelled("snd_explosion_2", explosion_2())));
    m.sounds.push_back(out.sound("snd_rocketburn", levelled("snd_rocketburn", rocketburn())));
    m.sounds.push_back(out.sound("snd_snare", levelled("snd_snare", snare())));
    return m;
}

Manifest make_ui_sounds(const AssetWriter& out) {
    Manifest m;
    m.sounds.push_back(out.sound("snd_select", levelled("snd_select", blip(880, 1320, 0.055, 0.8f))));
    m.sounds.push_back(out.sound("snd_cancel", levelled("snd_cancel", blip(660, 415, 0.07, 0.3f))));
    m.sounds.push_back(out.sound("snd_hologram_on", levelled("snd_hologram_on", hologram_on())));
    return m;
}

}  // namespace assetgen
