#pragma once
// The SDL audio device: renders the voices the game's mixer reports each frame.
// Sample data is converted once to the device's rate on first use; the callback
// only walks cursors and ramps gains.
#include <memory>
#include <vector>

#include "platform/assets.hpp"
#include "platform/audio_device.hpp"
#include "platform/sdl/handles.hpp"

namespace zv::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    // A silent NullAudioDevice (with a warning) when no device can be opened.
    static std::unique_ptr<AudioDevice> open(const AssetCatalog& assets);
    explicit SdlAudioDevice(const AssetCatalog& assets) : assets_(&assets) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void sync(const std::vector<VoiceState>& voices, float master_gain) override;

private:
    struct Pcm {
        std::vector<Sint16> samples;  // frames at the device rate, mono or stereo as the file is
        int channels = 2;
        long frames() const { return static_cast<long>(samples.size()) / channels; }
    };
    struct Voice {
        int id = 0;
        std::shared_ptr<const Pcm> pcm;
        long cursor = 0;  // frames
        float gain = 0, target = 0;
        bool loop = false;
        bool leaving = false;  // gone from the game's list: fading out, then removed
        bool seen = false;
    };

    static void callback(void* self, Uint8* stream, int len);
    void mix(float* out, int frames);
    std::shared_ptr<const Pcm> pcm(SoundIndex s);

    const AssetCatalog* assets_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    std::vector<std::shared_ptr<const Pcm>> cache_;  // main thread; keeps data alive for the callback
    std::vector<bool> failed_;
    // Shared with the callback, under SDL_LockAudioDevice.
    std::vector<Voice> voices_;
    float master_ = 1, master_target_ = 1;
};

}  // namespace zv::sdl
