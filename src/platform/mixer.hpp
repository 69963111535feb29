#pragma once
// The mix itself, apart from any device: the voices the game reports, summed on a
// music and an effects bus under their volumes, with headroom and a limiter on
// the master so that the busiest fight never reaches full scale.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_device.hpp"
#include "platform/vorbis_stream.hpp"

namespace zv {

// Whole samples of a short sound, at the mixer's rate.
struct Pcm {
    std::vector<std::int16_t> samples;
    int channels = 1;
    long frames() const { return static_cast<long>(samples.size()) / channels; }
};

enum class Bus : std::uint8_t { Effects, Music };

// What a voice plays: shared whole samples, or a decoder of its own.
struct MixSource {
    std::shared_ptr<const Pcm> pcm;
    std::unique_ptr<VorbisStream> stream;
    Bus bus = Bus::Effects;
    explicit operator bool() const { return pcm || stream; }
};

// Holds the master at most `ceiling` by turning the gain down just before a peak
// (a short look-ahead, so the turn is a ramp, not a step) and letting it back up
// slowly once the peaks have passed.
class Limiter {
public:
    static constexpr int kLookahead = 64;      // frames: 2 ms at 32 kHz
    static constexpr float kCeiling = 0.891f;  // -1 dBFS
    explicit Limiter(int rate);
    void process(float* stereo, int frames);
    float gain() const { return env_; }
    float lowest_gain() const { return lowest_; }

private:
    void push(float& left, float& right);
    std::array<float, 2 * kLookahead> delay_{};
    int head_ = 0;
    float env_ = 1, slope_ = 0, ramp_to_ = 1;
    int ramp_left_ = 0, hold_ = 0;
    float release_;
    float lowest_ = 1;
};

class Mixer {
public:
    // 9 dB under full scale: the busiest fight then needs the limiter only on its
    // peaks (half a dB or less most of the time), never a constant squeeze.
    static constexpr float kHeadroom = 0.35f;
    // Only the newest few plays of one sound are heard: ninety explosions on top of each
    // other are no louder to the ear, only a wall the limiter would have to ride.
    static constexpr int kPlaysPerSound = 2;

    explicit Mixer(int rate) : rate_(rate), limiter_(rate) {}
    int rate() const { return rate_; }

    // Indices of the voices in the list that are new to the mixer: the caller opens a
    // source for each, outside any lock, and hands them to update().
    std::vector<std::size_t> fresh(const std::vector<VoiceState>& voices) const;
    struct Opened {
        int voice;
        MixSource source;
    };
    void update(const std::vector<VoiceState>& voices, const MixLevels& levels, std::vector<Opened> opened);
    // Stereo, interleaved; adds nothing once every voice has faded out.
    void render(float* out, int frames);

    std::size_t voice_count() const { return voices_.size(); }
    const Limiter& limiter() const { return limiter_; }

private:
    struct Voice {
        int id = 0;
        SoundIndex sound = kNoAsset;
        MixSource source;
        long cursor = 0;  // frames
        long seek_to = -1;
        float gain = 0, target = 0;
        bool loop = false;
        bool leaving = false;  // gone from the game's list: fading out, then removed
        bool masked = false;   // beyond the newest plays of its sound: faded out, still running
        bool started = true;   // since the last update: a masked start is never heard at all
    };
    void mask_old_plays();
    void add_pcm(Voice& v, float* out, int frames, float g0, float step) const;
    void add_stream(Voice& v, float* out, int frames, float g0, float step);

    int rate_;
    std::vector<Voice> voices_;
    std::vector<float> decoded_;  // one buffer of a stream, reused
    MixLevels target_, levels_;
    bool primed_ = false;
    Limiter limiter_;
};

}  // namespace zv
