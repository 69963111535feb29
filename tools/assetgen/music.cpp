// The three looping tracks. Each is a chord chart plus parts laid over it; the last
// bars lead harmonically back into the first so the loop point is not heard.
#include <algorithm>
#include <string>
#include <tuple>

#include "generators.hpp"
#include "loudness.hpp"
#include "music_core.hpp"

namespace assetgen {
namespace {

using namespace music;
using Drum = Song::Drum;

// One chord symbol per bar, with the index being the bar number. The chart must be as long as the
// bars read from it, so each track's add calls have to sum to its Song's bar count.
struct Chart {
    std::vector<std::string> bars;
    // Appends the whole progression `times` times over, so four chords with times 6 fill 24 bars.
    void add(std::initializer_list<const char*> chords, int times = 1) {
        for (int t = 0; t < times; ++t)
            for (const char* c : chords) bars.emplace_back(c);
    }
    // Parses the symbol afresh on each call, so a misspelt chord throws when its bar is first
    // read. The index is unchecked: bar must lie from 0 to the number of bars added minus one.
    Chord at(int bar) const { return chord(bars[static_cast<std::size_t>(bar)]); }
};

int bass_root(const Chord& c, int low) {
    return low + ((c.root - low) % 12 + 12) % 12;
}

// Sustained chords with common tones tied over the bar line, so pads swell and
// change instead of re-attacking every bar.
void pads(Song& s, const Chart& chart, int from, int to, int low, float vel, double cutoff, double attack) {
    struct Held {
        int midi;
        int start;
    };
    std::vector<Held> held;
    auto release = [&](const Held& h, int end_bar) {
        s.pad(h.start * 4.0, (end_bar - h.start) * 4.0, h.midi, vel, cutoff, attack);
    };
    for (int bar = from; bar < to; ++bar) {
        auto v = voicing(chart.at(bar), low);
        v.push_back(bass_root(chart.at(bar), low - 12));  // the root again, an octave under
        std::vector<Held> next;
        for (const auto& h : held) {
            if (std::find(v.begin(), v.end(), h.midi) != v.end())
                next.push_back(h);
            else
                release(h, bar);
        }
        for (int n : v)
            if (std::none_of(next.begin(), next.end(), [&](const Held& h) { return h.midi == n; }))
                next.push_back({n, bar});
        held = std::move(next);
    }
    for (const auto& h : held) release(h, to);
}

// Up-and-down sixteenths over the chord, two octaves from `low`.
void arpeggio(Song& s, const Chart& chart, int bar, int low, float vel, double bright, int steps = 16) {
    // voicing returns ascending notes within one octave, so adding the same notes twelve semitones
    // up keeps the whole line ascending.
    auto v = voicing(chart.at(bar), low);
    std::vector<int> line = v;
    for (int n : v) line.push_back(n + 12);
    std::vector<int> order;
    for (std::size_t i = 0; i < line.size(); ++i) order.push_back(line[i]);
    // The way down leaves out both the top and the bottom note, so neither is struck twice at a
    // turn. A triad gives six notes up and four down, a ten-step cycle. The size minus two relies
    // on at least two notes, and chord() yields three or more.
    for (std::size_t i = line.size() - 2; i > 0; --i) order.push_back(line[i]);
    // The pattern restarts from its lowest note in each bar; with a triad, step 10 begins the
    // second pass and step 15 ends the bar on the way up.
    for (int k = 0; k < steps; ++k) {
        float accent = k % 4 == 0 ? 1.0f : 0.75f;
        s.pluck(bar * 4.0 + k * 0.25, 0.22, order[static_cast<std::size_t>(k) % order.size()], vel * accent, bright);
    }
}

// Sparse bell notes on chord tones, placed by a fixed pattern.
void bells(Song& s, const Chart& chart, int bar, int low, float vel, std::uint64_t seed) {
    // The bar number goes into the seed, so each bar draws its own pattern while the track comes
    // out the same on every run.
    Prng rng(seed + static_cast<std::uint64_t>(bar) * 131);
    auto v = voicing(chart.at(bar), low);
    for (double beat : {0.0, 1.5, 2.5}) {
        // Beat 0 is exempt from the draw, so each bar has at least its downbeat note.
        if (beat > 0 && rng.chance(0.35)) continue;
        int n = v[static_cast<std::size_t>(rng.below(static_cast<int>(v.size())))] + (rng.chance(0.4) ? 12 : 0);
        s.bell(bar * 4.0 + beat, n, vel * static_cast<float>(rng.range(0.7, 1.0)));
    }
}

void fill(Song& s, int bar, float vel) {
    for (int k = 8; k < 16; ++k)
        s.hit(Drum::Snare, bar * 4.0 + k * 0.25, vel * (0.4f + 0.6f * static_cast<float>(k - 8) / 8.0f));
}

}  // namespace

// Outside combat: spacey synthwave, 80 bpm, A minor. Bar 52 falls on 156 s, where
// the reward screen starts it: the music lifts into A major there.
Manifest make_music_outside(const AssetWriter& out) {
    Song s(80, 64);
    Chart c;
    c.add({"Am", "F", "C", "G"}, 6);                                            // 0-23: intro, A1, A2
    c.add({"F", "G", "Em", "Am"}, 2);                                           // 24-31: B
    c.add({"Am", "F", "C", "G"}, 5);                                            // 32-51: breakdown and build
    c.add({"A", "E", "F#m", "D", "A", "E", "D", "D", "F", "G", "Esus4", "E"});  // 52-63: the lift, back to Am

    pads(s, c, 0, 52, 55, 0.9f, 1600, 1.2);
    pads(s, c, 52, 64, 57, 1.0f, 2600, 0.2);

    for (int bar = 0; bar < 64; ++bar) {
        const Chord ch = c.at(bar);
        const double b0 = bar * 4.0;
        const bool bass_on = (bar >= 8 && bar < 32) || (bar >= 40 && bar < 62);
        if (bass_on) {
            int r = bass_root(ch, 33);
            for (int k = 0; k < 8; ++k)
                s.bass(b0 + k * 0.5, 0.42, k == 6 ? r + 12 : r, k % 2 == 0 ? 1.0f : 0.75f, bar >= 52 ? 1.3 : 0.9);
        }
        if (bar >= 4 && bar < 62) {
            double bright = bar < 8 ? 0.25 : bar < 32 ? 0.6 : bar < 40 ? 0.3 + 0.05 * (bar - 32) : bar < 52 ? 0.7 : 1.0;
            arpeggio(s, c, bar, 57, bar < 8 ? 0.6f : 0.85f, bright);
        }
        if (bar < 8 || (bar >= 32 && bar < 40) || bar >= 60) bells(s, c, bar, 72, 0.8f, 0xBE11);

        // Drums: hats and kick first, the backbeat from bar 16, nothing in the breakdown.
        const bool hats = (bar >= 8 && bar < 32) || (bar >= 40 && bar < 62);
        const bool kick = (bar >= 8 && bar < 32) || (bar >= 44 && bar < 62);
        const bool back = (bar >= 16 && bar < 32) || (bar >= 44 && bar < 62);
        for (int k = 0; k < 8 && hats; ++k) s.hit(Drum::Hat, b0 + k * 0.5, k % 2 == 0 ? 0.5f : 0.8f);
        for (int k = 0; k < 16 && back; ++k) s.hit(Drum::Shaker, b0 + k * 0.25, k % 2 ? 0.6f : 0.35f);
        if (kick) {
            s.hit(Drum::Kick, b0, 1.0f);
            s.hit(Drum::Kick, b0 + 2.5, 0.8f);
            if (bar % 2 == 1) s.hit(Drum::Kick, b0 + 3.5, 0.6f);
        }
        if (back) {
            s.hit(Drum::Snare, b0 + 1, 0.8f);
            s.hit(Drum::Clap, b0 + 3, 0.7f);
            s.hit(Drum::Snare, b0 + 3, 0.6f);
        }
    }
    for (int bar : {16, 24, 44, 52}) s.hit(Drum::Crash, bar * 4.0, 0.9f);
    s.hit(Drum::Kick, 52 * 4.0, 1.0f);
    fill(s, 31, 0.7f);
    fill(s, 51, 0.9f);
    s.riser(48 * 4.0, 16, 0.8f);

    const auto a_theme = phrase(
        "E5:2 D5:1 C5:1 | A4:3 C5:1 | G4:2 E5:1.5 D5:0.5 | D5:3 B4:1 |"
        "E5:1 A5:1 G5:1 E5:1 | F5:2 E5:1 C5:1 | E5:2 G5:1 E5:1 | D5:4");
    const auto b_theme = phrase(
        "C5:1 F5:1 A5:2 | B5:1 A5:1 G5:2 | G5:1.5 E5:0.5 B4:2 | C5:1 D5:1 E5:2 |"
        "A5:2 G5:1 F5:1 | D5:2 G5:2 | E5:3 B4:1 | A4:4");
    const auto lift = phrase(
        "C#5:1 E5:1 A5:2 | G#5:2 B5:1 G#5:1 | A5:3 F#5:1 | F#5:2 E5:2 |"
        "E5:1 A5:1 C#6:2 | B5:2 G#5:2 | A5:2 F#5:1 E5:1 | F#5:4 |"
        "A5:2 F5:2 | G5:2 D5:2 | E5:4 | r:4");
    s.melody(16 * 4.0, a_theme, 0.8f, 0, Song::Voice::Lead);
    s.melody(24 * 4.0, b_theme, 0.85f, 0, Song::Voice::Lead);
    s.melody(44 * 4.0, a_theme, 0.9f, 0, Song::Voice::Lead);
    s.melody(52 * 4.0, lift, 1.0f, 0, Song::Voice::Lead);

    Song::Mix mix;
    mix.pad = 0.55f;
    mix.bass = 0.85f;
    mix.arp = 1.5f;
    mix.lead = 1.3f;
    mix.keys = 1.6f;
    mix.drums = 0.45f;
    mix.pad_reverb = 0.5f;
    mix.lead_reverb = 0.35f;
    mix.arp_echo_beats = 0.75;
    Manifest m;
    m.sounds.push_back(out.music("snd_music", levelled("snd_music", s.finish(mix))));
    return m;
}

// Combat: driving, 132 bpm, D minor; the last bar's A major turns back to Dm.
Manifest make_music_battle(const AssetWriter& out) {
    Song s(132, 64);
    Chart c;
    c.add({"Dm", "Bb", "F", "C"}, 6);                      // 0-23: intro, A
    c.add({"Gm", "Bb", "C", "Dm", "Gm", "Bb", "C", "C"});  // 24-31: B
    c.add({"Bb", "C", "Dm", "Dm"}, 2);                     // 32-39: break
    c.add({"Dm", "Bb", "F", "C"}, 4);                      // 40-55: A'
    c.add({"Gm", "Bb", "C", "Dm", "Bb", "C", "A", "A"});   // 56-63: B', turnaround

    pads(s, c, 0, 64, 53, 0.8f, 1400, 0.3);
    for (int bar = 0; bar < 64; ++bar) {
        const Chord ch = c.at(bar);
        const double b0 = bar * 4.0;
        const bool brk = bar >= 32 && bar < 40;
        int r = bass_root(ch, 38);
        if (!brk) {
            for (int k = 0; k < 16; ++k) {
                int n = k % 4 == 2 ? r + 12 : r;
                s.bass(b0 + k * 0.25, 0.2, n, k % 4 == 0 ? 1.0f : 0.7f, bar < 8 ? 0.6 : 1.0);
            }
        } else {
            s.bass(b0, 3.8, r, 0.8f, 0.4);
        }
        if (bar >= 4) arpeggio(s, c, bar, 62, 0.8f, brk ? 0.35 + 0.08 * (bar - 32) : 0.9);

        const bool kick = !(bar >= 32 && bar < 38);
        const bool back = (bar >= 8 && bar < 32) || bar >= 40;
        const bool hats = !(bar >= 32 && bar < 36);
        for (int k = 0; k < 4 && kick; ++k) s.hit(Drum::Kick, b0 + k, 1.0f);
        if (back) {
            s.hit(Drum::Clap, b0 + 1, 0.8f);
            s.hit(Drum::Snare, b0 + 1, 0.7f);
            s.hit(Drum::Clap, b0 + 3, 0.8f);
            s.hit(Drum::Snare, b0 + 3, 0.7f);
            for (int k = 0; k < 4; ++k) s.hit(Drum::OpenHat, b0 + k + 0.5, 0.45f);
        }
        for (int k = 0; k < 16 && hats; ++k) s.hit(Drum::Hat, b0 + k * 0.25, k % 4 == 0 ? 0.5f : k % 2 ? 0.75f : 0.4f);
    }
    for (int bar : {8, 24, 40, 56}) s.hit(Drum::Crash, bar * 4.0, 1.0f);
    for (int bar : {23, 31, 55, 63}) fill(s, bar, 0.9f);
    s.riser(36 * 4.0, 16, 1.0f);

    const auto a_theme = phrase(
        "D5:1.5 E5:0.5 F5:1 A5:1 | Bb5:1.5 A5:0.5 F5:2 | C6:1 A5:1 F5:1 A5:1 | G5:3 E5:1 |"
        "D5:1.5 E5:0.5 F5:1 D5:1 | F5:1 G5:1 Bb5:2 | A5:1.5 G5:0.5 F5:1 C5:1 | E5:4");
    const auto b_theme = phrase(
        "G5:1 Bb5:1 D6:2 | D6:1 C6:1 Bb5:2 | C6:1.5 Bb5:0.5 A5:1 G5:1 | A5:4 |"
        "G5:1 Bb5:1 D6:2 | F6:2 D6:2 | E6:2 C6:2 | G5:4");
    const auto b_turn = phrase(
        "G5:1 Bb5:1 D6:2 | D6:1 C6:1 Bb5:2 | C6:1.5 Bb5:0.5 A5:1 G5:1 | F5:2 A5:2 |"
        "D6:2 Bb5:2 | C6:2 E6:2 | C#6:4 | E5:2 A5:2");
    s.melody(8 * 4.0, a_theme, 0.8f, 0, Song::Voice::Lead);
    s.melody(16 * 4.0, a_theme, 0.85f, 0, Song::Voice::Lead);
    s.melody(24 * 4.0, b_theme, 0.9f, 0, Song::Voice::Lead);
    s.melody(40 * 4.0, a_theme, 0.85f, 0, Song::Voice::Lead);
    s.melody(48 * 4.0, a_theme, 0.8f, 12, Song::Voice::Lead);
    s.melody(56 * 4.0, b_turn, 0.9f, 0, Song::Voice::Lead);

    Song::Mix mix;
    mix.pad = 0.75f;
    mix.bass = 0.9f;
    mix.arp = 1.4f;
    mix.lead = 1.5f;
    mix.drums = 0.3f;
    mix.pad_reverb = 0.35f;
    mix.lead_reverb = 0.2f;
    mix.arp_echo_beats = 0.75;
    mix.lead_echo_beats = 0.5;
    mix.pump = 0.55f;
    Manifest m;
    m.sounds.push_back(out.music("snd_battle", levelled("snd_battle", s.finish(mix))));
    return m;
}

// Mining: laid-back swung groove, 96 bpm, E dorian; B7 at the end leads home to Em.
Manifest make_music_mining(const AssetWriter& out) {
    Song s(96, 36, 0.3);
    Chart c;
    c.add({"Em7", "A7"}, 6);                                            // 0-11: intro, groove
    c.add({"Cmaj7", "Bm7", "Am7", "D7"}, 2);                            // 12-19: B
    c.add({"Em7", "A7"}, 4);                                            // 20-27: groove with lead
    c.add({"Cmaj7", "Bm7", "Am7", "D7", "Cmaj7", "Bm7", "Am7", "B7"});  // 28-35: B', home

    pads(s, c, 12, 20, 55, 0.5f, 1100, 1.0);
    pads(s, c, 28, 36, 55, 0.5f, 1100, 1.0);
    for (int bar = 0; bar < 36; ++bar) {
        const Chord ch = c.at(bar);
        const double b0 = bar * 4.0;
        // Electric piano comping, pushed off the beat.
        auto v = voicing(ch, 54);
        for (auto [beat, len, vel] : {std::tuple{0.0, 1.3, 0.9f}, {1.75, 0.5, 0.7f}, {2.5, 1.2, 0.8f}})
            for (int n : v) s.epiano(b0 + beat, len, n, vel);
        if (bar >= 4) {
            int r = bass_root(ch, 40);
            int fifth = r + 7, seventh = r + 10;
            s.round_bass(b0, 0.7, r, 1.0f);
            s.round_bass(b0 + 0.75, 0.2, r, 0.6f);
            s.round_bass(b0 + 1.5, 0.45, r + 12, 0.8f);
            s.round_bass(b0 + 2.0, 0.45, fifth, 0.8f);
            s.round_bass(b0 + 2.75, 0.25, r, 0.7f);
            s.round_bass(b0 + 3.25, 0.25, seventh, 0.7f);
            s.round_bass(b0 + 3.5, 0.45, fifth, 0.75f);

            s.hit(Drum::Kick, b0, 0.9f);
            s.hit(Drum::Kick, b0 + 1.75, 0.6f);
            s.hit(Drum::Kick, b0 + 2.5, 0.8f);
            s.hit(Drum::Rim, b0 + 1, 0.6f);
            s.hit(Drum::Clap, b0 + 3, 0.55f);
            s.hit(Drum::Snare, b0 + 3, 0.35f);
            for (int k = 0; k < 16; ++k) s.hit(Drum::Hat, b0 + k * 0.25, k % 2 == 0 ? 0.55f : 0.3f);
            s.hit(Drum::OpenHat, b0 + 3.5, 0.35f);
        }
        for (int k = 0; k < 8; ++k) s.hit(Drum::Shaker, b0 + k * 0.5 + 0.25, 0.5f);
        if (bar < 4) bells(s, c, bar, 76, 0.5f, 0x3117);
    }
    for (int bar : {12, 28}) s.hit(Drum::Crash, bar * 4.0, 0.6f);
    fill(s, 11, 0.5f);
    fill(s, 27, 0.5f);

    const auto b_theme = phrase(
        "E5:1 G5:1 B5:1.5 A5:0.5 | F#5:2 D5:2 | E5:1 C5:1 A4:2 | F#4:1 A4:1 C5:1 D5:1 |"
        "E5:0.5 G5:1 B5:0.5 D6:2 | B5:1 A5:1 F#5:2 | A5:1 G5:1 E5:2 | D5:1 F#5:1 A5:2");
    const auto groove = phrase(
        "B4:0.5 D5:0.5 E5:1 r:2 | C#5:0.5 E5:0.5 G5:1 F#5:1 E5:1 | D5:0.5 E5:1.5 B4:2 | r:2 A4:1 B4:1 |"
        "E5:0.5 G5:0.5 A5:1 B5:2 | A5:0.5 G5:0.5 F#5:1 E5:1 C#5:1 | D5:1 E5:1 G5:1 E5:1 | E5:4");
    const auto b_home = phrase(
        "E5:1 G5:1 B5:1.5 A5:0.5 | F#5:2 D5:2 | E5:1 C5:1 A4:2 | F#4:1 A4:1 C5:1 D5:1 |"
        "E5:1 G5:1 B5:2 | A5:1 G5:1 F#5:2 | E5:2 C5:2 | D#5:2 F#5:2");
    s.melody(12 * 4.0, b_theme, 0.8f, 0, Song::Voice::Flute);
    s.melody(20 * 4.0, groove, 0.8f, 0, Song::Voice::Flute);
    s.melody(28 * 4.0, b_home, 0.8f, 0, Song::Voice::Flute);

    Song::Mix mix;
    mix.pad = 0.6f;
    mix.bass = 0.6f;
    mix.keys = 0.9f;
    mix.lead = 0.85f;
    mix.drums = 0.45f;
    mix.pad_reverb = 0.4f;
    mix.lead_reverb = 0.3f;
    mix.lead_echo = 0.2f;
    Manifest m;
    m.sounds.push_back(out.music("snd_Music_Mining", levelled("snd_Music_Mining", s.finish(mix))));
    return m;
}

}  // namespace assetgen
