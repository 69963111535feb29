#pragma once
// The SDL audio device: renders the voices the game's mixer state reports each
// frame through the Mixer, on SDL's audio thread.
#include <memory>
#include <vector>

#include "platform/assets.hpp"
#include "platform/audio_device.hpp"
#include "platform/mixer.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/sound_bank.hpp"

namespace zv::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    // A silent NullAudioDevice (with a warning) when no device can be opened.
    static std::unique_ptr<AudioDevice> open(const AssetCatalog& assets);
    SdlAudioDevice(const AssetCatalog& assets, int rate) : bank_(assets, rate), mixer_(rate) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void sync(const std::vector<VoiceState>& voices, const MixLevels& levels) override;

private:
    static void callback(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    SoundBank bank_;  // main thread only
    Mixer mixer_;     // shared with the callback, under SDL_LockAudioDevice
};

}  // namespace zv::sdl
