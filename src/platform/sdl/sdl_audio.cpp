#include "platform/sdl/sdl_audio.hpp"

#include "platform/log.hpp"

namespace zv::sdl {

std::unique_ptr<AudioDevice> SdlAudioDevice::open(const AssetCatalog& assets) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn(std::string("audio: no audio subsystem, running silent: ") + SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    // Our sounds are made at 32 kHz; playing at their own rate saves a resampling pass.
    const int rate = !assets.sounds.empty() && assets.sounds.front().rate == 32000 ? 32000 : 48000;
    auto dev = std::make_unique<SdlAudioDevice>(assets, rate);
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, the mixer stays float stereo.
    dev->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev->device_ == 0) {
        log::warn(std::string("audio: cannot open an audio device, running silent: ") + SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    SDL_PauseAudioDevice(dev->device_, 0);
    return dev;
}

// Closing the device stops the callback before the members it reads are destroyed.
SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::sync(const std::vector<VoiceState>& voices, const MixLevels& levels) {
    SDL_LockAudioDevice(device_);
    const std::vector<std::size_t> fresh = mixer_.fresh(voices);
    SDL_UnlockAudioDevice(device_);
    // Loading and opening outside the lock: a first play must not stall the callback.
    std::vector<Mixer::Opened> opened;
    for (std::size_t i : fresh) opened.push_back({voices[i].voice, bank_.open(voices[i].sound)});
    SDL_LockAudioDevice(device_);
    mixer_.update(voices, levels, std::move(opened));
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int len) {
    static_cast<SdlAudioDevice*>(self)->mixer_.render(reinterpret_cast<float*>(stream),
                                                      len / static_cast<int>(sizeof(float) * 2));
}

}  // namespace zv::sdl
