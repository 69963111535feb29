// Music notation and the properties every sound must have: no clicks, no DC, the
// right level, and loops that run back into their start.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>

#include "audio_synth.hpp"
#include "music_core.hpp"
#include "sfx.hpp"

namespace {

using namespace assetgen;
using audio::Buffer;

TEST(Phrase, ReadsNotesRestsAndCarriedLengths) {
    struct Case {
        const char* text;
        std::vector<music::Note> notes;
    };
    const Case cases[] = {
        {"E5:2 D5 r:1 C#4:0.5", {{0, 2, 76}, {2, 2, 74}, {5, 0.5, 61}}},
        {"A4 | B4", {{0, 1, 69}, {1, 1, 71}}},
        {"Bb3:1.5 C0", {{0, 1.5, 58}, {1.5, 1.5, 12}}},
    };
    for (const auto& c : cases) {
        auto got = music::phrase(c.text);
        ASSERT_EQ(got.size(), c.notes.size()) << c.text;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].beat, c.notes[i].beat) << c.text << " note " << i;
            EXPECT_DOUBLE_EQ(got[i].beats, c.notes[i].beats) << c.text << " note " << i;
            EXPECT_EQ(got[i].midi, c.notes[i].midi) << c.text << " note " << i;
        }
    }
    EXPECT_THROW(music::phrase("H4:1"), std::runtime_error);
}

TEST(Chords, SpellTonesAndVoiceThemInOneOctave) {
    struct Case {
        const char* symbol;
        std::vector<int> tones;
    };
    const Case cases[] = {{"Am", {9, 0, 4}},  {"F#m", {6, 9, 1}},    {"Cmaj7", {0, 4, 7, 11}},
                          {"Bb", {10, 2, 5}}, {"Esus4", {4, 9, 11}}, {"A7", {9, 1, 4, 7}}};
    for (const auto& c : cases) EXPECT_EQ(music::chord(c.symbol).tones, c.tones) << c.symbol;
    EXPECT_EQ(music::voicing(music::chord("C"), 55), (std::vector<int>{55, 60, 64}));
    try {
        music::chord("Cdim");
        FAIL() << "unknown chord accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cdim"), std::string::npos);
    }
}

// A note held over the loop end must sound at the start, or the loop would drop out.
TEST(Song, TailsPastTheEndWrapToTheStart) {
    music::Song s(120, 1);  // one bar, 2 s
    s.pad(3.0, 2.0, 57, 1.0f, 1800, 0.05);
    Buffer b = s.finish({});
    ASSERT_EQ(b.size(), audio::frames(2.0));
    float head = 0;
    for (std::size_t i = 0; i < audio::frames(0.3); ++i) head = std::max(head, std::fabs(b[i]));
    EXPECT_GT(head, 0.1f);
}

TEST(Loops, EndRunsIntoTheStartWithoutAJump) {
    audio::Osc o;
    // 441.3 Hz: the 0.5 s loop does not hold a whole number of cycles.
    Buffer b = sfx::render_loop(0.5, [&](double) { return o.sine(441.3) * 0.8f; });
    float step = 0;
    for (std::size_t i = 1; i < b.size(); ++i) step = std::max(step, std::fabs(b[i] - b[i - 1]));
    EXPECT_LE(std::fabs(b.front() - b.back()), step * 1.2f);
}

TEST(Finish, LevelsToMinusThreeDbWithSilentEndsAndNoOffset) {
    audio::Osc o;
    // A lopsided pulse: a large DC offset to remove.
    Buffer b = sfx::finish(sfx::render(0.5, [&](double) { return o.square(300, 0.2) * 0.4f + 0.3f; }));
    EXPECT_NEAR(20.0f * std::log10(audio::peak(b)), -3.0f, 0.05f);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_NEAR(b.back(), 0.0f, 1e-3f);
    const double mean = std::accumulate(b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2), b.end(), 0.0) /
                        static_cast<double>(b.size() / 2);
    EXPECT_NEAR(mean, 0.0, 0.01);
}

}  // namespace
