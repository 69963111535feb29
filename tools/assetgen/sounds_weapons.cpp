// Weapon, enemy and boss sounds. The hero's shots are bright and short; enemy
// shots lower and rougher, so the ear tells them apart as the eye does.
#include <cmath>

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

// A laser "pew": a pulse wave falling in pitch, with a little noise on the attack.
Buffer pew(double f0, double f1, double seconds, double width, float noise_amt, std::uint64_t seed,
           float peak = -4.0f) {
    Osc o;
    WhiteNoise n(seed);
    Svf lp, hp;
    Buffer b = render(seconds, [&](double t) {
        double f = glide(t, f0, f1, seconds * 0.8);
        float tone = o.square(f, width) * 0.6f;
        float hiss = hp.high(n.next(), 3000) * decay_env(t, 0.02) * noise_amt;
        float env = decay_env(t, seconds * 0.35) * static_cast<float>(std::min(1.0, t / 0.002));
        return lp.low(tone + hiss, 1500 + f * 3, 0.2) * env;
    });
    return finish(std::move(b), 0.001, 0.02, peak);
}

// The sniper's shot is a beam that burns for 60 frames: a crack, then a thin
// sizzling tone that fades over the second the beam is on.
Buffer sniper_beam() {
    Osc tone, wob;
    WhiteNoise n(0x11);
    Svf bp, hp;
    Buffer b = render(1.1, [&](double t) {
        float crack = hp.high(n.next(), 2000) * decay_env(t, 0.015) * 1.2f;
        double f = 1250 + 40 * wob.sine(17);
        float sizzle = bp.band(tone.saw(f) + n.next() * 0.4f, f * 1.5, 0.7) * adsr(t, 1.0, 0.005, 0.1, 0.7, 0.1);
        return soft_clip((crack + sizzle * 0.9f) * 1.4f);
    });
    return finish(std::move(b), 0.001, 0.05, -5.0f);
}

Buffer plasma_bullet() {
    Osc car, mod;
    WhiteNoise n(0x91);
    Svf bp;
    Buffer b = render(0.24, [&](double t) {
        double f = glide(t, 1600, 380, 0.18);
        double m = mod.sine(f * 1.5) * 2.5 * std::exp(-t / 0.06);
        double p = car.phase();
        car.sine(f);
        float tone = sin_cycles(p + m / kTau);
        float fizz = bp.band(n.next(), 5000, 0.3) * decay_env(t, 0.04) * 0.4f;
        return (tone + fizz) * decay_env(t, 0.07);
    });
    return finish(std::move(b), 0.001, 0.02, -4.0f);
}

Buffer shot_06() {
    Osc body, sub;
    WhiteNoise n(0x96);
    Svf lp;
    Buffer b = render(0.3, [&](double t) {
        float s = body.saw(glide(t, 420, 90, 0.12)) * 0.6f + sub.sine(glide(t, 160, 50, 0.1));
        float crack = n.next() * decay_env(t, 0.008) * 0.5f;
        return soft_clip(lp.low(s + crack, 2400, 0.3) * decay_env(t, 0.08) * 1.8f);
    });
    return finish(std::move(b));
}

Buffer shotgun() {
    WhiteNoise n(0x5C);
    Osc thump;
    Svf lp;
    Buffer b = render(0.45, [&](double t) {
        float blast = lp.low(n.next(), 300 + 5000 * std::exp(-t / 0.04), 0.2) * decay_env(t, 0.09);
        float th = thump.sine(glide(t, 140, 45, 0.08)) * decay_env(t, 0.09);
        return soft_clip((blast * 1.4f + th) * 2.0f);
    });
    reverb(b, 0.1f, 0.6f, 0.5f);
    return finish(std::move(b));
}

Buffer guncharge() {
    Osc o, click;
    WhiteNoise n(0x6C);
    Svf bp;
    Buffer b = render(0.5, [&](double t) {
        // "Chk" then a short rising whirr.
        float chk = (bp.band(n.next(), 2500, 0.5) + click.square(900) * 0.3f) * decay_env(t, 0.01);
        float whirr = o.saw(glide(t - 0.06, 300, 1400, 0.3)) * adsr(t - 0.06, 0.3, 0.03, 0.1, 0.7, 0.1) * 0.35f;
        return chk + (t > 0.06 ? whirr : 0.0f);
    });
    lowpass(b, 4500);
    return finish(std::move(b), 0.001, 0.04, -4.0f);
}

Buffer launcher_empty() {
    WhiteNoise n(0x1E);
    Svf bp;
    Osc buzz;
    Buffer b = render(0.3, [&](double t) {
        float clicks = bp.band(n.next(), 1800, 0.6) *
                       (decay_env(t, 0.006) + decay_env(t - 0.09, 0.006) * (t > 0.09 ? 1.0f : 0.0f));
        float dud = buzz.square(70, 0.3) * adsr(t - 0.09, 0.1, 0.005, 0.05, 0.5, 0.08) * 0.2f;
        return clicks + dud;
    });
    return finish(std::move(b), 0.001, 0.03, -5.0f);
}

// The Bolter fires every 8 to 17 frames: a tight thump and a short hiss of the
// bolt leaving, over before the next one so a burst stays a rhythm, not a wash.
Buffer launcher_shot() {
    WhiteNoise n(0x15);
    Osc thump, zip;
    Svf bp, lp;
    Buffer b = render(0.28, [&](double t) {
        float th = thump.sine(glide(t, 150, 50, 0.07)) * decay_env(t, 0.05);
        float hiss = bp.band(n.next(), glide(t, 3200, 900, 0.12), 0.5) * decay_env(t, 0.035);
        float z = zip.square(glide(t, 900, 300, 0.08), 0.3) * decay_env(t, 0.025) * 0.35f;
        return soft_clip((th * 1.3f + lp.low(hiss + z, 6000) * 1.1f) * 1.6f);
    });
    return finish(std::move(b), 0.001, 0.03);
}

Buffer missile_shoot() {
    WhiteNoise n(0x35);
    Svf bp;
    Osc hum;
    Buffer b = render(0.65, [&](double t) {
        float w = bp.band(n.next(), glide(t, 800, 3600, 0.4), 0.5) * adsr(t, 0.3, 0.03, 0.1, 0.8, 0.32);
        float h = hum.saw(glide(t, 180, 360, 0.5)) * adsr(t, 0.3, 0.05, 0.1, 0.5, 0.3) * 0.15f;
        return w + h;
    });
    return finish(std::move(b), 0.002, 0.05, -4.0f);
}

Buffer missiles_out() {
    Osc o;
    Buffer b = render(0.42, [&](double t) {
        // Two falling beeps: empty.
        double local = t < 0.2 ? t : t - 0.2;
        double f = t < 0.2 ? 880 : 660;
        return o.square(f, 0.5) * adsr(local, 0.12, 0.003, 0.03, 0.7, 0.05) * 0.5f;
    });
    lowpass(b, 3500);
    return finish(std::move(b), 0.001, 0.02, -6.0f);
}

Buffer rocketload() {
    WhiteNoise n(0x10);
    Svf bp, bp2;
    Osc servo;
    Buffer b = render(0.55, [&](double t) {
        float clunk = bp.band(n.next(), 700, 0.5) * decay_env(t, 0.03) * 1.2f;
        float whine = servo.saw(glide(t - 0.05, 500, 900, 0.25)) * adsr(t - 0.05, 0.25, 0.02, 0.05, 0.6, 0.05) * 0.2f;
        float click = bp2.band(n.next(), 3500, 0.6) * decay_env(t - 0.38, 0.006) * (t > 0.38 ? 1.0f : 0.0f) * 1.5f;
        return clunk + (t > 0.05 ? whine : 0.0f) + click;
    });
    lowpass(b, 6000);
    return finish(std::move(b), 0.001, 0.03, -4.0f);
}

// The player's beam: a bright, steady hum that loops while the beam is on.
Buffer playerbeam() {
    Osc a, b2, c, trem;
    WhiteNoise n(0xBE);
    Svf bp, lp;
    Buffer b = render_loop(2.0, [&](double) {
        float s = a.saw(220) * 0.4f + b2.saw(220.0 * 1.5 * 1.002) * 0.3f + c.sine(440) * 0.3f;
        float hiss = bp.band(n.next(), 4200, 0.4) * 0.3f;
        // 8 Hz shimmer: a whole number of cycles in the 2 s loop.
        float tr = 0.85f + 0.15f * trem.sine(8.0);
        return lp.low(s + hiss, 3200, 0.2) * tr;
    });
    return finish_loop(std::move(b), -5.0f);
}

Buffer beam_charge() {
    Osc o, trem;
    WhiteNoise n(0xBC);
    Svf hp;
    Buffer b = render(1.3, [&](double t) {
        double f = glide(t, 180, 1400, 1.1);
        float tr = 0.6f + 0.4f * trem.sine(6 + 20 * t);
        float s = o.saw(f) * 0.4f * tr + hp.high(n.next(), 5000) * static_cast<float>(t / 1.3) * 0.3f;
        return s * adsr(t, 1.1, 0.05, 0.2, 0.9, 0.2);
    });
    lowpass(b, 5000);
    return finish(std::move(b), 0.003, 0.05);
}

Buffer beam_off() {
    Osc o;
    WhiteNoise n(0xB0);
    Svf lp;
    Buffer b = render(0.55, [&](double t) {
        float s = o.saw(glide(t, 900, 120, 0.45)) * 0.5f + n.next() * 0.15f;
        return lp.low(s, glide(t, 4000, 300, 0.5), 0.3) * decay_env(t, 0.2);
    });
    return finish(std::move(b), 0.002, 0.05, -4.0f);
}

Buffer enemy_shoot2() {
    Osc o;
    WhiteNoise n(0xE2);
    Svf lp;
    Buffer b = render(0.22, [&](double t) {
        float s = o.saw(glide(t, 700, 160, 0.18)) * 0.6f + n.next() * 0.25f * decay_env(t, 0.04);
        return lp.low(s, 2200, 0.35) * decay_env(t, 0.07);
    });
    return finish(std::move(b), 0.001, 0.02, -4.0f);
}

// Insect-like charge: a chittering buzz rising, repeated while charging.
Buffer bug_laser_charge() {
    Osc o, gate;
    Svf bp;
    // 80 frames of charge are 1.33 s: the rise spans them and holds a little past.
    Buffer b = render(1.5, [&](double t) {
        double f = glide(t, 200, 900, 1.33);
        float chitter = gate.square(24 + 30 * t, 0.4) * 0.5f + 0.5f;
        return bp.band(o.saw(f), f * 2.5, 0.6) * chitter * adsr(t, 1.3, 0.05, 0.1, 0.9, 0.2);
    });
    return finish(std::move(b), 0.004, 0.06, -4.0f);
}

Buffer bug_laser_fire() {
    Osc a, b2, wob;
    WhiteNoise n(0xBF);
    Svf bp, hp;
    // The burn lasts 120 frames (2 s) and is stopped by the game: no dip before that.
    Buffer b = render(2.2, [&](double t) {
        double f = 140 + 20 * wob.sine(13);
        float s = bp.band(a.saw(f) + b2.square(f * 1.01, 0.3), 1600, 0.5) + hp.high(n.next(), 3000) * 0.3f;
        return soft_clip(s * 1.5f) * adsr(t, 2.05, 0.01, 0.1, 0.9, 0.15);
    });
    return finish(std::move(b), 0.003, 0.06);
}

Buffer boss_attacking() {
    Osc o;
    Buffer b = render(0.65, [&](double t) {
        // Klaxon: two tones alternating fast.
        double f = std::fmod(t, 0.125) < 0.0625 ? 620 : 465;
        return o.square(f, 0.5) * adsr(t, 0.55, 0.01, 0.1, 0.9, 0.1) * 0.5f;
    });
    lowpass(b, 3000);
    // A square klaxon is loud for its peak; keep it from drowning the fight.
    return finish(std::move(b), 0.002, 0.04, -9.0f);
}

// A deep charge over the 220 frames before the boss laser.
Buffer boss_charge() {
    Osc a, b2, pulse;
    WhiteNoise n(0xBC2);
    Svf lp, bp;
    Buffer b = render(3.7, [&](double t) {
        double f = glide(t, 40, 160, 3.5);
        float drone = lp.low(a.saw(f) + b2.saw(f * 1.503), 200 + 900 * t, 0.5) * 0.5f;
        float rate = static_cast<float>(3 + 14 * t / 3.7);
        float pul = 0.7f + 0.3f * pulse.sine(rate);
        float rise = bp.band(n.next(), glide(t, 300, 5000, 3.6), 0.5) * static_cast<float>(t / 3.7) * 0.6f;
        return soft_clip((drone * pul + rise) * 1.4f) * adsr(t, 3.5, 0.3, 0.1, 1.0, 0.2);
    });
    return finish(std::move(b), 0.01, 0.1);
}

// The boss laser, looping while it fires.
Buffer boss_laser() {
    Osc a, b2, c, wob;
    WhiteNoise n(0xB1A);
    Svf bp, lp;
    Buffer b = render_loop(2.0, [&](double) {
        double w = 1.0 + 0.02 * wob.sine(6.0);
        float s = a.saw(55 * w) * 0.5f + b2.saw(110 * w * 1.003) * 0.4f + c.square(165 * w, 0.4) * 0.25f;
        float roar = bp.band(n.next(), 1200, 0.3) * 0.5f;
        return soft_clip(lp.low(s + roar, 2600, 0.3) * 1.8f);
    });
    return finish_loop(std::move(b), -3.0f);
}

Buffer servo(bool opening, std::uint64_t seed) {
    Osc o;
    WhiteNoise n(seed);
    Svf bp, hiss;
    const double f0 = opening ? 180 : 520, f1 = opening ? 520 : 160;
    Buffer b = render(0.85, [&](double t) {
        float whine = o.saw(glide(t, f0, f1, 0.45)) * adsr(t, 0.45, 0.03, 0.1, 0.8, 0.05) * 0.3f;
        double clunk_t = opening ? 0.5 : 0.48;
        float clunk = bp.band(n.next(), 260, 0.4) * decay_env(t - clunk_t, 0.05) * (t > clunk_t ? 2.0f : 0.0f);
        float air = opening ? hiss.high(n.next(), 3000) * adsr(t - 0.5, 0.15, 0.01, 0.1, 0.6, 0.15) * 0.3f : 0.0f;
        return whine + clunk + (t > 0.5 ? air : 0.0f);
    });
    lowpass(b, 5000);
    return finish(std::move(b), 0.003, 0.05);
}

Buffer boss_shot() {
    Osc zap, sub;
    WhiteNoise n(0xB5);
    Svf lp;
    Buffer b = render(0.5, [&](double t) {
        float z = zap.square(glide(t, 700, 80, 0.25), 0.4) * decay_env(t, 0.12) * 0.6f;
        float th = sub.sine(glide(t, 120, 40, 0.15)) * decay_env(t, 0.14);
        return soft_clip(lp.low(z + th + n.next() * decay_env(t, 0.01) * 0.4f, 2500, 0.3) * 1.8f);
    });
    return finish(std::move(b));
}

// 240 frames (4 s) before each barrage: a resonant sweep with growing crackle that
// peaks as the first shells leave.
Buffer bosscharge() {
    Osc a;
    WhiteNoise n(0xBC3);
    Svf res, hp;
    Buffer b = render(4.1, [&](double t) {
        float s = res.band(a.saw(70) + n.next() * 0.3f, glide(t, 160, 3200, 3.9), 0.85) * 0.8f;
        // Two draws, two statements: their order must not be left to the compiler.
        const float grain = hp.high(n.next(), 4000);
        const float gate = n.next() > 0.6f ? 1.0f : 0.0f;
        float crackle = grain * gate * static_cast<float>(t / 4.0) * 0.3f;
        // The band thins as it climbs: lift it so the sweep swells instead.
        const float swell = 0.4f + 1.2f * static_cast<float>(t / 4.0);
        return (s * swell + crackle) * adsr(t, 3.95, 0.4, 0.1, 1.0, 0.15);
    });
    return finish(std::move(b), 0.01, 0.08);
}

}  // namespace

Manifest make_weapon_sounds(const AssetWriter& out) {
    Manifest m;
    auto add = [&](const char* name, Buffer b) { m.sounds.push_back(out.sound(name, levelled(name, std::move(b)))); };
    add("snd_shoot_1_0", pew(1900, 520, 0.13, 0.5, 0.3f, 0x10));
    add("snd_shoot_1_1", sniper_beam());
    add("snd_enemy_shoot", pew(760, 240, 0.17, 0.25, 0.4f, 0xE1));
    add("snd_enemy_shoot2", enemy_shoot2());
    add("snd_plasma_bullet", plasma_bullet());
    add("snd_shot_06", shot_06());
    add("snd_shotgun", shotgun());
    add("snd_guncharge", guncharge());
    add("snd_launcher_empty", launcher_empty());
    add("snd_launcher_shot", launcher_shot());
    add("snd_missile_shoot", missile_shoot());
    add("snd_missiles_out", missiles_out());
    add("snd_rocketload", rocketload());
    add("snd_playerbeam", playerbeam());
    add("snd_beam_charge", beam_charge());
    add("snd_beam_off", beam_off());
    add("snd_bug_laser_charge", bug_laser_charge());
    add("snd_bug_laser_fire", bug_laser_fire());
    add("snd_boss_attacking", boss_attacking());
    add("snd_boss_charge", boss_charge());
    add("snd_boss_laser", boss_laser());
    add("snd_boss_open", servo(true, 0xB0E));
    add("snd_boss_close", servo(false, 0xB0C));
    add("snd_boss_shot", boss_shot());
    add("snd_bosscharge", bosscharge());
    return m;
}

}  // namespace assetgen
