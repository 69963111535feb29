#pragma once
// The game's sound state: which sounds play, their positions, gains and fades.
// Advanced by the game clock, so a window, a headless run and a test agree on
// "is playing" and "track position"; a device only renders it.
#include <vector>

#include "platform/audio_device.hpp"
#include "platform/types.hpp"

namespace zv {

class AssetCatalog;

// One playing instance of a sound; 0 is none.
struct Voice {
    int id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(Voice, Voice) = default;
};

class Audio {
public:
    explicit Audio(const AssetCatalog& assets) : assets_(&assets) {}

    Voice play(SoundIndex s, bool loop, int priority = 0);
    void stop(Voice v);
    void stop_sound(SoundIndex s);  // every voice of the sound
    void stop_all();
    bool is_playing(SoundIndex s) const;
    bool is_playing(Voice v) const;

    // Gain of a voice, or the per-sound gain new voices start with, moved over ms milliseconds.
    void set_gain(Voice v, float gain, double ms);
    void set_sound_gain(SoundIndex s, float gain, double ms);
    float gain(Voice v) const;

    double position(Voice v) const;  // seconds
    void set_position(Voice v, double seconds);

    // A held voice keeps its place, silent, until it is let go (it still "is playing").
    void hold(Voice v, bool held);
    bool held(Voice v) const;

    void set_master(float g) { levels_.master = g; }
    float master() const { return levels_.master; }
    // The player's volumes, 0 to 1, for the music and for every other sound.
    void set_volumes(float music, float effects) {
        levels_.music = music;
        levels_.effects = effects;
    }
    const MixLevels& levels() const { return levels_; }

    // Moves every voice on by dt seconds of game time; finished one-shots end.
    void advance(double dt);
    void sync(AudioDevice& device);
    std::size_t voice_count() const { return voices_.size(); }

private:
    struct Fade {
        float from = 1, to = 1;
        double elapsed = 0, length = 0;
        float value() const;
    };
    struct Playing {
        VoiceState state;
        Fade fade;
        int priority = 0;
        bool held = false;
    };
    const Playing* find(Voice v) const;
    Playing* find(Voice v);

    const AssetCatalog* assets_;
    std::vector<Playing> voices_;
    std::vector<std::pair<SoundIndex, Fade>> sound_gain_;
    std::vector<VoiceState> scratch_;
    int next_voice_ = 1;
    MixLevels levels_;
};

}  // namespace zv
