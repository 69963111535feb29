#pragma once
// The sound output. The game's mixer state (which sounds play, where, how loud) is
// advanced by the game clock in the runtime; a device only renders that state.
#include <vector>

#include "platform/types.hpp"

namespace zv {

struct VoiceState {
    int voice = 0;  // unique per play
    SoundIndex sound = kNoAsset;
    double position = 0;  // seconds into the sound, as the game clock has it
    float gain = 1;
    bool loop = false;
    bool seeked = false;  // the game moved the position this frame: jump there
};

// The player's volumes (music and effects buses) under the game's master gain.
struct MixLevels {
    float master = 1, music = 1, effects = 1;
    friend bool operator==(const MixLevels&, const MixLevels&) = default;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called once per game frame with every voice that is playing.
    virtual void sync(const std::vector<VoiceState>& voices, const MixLevels& levels) = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    void sync(const std::vector<VoiceState>&, const MixLevels&) override {}
};

}  // namespace zv
