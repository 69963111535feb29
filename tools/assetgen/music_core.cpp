#include "music_core.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen::music {

using namespace audio;

namespace {

// render_note cuts off whatever runs beyond this, so it must exceed the ring-out of a note begun
// near the loop end, such as the bell's 2.5 s.
constexpr double kTail = 8.0;  // seconds of release and echo rendered past the loop end

int pitch_class(std::string_view s, std::size_t& i) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G') throw std::runtime_error("bad note name: " + std::string(s));
    int pc = base[s[i] - 'A'];
    ++i;
    if (i < s.size() && s[i] == '#')
        ++pc, ++i;
    else if (i < s.size() && s[i] == 'b')
        --pc, ++i;
    return (pc + 12) % 12;
}

}  // namespace

// What follows the pitch must begin with a number; std::stoi throws when the octave is left out.
int note_number(std::string_view name) {
    std::size_t i = 0;
    int pc = pitch_class(name, i);
    // Octave numbers start at C; B#/Cb edge cases are not used.
    int octave = std::stoi(std::string(name.substr(i)));
    // C4 is 60 in this numbering: A4 gives (4 + 1) * 12 + 9 = 69.
    int midi = (octave + 1) * 12 + pc;
    return midi;
}

// Reads tokens of the form name:beats. The text "E5:2 D5:1" yields MIDI 76 at beat 0 for 2 beats,
// then 74 at beat 2 for 1. Bar strokes count as blanks and are not checked against the beats.
std::vector<Note> phrase(std::string_view text) {
    std::vector<Note> out;
    double beat = 0, len = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|' || text[i] == '\n')) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '|' && text[j] != '\n') ++j;
        std::string_view tok = text.substr(i, j - i);
        i = j;
        auto colon = tok.find(':');
        // Without a colon the position is npos, and substr then takes the whole token as the name.
        // The length stays that of the token before, or 1 at the start.
        std::string_view name = tok.substr(0, colon);
        if (colon != std::string_view::npos) len = std::stod(std::string(tok.substr(colon + 1)));
        // A rest adds no note but still moves the beat on below.
        if (name != "r") out.push_back({beat, len, note_number(name)});
        beat += len;
    }
    return out;
}

Chord chord(std::string_view symbol) {
    std::size_t i = 0;
    int root = pitch_class(symbol, i);
    std::string_view q = symbol.substr(i);
    std::vector<int> iv;
    if (q.empty())
        iv = {0, 4, 7};
    else if (q == "m")
        iv = {0, 3, 7};
    else if (q == "7")
        iv = {0, 4, 7, 10};
    else if (q == "m7")
        iv = {0, 3, 7, 10};
    else if (q == "maj7")
        iv = {0, 4, 7, 11};
    else if (q == "sus4")
        iv = {0, 5, 7};
    else if (q == "m9")
        iv = {0, 3, 7, 10, 14};
    else if (q == "add9")
        iv = {0, 4, 7, 14};
    else
        throw std::runtime_error("unknown chord quality: " + std::string(symbol));
    Chord c{root, {}};
    for (int v : iv) c.tones.push_back((root + v) % 12);
    return c;
}

// Puts each tone at its first place at or above `low`, so chords stay within low to low + 11 and
// change inversion instead of leaping. C major with low 55 gives 60, 64 and 55, sorted to 55, 60,
// 64.
std::vector<int> voicing(const Chord& c, int low) {
    std::vector<int> v;
    for (int pc : c.tones) {
        int n = low + ((pc - low) % 12 + 12) % 12;
        v.push_back(n);
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// total_ is computed from loop_ and the buses from total_. Members are initialised in the order of
// their declaration, so the class must declare them in this order too.
Song::Song(double bpm, int bars, double swing)
    : bpm_(bpm),
      swing_(swing),
      loop_(frames(bars * 4 * 60.0 / bpm)),
      total_(loop_ + frames(kTail)),
      buses_(static_cast<std::size_t>(Bus::Count), Buffer(total_, 0.0f)) {
    // Drum one-shots, made once per song.
    drums_.resize(static_cast<std::size_t>(Drum::Count));
    // All drums draw from this one noise stream in turn, so adding, lengthening or reordering a
    // drum changes the noise in those after it.
    WhiteNoise n(0xD2);
    // Calls fn once per sample in rising time. The oscillators and filters captured by the drums
    // keep state between calls, which is why each block below declares its own.
    auto make = [&](Drum d, double secs, auto fn) {
        Buffer b(frames(secs));
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = fn(static_cast<double>(i) / kRate);
        fade_edges(b, 0.0005, 0.01);
        drums_[static_cast<std::size_t>(d)] = std::move(b);
    };
    {
        Osc o;
        make(Drum::Kick, 0.5, [&](double t) {
            // The pitch falls from 168 Hz towards 48 Hz with a 30 ms time constant, giving the
            // thump.
            float body = o.sine(48 + 120 * std::exp(-t / 0.03)) * decay_env(t, 0.24);
            float click = n.next() * decay_env(t, 0.0015) * 0.4f;
            return soft_clip((body + click) * 1.8f) * 0.9f;
        });
    }
    {
        Osc o;
        Svf f;
        make(Drum::Snare, 0.4, [&](double t) {
            float tone = o.sine(190 - 30 * t) * decay_env(t, 0.06) * 0.55f;
            float rattle = f.band(n.next(), 2600, 0.15) * decay_env(t, 0.13) * 0.9f;
            return soft_clip((tone + rattle) * 1.4f) * 0.8f;
        });
    }
    {
        Svf f;
        make(Drum::Clap, 0.35, [&](double t) {
            // Three quick bursts and a tail, like several hands.
            double k = t < 0.03 ? std::exp(-std::fmod(t, 0.01) / 0.003) : std::exp(-(t - 0.03) / 0.09);
            // The fmod restarts the envelope every 10 ms, so bursts fall at 0, 10 and 20 ms; from
            // 30 ms a single decay takes over at full level.
            return f.band(n.next(), 1300, 0.3) * static_cast<float>(k) * 1.2f;
        });
    }
    {
        Svf f;
        make(Drum::Hat, 0.08, [&](double t) { return f.high(n.next(), 7500, 0.2) * decay_env(t, 0.018) * 0.5f; });
    }
    {
        Svf f;
        make(Drum::OpenHat, 0.45, [&](double t) { return f.high(n.next(), 6500, 0.25) * decay_env(t, 0.14) * 0.42f; });
    }
    {
        Svf f, g;
        make(Drum::Crash, 2.2, [&](double t) {
            // One noise value feeds both filters, so they shape the same sound in two bands and
            // the stream advances by one per sample.
            float x = n.next();
            return (f.high(x, 4200, 0.1) * 0.7f + g.band(x, 7000, 0.2) * 0.4f) * decay_env(t, 0.7) * 0.5f;
        });
    }
    {
        Svf f;
        make(Drum::Shaker, 0.09, [&](double t) {
            float env = static_cast<float>(std::min(t / 0.012, 1.0)) * decay_env(t - 0.012, 0.03);
            return f.high(n.next(), 5200, 0.1) * env * 0.35f;
        });
    }
    {
        Osc o;
        Svf f;
        make(Drum::Rim, 0.06, [&](double t) {
            return (o.sine(1650) * 0.6f + f.band(n.next(), 3000, 0.4) * 0.5f) * decay_env(t, 0.012);
        });
    }
}

// Turns a beat into a start frame, delaying odd sixteenths when swing is on. With swing 0.3, beat
// 1.75 is sixteenth 7 and moves to 1.825; beat 2.5 is sixteenth 10 and stays.
std::size_t Song::at(double beat) const {
    double sixteenth = beat * 4.0;
    // The small offset keeps a product such as 6.9999999 from being floored to 6.
    double whole = std::floor(sixteenth + 1e-6);
    double t = beat;
    // Beats that lie between sixteenths fail the tolerance test and are left where they are.
    if (swing_ > 0 && std::fabs(sixteenth - whole) < 1e-6 && static_cast<long>(whole) % 2 == 1) t += swing_ * 0.25;
    return static_cast<std::size_t>(std::lround(t * seconds_per_beat() * kRate));
}

namespace {

// Adds a note rendered by `fn(t, i)` (t seconds since the note start) over `seconds`.
template <typename Fn>
void render_note(Buffer& bus, std::size_t start, double seconds, Fn&& fn) {
    // Clamps the note to the room left in the bus. The comparison comes first because the sizes
    // are unsigned, and a start beyond the end would wrap to a huge count.
    std::size_t n = std::min(frames(seconds), bus.size() > start ? bus.size() - start : 0);
    // Samples are added, so overlapping notes sum. fn must be called in order, once per sample,
    // since the voices advance their oscillators and filters inside it.
    for (std::size_t i = 0; i < n; ++i) bus[start + i] += fn(static_cast<double>(i) / kRate);
}

}  // namespace

// `len` covers the held part, and the release is rendered on top of it, so a pad sounds 1.6 s
// longer than its beats. The other sustained voices work the same way.
void Song::pad(double beat, double beats, int midi, float vel, double cutoff, double attack) {
    const double len = beats * seconds_per_beat(), release = 1.6;
    const double hz = midi_hz(midi);
    // Each pad takes the next seed for its starting phases, so stacked notes differ yet repeat
    // from run to run. Flute and riser use the same counter, so inserting one of these notes
    // changes the seeds of those after it.
    Prng rng(voice_seed_++);
    Osc a(rng.uniform()), b(rng.uniform()), c(rng.uniform()), lfo(rng.uniform());
    Svf f;
    double cut = cutoff;
    int tick = 0;
    render_note(bus(Bus::Pad), at(beat), len + release, [&](double t) {
        float env = adsr(t, len, attack, 0.5, 0.85, release);
        // Two saws 0.4% above and below pitch beat slowly against each other; the third lies an
        // octave lower.
        float s = a.saw(hz * 0.996) + b.saw(hz * 1.004) + 0.6f * c.saw(hz * 0.5);
        if (tick-- <= 0) {  // the slow sweep needs no per-sample update
            tick = 32;
            // The counter goes from 32 down to 0, so this runs every 33rd sample. The rate is
            // multiplied by 33 to make up for it, and the sweep stays at 0.15 Hz; change both
            // numbers together.
            cut = cutoff * (0.8 + 0.25 * lfo.sine(0.15 * 33.0));
        }
        return f.low(s, cut, 0.15) * env * vel * 0.12f;
    });
}

void Song::bass(double beat, double beats, int midi, float vel, double bright) {
    const double len = beats * seconds_per_beat(), release = 0.05;
    const double hz = midi_hz(midi);
    Osc a, sub;
    Svf f;
    render_note(bus(Bus::Bass), at(beat), len + release, [&](double t) {
        float env = adsr(t, len, 0.004, 0.12, 0.75, release);
        // The filter snaps shut from 160 + 1400 * bright towards 160 Hz, which makes the attack of
        // the note.
        double cut = 160 + 1400 * bright * std::exp(-t / 0.09);
        // The sine bypasses the filter, so the fundamental keeps its weight even when `bright` is
        // low.
        float s = f.low(a.saw(hz), cut, 0.35) + 0.5f * sub.sine(hz);
        return s * env * vel * 0.5f;
    });
}

void Song::round_bass(double beat, double beats, int midi, float vel) {
    const double len = beats * seconds_per_beat(), release = 0.06;
    const double hz = midi_hz(midi);
    Osc a, b;
    Svf f;
    render_note(bus(Bus::Bass), at(beat), len + release, [&](double t) {
        float env = adsr(t, len, 0.006, 0.2, 0.7, release);
        float s = a.sine(hz) + 0.35f * f.low(b.triangle(hz * 2.0), 600 + 700 * std::exp(-t / 0.05), 0.1);
        // Clipping comes before the envelope and velocity, so soft and fading notes keep the same
        // warmth as loud ones.
        return soft_clip(s * 1.3f) * env * vel * 0.5f;
    });
}

void Song::pluck(double beat, double beats, int midi, float vel, double bright) {
    const double len = beats * seconds_per_beat(), release = 0.12;
    const double hz = midi_hz(midi);
    Osc a, b;
    Svf f;
    render_note(bus(Bus::Arp), at(beat), len + release, [&](double t) {
        float env = adsr(t, len, 0.002, 0.15, 0.3, release);
        // `bright` scales only the opening sweep; the filter settles towards 500 Hz whatever its
        // value.
        double cut = 500 + 3800 * bright * std::exp(-t / 0.07);
        float s = a.saw(hz) * 0.6f + b.square(hz * 1.003, 0.4) * 0.4f;
        return f.low(s, cut, 0.25) * env * vel * 0.22f;
    });
}

void Song::lead(double beat, double beats, int midi, float vel, double bright) {
    const double len = beats * seconds_per_beat(), release = 0.25;
    const double hz = midi_hz(midi);
    Osc a, b, vib;
    Svf f;
    render_note(bus(Bus::Lead), at(beat), len + release, [&](double t) {
        float env = adsr(t, len, 0.02, 0.3, 0.8, release);
        // Vibrato fades in on held notes.
        double depth = 0.006 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.4));
        // The depth is zero for the first 0.25 s and reaches 0.6% at 0.65 s, so short notes stay
        // steady.
        double f0 = hz * (1.0 + depth * vib.sine(5.5));
        float s = a.saw(f0) * 0.6f + b.square(f0 * 0.998, 0.5) * 0.35f;
        double cut = (1400 + 2000 * bright) * (0.7 + 0.3 * std::exp(-t / 0.3));
        return f.low(s, cut, 0.2) * env * vel * 0.2f;
    });
}

void Song::flute(double beat, double beats, int midi, float vel) {
    const double len = beats * seconds_per_beat(), release = 0.2;
    const double hz = midi_hz(midi);
    Osc a, b, vib;
    WhiteNoise breath(voice_seed_++);
    Svf f;
    render_note(bus(Bus::Lead), at(beat), len + release, [&](double t) {
        float env = adsr(t, len, 0.04, 0.2, 0.85, release);
        double f0 = hz * (1.0 + 0.005 * std::min(1.0, t / 0.5) * vib.sine(5.0));
        // The breath noise is centred on twice the note's frequency and follows the vibrato, so it
        // blends with the tone.
        float s = a.sine(f0) + 0.25f * b.triangle(f0 * 2.0) + f.band(breath.next(), f0 * 2.0, 0.6) * 0.15f;
        return s * env * vel * 0.25f;
    });
}

// Takes no length: a bell rings for 2.5 s wherever it is placed.
void Song::bell(double beat, int midi, float vel) {
    const double hz = midi_hz(midi);
    Osc car, mod;
    render_note(bus(Bus::Keys), at(beat), 2.5, [&](double t) {
        double index = 2.2 * std::exp(-t / 0.25);
        // The modulator runs at 3.5 times the pitch; the ratio is not whole, so the overtones are
        // inharmonic, as in metal. The falling index lets them fade before the tone does.
        double m = mod.sine(hz * 3.5) * index;
        // Phase modulation: the carrier's phase is nudged by the modulator.
        double p = car.phase();
        // Called only to advance the phase, its result being dropped. The phase is read before it,
        // and m is divided by kTau because it is in radians while sin_cycles counts cycles.
        car.sine(hz);
        float s = sin_cycles(p + m / kTau);
        return s * decay_env(t, 0.7) * static_cast<float>(std::min(1.0, t / 0.002)) * vel * 0.16f;
    });
}

void Song::epiano(double beat, double beats, int midi, float vel) {
    const double len = beats * seconds_per_beat(), release = 0.3;
    const double hz = midi_hz(midi);
    Osc car, mod, tine;
    render_note(bus(Bus::Keys), at(beat), len + release, [&](double t) {
        float env = adsr(t, len, 0.003, 1.2, 0.35, release);
        double index = 0.3 + 1.4 * std::exp(-t / 0.18);
        // Here the modulator runs at the note's own pitch, so the overtones stay harmonic. The
        // index drops from 1.7 to 0.3, a bright strike that mellows.
        double m = mod.sine(hz) * index;
        double p = car.phase();
        car.sine(hz);
        float body = sin_cycles(p + m / kTau);
        float ping = tine.sine(hz * 14.0) * decay_env(t, 0.02) * 0.15f;
        return (body + ping) * env * vel * 0.14f;
    });
}

// Note beats are relative to the phrase, so `beat` places it in the song; `transpose` is in
// semitones.
void Song::melody(double beat, const std::vector<Note>& notes, float vel, int transpose, Voice voice) {
    for (const auto& n : notes) {
        // Slightly detached, so repeated notes speak.
        if (voice == Voice::Lead)
            lead(beat + n.beat, n.beats * 0.95, n.midi + transpose, vel);
        else
            flute(beat + n.beat, n.beats * 0.95, n.midi + transpose, vel);
    }
}

void Song::hit(Drum d, double beat, float vel) {
    std::size_t start = at(beat);
    mix_into(bus(Bus::Drums), drums_[static_cast<std::size_t>(d)], vel, start);
    // Kick positions are kept for the pad ducking in finish. They arrive in call order, not in
    // time order.
    if (d == Drum::Kick) kicks_.push_back(start);
}

// The filter climbs from 400 to 6400 Hz and the level from 0 to full, both by the square of the
// time, so most of the rise comes late. There is no release: it stops dead at its end, where a
// downbeat should take over.
void Song::riser(double beat, double beats, float vel) {
    const double len = beats * seconds_per_beat();
    WhiteNoise n(voice_seed_++);
    Svf f;
    render_note(bus(Bus::Fx), at(beat), len, [&](double t) {
        double u = t / len;
        return f.band(n.next(), 400 + 6000 * u * u, 0.5) * static_cast<float>(u * u) * vel * 0.5f;
    });
}

namespace {

void pump(Buffer& pads, std::vector<std::size_t> kicks, float depth) {
    if (kicks.empty() || depth <= 0) return;
    std::sort(kicks.begin(), kicks.end());
    const double n = static_cast<double>(pads.size());
    // Before the first kick, the last kick of the previous time round still counts.
    double last = static_cast<double>(kicks.back()) - n;
    std::size_t k = 0;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        while (k < kicks.size() && kicks[k] <= i) last = static_cast<double>(kicks[k++]);
        // `last` may be negative, as the wrapped kick lies before frame 0; the distance still
        // comes out positive.
        double since = static_cast<double>(i) - last;
        pads[i] *= 1.0f - depth * static_cast<float>(std::exp(-since / (0.11 * kRate)));
    }
}

}  // namespace

Buffer Song::finish(const Mix& mix) {
    for (auto& b : buses_) {
        for (std::size_t i = 0; i + loop_ < b.size(); ++i) b[i] += b[loop_ + i];
        b.resize(loop_);
    }
    pump(bus(Bus::Pad), kicks_, mix.pump);
    const double spb = seconds_per_beat();
    const double warm = 6.0;
    looped(bus(Bus::Arp), warm, [&](Buffer& b) { echo(b, mix.arp_echo_beats * spb, 0.4f, mix.arp_echo, 2800); });
    looped(bus(Bus::Lead), warm, [&](Buffer& b) { echo(b, mix.lead_echo_beats * spb, 0.35f, mix.lead_echo, 3000); });

    // One shared room: each bus sends its share, the reverb runs once.
    Buffer send(loop_, 0.0f);
    mix_into(send, bus(Bus::Pad), mix.pad * mix.pad_reverb);
    mix_into(send, bus(Bus::Keys), mix.keys * mix.pad_reverb * 0.8f);
    mix_into(send, bus(Bus::Lead), mix.lead * mix.lead_reverb);
    mix_into(send, bus(Bus::Arp), mix.arp * mix.lead_reverb * 0.7f);
    mix_into(send, bus(Bus::Drums), mix.drums * mix.drum_reverb);
    mix_into(send, bus(Bus::Fx), mix.fx * 0.4f);
    looped(send, warm, [](Buffer& b) { reverb(b, 1.0f, 0.87f, 0.35f, false); });

    Buffer out(loop_, 0.0f);
    const std::pair<Bus, float> gains[] = {{Bus::Pad, mix.pad},   {Bus::Bass, mix.bass}, {Bus::Arp, mix.arp},
                                           {Bus::Lead, mix.lead}, {Bus::Keys, mix.keys}, {Bus::Drums, mix.drums},
                                           {Bus::Fx, mix.fx}};
    for (const auto& [b, g] : gains) mix_into(out, bus(b), g);
    mix_into(out, send);
    looped(out, 1.0, [](Buffer& b) { highpass(b, 25.0); });
    // Gentle glue: a soft knee rather than hard peaks, then the level.
    float p = peak(out);
    if (p > 0)
        for (float& s : out) s = soft_clip(s / p * 1.2f);
    normalize(out, -3.0f);
    return out;
}

}  // namespace assetgen::music
