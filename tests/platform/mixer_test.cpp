// The mix apart from any device: the two buses under the player's volumes, music
// streamed and looped without a seam, and the limiter that keeps the master under
// full scale.
#include "platform/mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "fixtures.hpp"
#include "vorbis_writer.hpp"

namespace zv {
namespace {

constexpr int kRate = 32000;
constexpr int kBuffer = 1024;

class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        // 0.3 s of a 441.3 Hz tone: no whole number of cycles, so the loop has a seam of its own to keep.
        std::vector<float> tone(9600);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * static_cast<float>(std::sin(6.283185307 * 441.3 * static_cast<double>(i) / kRate));
        assetgen::write_vorbis(dir_ / "tone.ogg", tone, kRate, 0.3f);
        std::ifstream in(dir_ / "tone.ogg", std::ios::binary);
        track_ = std::make_shared<std::vector<unsigned char>>((std::istreambuf_iterator<char>(in)),
                                                              std::istreambuf_iterator<char>());
        auto s = stream();
        decoded_.resize(static_cast<std::size_t>(s->frames()));
        s->read(decoded_.data(), static_cast<int>(decoded_.size()));
    }

    std::unique_ptr<VorbisStream> stream() const {
        std::string error;
        auto s = VorbisStream::open(track_, error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    // A square wave of the given amplitude, as the effects are loaded.
    static std::shared_ptr<const Pcm> square(float amplitude, long frames = 16000) {
        auto p = std::make_shared<Pcm>();
        for (long i = 0; i < frames; ++i)
            p->samples.push_back(
                static_cast<std::int16_t>(std::lround((i / 40) % 2 ? amplitude * 32767 : -amplitude * 32767)));
        return p;
    }
    static VoiceState voice(int id, bool loop = false) {
        VoiceState v;
        v.voice = id;
        v.loop = loop;
        return v;
    }
    // Every voice is opened from `sources` by its id (1-based); returns `buffers` buffers, stereo.
    static std::vector<float> render(Mixer& m, const std::vector<VoiceState>& voices, std::vector<MixSource> sources,
                                     const MixLevels& levels, int buffers) {
        std::vector<Mixer::Opened> opened;
        for (std::size_t i : m.fresh(voices))
            opened.push_back({voices[i].voice, std::move(sources[static_cast<std::size_t>(voices[i].voice - 1)])});
        m.update(voices, levels, std::move(opened));
        std::vector<float> out(static_cast<std::size_t>(buffers * kBuffer * 2));
        for (int b = 0; b < buffers; ++b) m.render(out.data() + b * kBuffer * 2, kBuffer);
        return out;
    }
    std::vector<MixSource> music_and_effect() const {
        std::vector<MixSource> s(2);
        s[0].stream = stream();
        s[0].bus = Bus::Music;
        s[1].pcm = square(0.3f);
        return s;
    }

    test::TempDir dir_;
    VorbisStream::Bytes track_;
    std::vector<float> decoded_;
};

// Each bus alone under its volume: with the other at 0 the output is the first bus's
// solo, sample for sample; at half volume it is half the full mix.
TEST_F(MixerTest, EachBusFollowsItsOwnVolume) {
    const std::vector<VoiceState> both = {voice(1, true), voice(2)};
    const auto solo = [&](int id) {
        Mixer m(kRate);
        std::vector<MixSource> s = music_and_effect();
        return render(m, {both[static_cast<std::size_t>(id - 1)]}, std::move(s), {}, 8);
    };
    const std::vector<float> music_only = solo(1), effects_only = solo(2);
    Mixer full_mixer(kRate);
    const std::vector<float> full = render(full_mixer, both, music_and_effect(), {}, 8);
    struct Case {
        MixLevels levels;
        std::vector<float> expect;
    };
    std::vector<float> half = full;
    for (float& x : half) x *= 0.5f;
    const Case cases[] = {
        {{1, 0, 1}, effects_only},
        {{1, 1, 0}, music_only},
        {{1, 0.5f, 0.5f}, half},
        {{0.5f, 1, 1}, half},
    };
    for (const Case& c : cases) {
        Mixer m(kRate);
        const std::vector<float> got = render(m, both, music_and_effect(), c.levels, 8);
        ASSERT_EQ(got.size(), c.expect.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_NEAR(got[i], c.expect[i], 1e-5f) << "music " << c.levels.music << ", effects " << c.levels.effects
                                                    << ", master " << c.levels.master << ", sample " << i;
    }
    EXPECT_GT(*std::max_element(music_only.begin(), music_only.end()), 0.1f);  // the solos are not silence
    EXPECT_GT(*std::max_element(effects_only.begin(), effects_only.end()), 0.1f);
}

// A looped track comes round again and again exactly as decoded: the mixer's jump from
// the last frame to the first is the track's own step, not a gap or a repeat.
TEST_F(MixerTest, AStreamedLoopRepeatsTheTrackWithoutASeam) {
    Mixer m(kRate);
    std::vector<MixSource> s(1);
    s[0].stream = stream();
    s[0].bus = Bus::Music;
    const std::vector<float> out = render(m, {voice(1, true)}, std::move(s), {}, 32);  // over three loops
    const std::size_t n = decoded_.size();
    ASSERT_GT(out.size() / 2, 3 * n);
    const std::size_t lag = Limiter::kLookahead;
    for (std::size_t f = lag; f < out.size() / 2; ++f) {
        const float want = decoded_[(f - lag) % n] * Mixer::kHeadroom;
        ASSERT_NEAR(out[f * 2], want, 1e-6f) << "frame " << f << " (loop " << (f - lag) / n << ")";
        ASSERT_EQ(out[f * 2], out[f * 2 + 1]);
    }
}

// However many loud sounds pile up, no sample reaches the ceiling; a mix that stays
// under it passes through untouched (only delayed by the look-ahead).
TEST_F(MixerTest, TheLimiterHoldsAPileOfSoundsUnderFullScaleAndLeavesAQuietMixAlone) {
    for (const int voices : {1, 4, 24}) {
        Mixer m(kRate);
        std::vector<VoiceState> list;
        std::vector<MixSource> sources(static_cast<std::size_t>(voices));
        for (int i = 0; i < voices; ++i) {
            list.push_back(voice(i + 1));
            list.back().sound = i;                                    // different sounds: all of them are heard
            sources[static_cast<std::size_t>(i)].pcm = square(0.7f);  // -3 dBFS, as the effects are made
        }
        const std::vector<float> out = render(m, list, std::move(sources), {}, 12);
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        EXPECT_LE(peak, Limiter::kCeiling + 1e-6f) << voices << " voices";
        if (voices == 1) {  // 0.35 after the headroom: the limiter does nothing
            EXPECT_EQ(m.limiter().lowest_gain(), 1.0f);
            EXPECT_NEAR(peak, 0.7f * Mixer::kHeadroom, 1e-3f);
        } else {
            EXPECT_NEAR(peak, Limiter::kCeiling, 0.02f) << voices << " voices: held at the ceiling, not far under it";
        }
    }
}

// Six plays of one sound at once are heard as its two newest: the older ones are
// silent from their start, and an older play fades out when a newer one begins.
TEST_F(MixerTest, OnlyTheNewestPlaysOfASoundAreHeard) {
    const auto peak_of = [&](int plays, SoundIndex other) {
        Mixer m(kRate);
        std::vector<VoiceState> list;
        std::vector<MixSource> sources(static_cast<std::size_t>(plays));
        for (int i = 0; i < plays; ++i) {
            list.push_back(voice(i + 1));
            list.back().sound = i == 0 ? other : 7;
            sources[static_cast<std::size_t>(i)].pcm = square(0.1f);
        }
        const std::vector<float> out = render(m, list, std::move(sources), {}, 4);
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        return peak;
    };
    const float two = peak_of(2, 7);
    EXPECT_NEAR(two, 2 * 0.1f * Mixer::kHeadroom, 1e-3f);
    EXPECT_FLOAT_EQ(peak_of(6, 7), two);
    EXPECT_NEAR(peak_of(6, 3), 3 * 0.1f * Mixer::kHeadroom, 1e-3f);  // another sound is not counted against it
}

}  // namespace
}  // namespace zv
