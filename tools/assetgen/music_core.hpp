#pragma once
// The music toolkit: a note notation, chords and voicings, instruments that render
// one note into a bus, drum one-shots, and a Song that owns the buses and mixes
// them into a seamless loop.
#include <string_view>
#include <vector>

#include "audio_synth.hpp"

namespace assetgen::music {

using audio::Buffer;

struct Note {
    double beat;   // start, from the phrase start
    double beats;  // length
    int midi;
};

// "E5:2 D5:1 C#5 r:1 | A4:3": note or rest ('r'), then ':' and a length in beats;
// the length carries over when left out. Bar lines are only for the reader.
std::vector<Note> phrase(std::string_view text);
int note_number(std::string_view name);  // "C#4" -> 61

// Chord symbols: root, then "", "m", "7", "m7", "maj7", "sus4", "m9" or "add9".
struct Chord {
    int root;                // pitch class 0..11
    std::vector<int> tones;  // pitch classes, root first
};
Chord chord(std::string_view symbol);
// The chord's tones placed in [low, low + 12): close voicings that lead smoothly.
std::vector<int> voicing(const Chord& c, int low);

enum class Bus { Pad, Bass, Arp, Lead, Keys, Drums, Fx, Count };

class Song {
public:
    Song(double bpm, int bars, double swing = 0.0);

    double seconds_per_beat() const { return 60.0 / bpm_; }
    std::size_t loop_frames() const { return loop_; }
    // Sample index of a beat; odd sixteenths are pushed late by the swing amount.
    std::size_t at(double beat) const;
    Buffer& bus(Bus b) { return buses_[static_cast<std::size_t>(b)]; }

    // Instruments: each adds one note (beats are song beats).
    void pad(double beat, double beats, int midi, float vel, double cutoff = 1800.0, double attack = 0.9);
    void bass(double beat, double beats, int midi, float vel, double bright = 1.0);
    void round_bass(double beat, double beats, int midi, float vel);
    void pluck(double beat, double beats, int midi, float vel, double bright = 1.0);
    void lead(double beat, double beats, int midi, float vel, double bright = 1.0);
    void flute(double beat, double beats, int midi, float vel);
    void bell(double beat, int midi, float vel);
    void epiano(double beat, double beats, int midi, float vel);
    enum class Voice { Lead, Flute };
    void melody(double beat, const std::vector<Note>& notes, float vel, int transpose, Voice voice);

    enum class Drum { Kick, Snare, Clap, Hat, OpenHat, Crash, Shaker, Rim, Count };
    void hit(Drum d, double beat, float vel);
    void riser(double beat, double beats, float vel);  // noise sweep into a section

    struct Mix {
        float pad = 1, bass = 1, arp = 1, lead = 1, keys = 1, drums = 1, fx = 1;
        float pad_reverb = 0.4f, lead_reverb = 0.25f, drum_reverb = 0.08f;
        double arp_echo_beats = 0.75, lead_echo_beats = 0.75;
        float arp_echo = 0.35f, lead_echo = 0.25f;
        float pump = 0;  // pads duck after every kick, for the pumping synthwave feel
    };
    // Folds the tails past the loop end back onto its start, runs the effects as if
    // the loop had been playing already, and sums the buses at -3 dBFS peak.
    Buffer finish(const Mix& mix);

private:
    double bpm_, swing_;
    std::size_t loop_, total_;
    std::vector<Buffer> buses_;
    std::vector<Buffer> drums_;
    std::vector<std::size_t> kicks_;
    std::uint64_t voice_seed_ = 1;
};

}  // namespace assetgen::music
