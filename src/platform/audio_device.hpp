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

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called once per game frame with every voice that is playing.
    virtual void sync(const std::vector<VoiceState>& voices, float master_gain) = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    void sync(const std::vector<VoiceState>&, float) override {}
};

}  // namespace zv
