/*
 * Plays the voice list it is handed through an SDL callback device. Control runs on two threads:
 * the caller's thread loads sounds and, under the device lock, reconciles the list with the
 * playing voices, while SDL's audio thread mixes those voices into float stereo. The two meet only
 * in the voice list and the master gain. A voice that disappears from the list is marked as
 * leaving and fades to zero over the next buffer before it is erased.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.hpp"

namespace zv::sdl {

std::unique_ptr<AudioDevice> SdlAudioDevice::open(const AssetCatalog& assets) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn(std::string("audio: no audio subsystem, running silent: ") + SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    // On a failed open below, this object is destroyed with its device id still 0, so the
    // destructor closes nothing.
    auto dev = std::make_unique<SdlAudioDevice>(assets);
    // Our sounds are made at 32 kHz; playing at their own rate saves a resampling pass.
    dev->rate_ = !assets.sounds.empty() && assets.sounds.front().rate == 32000 ? 32000 : 48000;
    SDL_AudioSpec want{};
    want.freq = dev->rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // Frames per callback, and so also the length of every gain ramp: 32 ms at 32000 Hz, about 21
    // ms at 48000 Hz.
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    // The callback keeps this raw pointer, so the object must stay at its heap address until the
    // device is closed.
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, the mixer stays float stereo.
    dev->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev->device_ == 0) {
        log::warn(std::string("audio: cannot open an audio device, running silent: ") + SDL_GetError());
        return std::make_unique<NullAudioDevice>();
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(dev->device_, 0);
    return dev;
}

// Closing the device stops the callback before the members it reads are destroyed.
SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

// Null for an index out of range or a sound that failed before; a failure is remembered, so it is
// neither retried nor logged again.
std::shared_ptr<const SdlAudioDevice::Pcm> SdlAudioDevice::pcm(SoundIndex s) {
    if (s < 0 || static_cast<std::size_t>(s) >= assets_->sounds.size()) return nullptr;
    if (cache_.size() != assets_->sounds.size()) {
        cache_.resize(assets_->sounds.size());
        failed_.resize(assets_->sounds.size(), false);
    }
    const auto i = static_cast<std::size_t>(s);
    if (cache_[i] || failed_[i]) return cache_[i];
    const SoundInfo& info = assets_->sounds[i];
    const auto path = (assets_->dir / info.file).string();
    const auto fail = [&](const char* what) {
        failed_[i] = true;
        log::warn("audio: sound " + info.name + " (" + path + "): " + what + ": " + SDL_GetError());
        return nullptr;
    };

    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &raw, &len)) return fail("cannot load");
    const WavBuffer wav(raw);
    auto out = std::make_shared<Pcm>();
    // Kept as the file is (our music is mono): converting three long tracks to stereo
    // would double the largest thing the game holds in memory.
    out->channels = spec.channels >= 2 ? 2 : 1;
    // Already in the target format: the bytes are copied without a conversion stream.
    if (spec.format == AUDIO_S16SYS && spec.freq == rate_ && spec.channels == out->channels) {
        out->samples.resize(len / sizeof(Sint16));
        std::memcpy(out->samples.data(), wav.get(), out->samples.size() * sizeof(Sint16));
    } else {
        const AudioStream stream(
            SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(out->channels), rate_));
        if (!stream) return fail("cannot convert");
        // The flush releases the tail the resampler still holds back; without it the end of the
        // sound would be missing.
        if (SDL_AudioStreamPut(stream.get(), wav.get(), static_cast<int>(len)) != 0 ||
            SDL_AudioStreamFlush(stream.get()) != 0)
            return fail("cannot convert");
        out->samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(Sint16));
        const int got = SDL_AudioStreamGet(stream.get(), out->samples.data(),
                                           static_cast<int>(out->samples.size() * sizeof(Sint16)));
        if (got < 0) return fail("cannot convert");
        out->samples.resize(static_cast<std::size_t>(got) / sizeof(Sint16));
    }
    cache_[i] = std::move(out);
    return cache_[i];
}

void SdlAudioDevice::sync(const std::vector<VoiceState>& voices, float master_gain) {
    // Load outside the lock: a first play of a long track must not stall the callback.
    std::vector<std::shared_ptr<const Pcm>> data(voices.size());
    for (std::size_t i = 0; i < voices.size(); ++i) data[i] = pcm(voices[i].sound);

    SDL_LockAudioDevice(device_);
    // Mark and sweep: voices still unmarked after the loop are no longer in the list.
    for (auto& v : voices_) v.seen = false;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const VoiceState& s = voices[i];
        if (!data[i]) continue;
        // Seconds to frames: 1.5 s at 32000 Hz is frame 48000. Negative positions start at 0.
        const long at = std::lround(std::max(0.0, s.position) * rate_);
        // A fading voice never matches, so an id that comes back starts a fresh voice beside the
        // old one's fade.
        auto it =
            std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == s.voice && !v.leaving; });
        if (it == voices_.end()) {
            Voice v;
            v.id = s.voice;
            v.pcm = data[i];
            v.cursor = at;
            // Gain equals target, so a new voice starts at full level with no fade-in.
            v.gain = v.target = std::max(0.0f, s.gain);
            v.loop = s.loop;
            v.seen = true;
            voices_.push_back(std::move(v));
            continue;
        }
        it->seen = true;
        it->target = std::max(0.0f, s.gain);
        it->loop = s.loop;
        // Otherwise the cursor runs on the device's own clock; setting it on every sync would make
        // audible jumps.
        if (s.seeked) it->cursor = at;
    }
    for (auto& v : voices_)
        if (!v.seen) v.leaving = true, v.target = 0;
    master_target_ = std::max(0.0f, master_gain);
    SDL_UnlockAudioDevice(device_);
}

// SDL passes a length in bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
void SdlAudioDevice::callback(void* self, Uint8* stream, int len) {
    static_cast<SdlAudioDevice*>(self)->mix(reinterpret_cast<float*>(stream),
                                            len / static_cast<int>(sizeof(float) * 2));
}

// Runs with the device lock already held by SDL, so it reads the shared state without locking.
void SdlAudioDevice::mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    if (frames <= 0) return;
    const float inv = 1.0f / static_cast<float>(frames);
    constexpr float kScale = 1.0f / 32768.0f;
    for (Voice& v : voices_) {
        const Pcm& p = *v.pcm;
        const long n = p.frames();
        // Gain changes ramp across the buffer: a jump would click.
        const float g0 = v.gain, step = (v.target - v.gain) * inv;
        for (int f = 0; f < frames; ++f) {
            // A looping cursor wraps by remainder, which also handles a start far past the end:
            // 250 in a 100-frame sound becomes 50. An ended one-shot stays silent until it leaves
            // the list. The zero check prevents a division by zero.
            if (v.cursor >= n) {
                if (!v.loop || n == 0) break;
                v.cursor %= n;
            }
            const float g = (g0 + step * static_cast<float>(f)) * kScale;
            const auto at = static_cast<std::size_t>(v.cursor) * static_cast<std::size_t>(p.channels);
            const float left = static_cast<float>(p.samples[at]);
            const float right = p.channels == 2 ? static_cast<float>(p.samples[at + 1]) : left;
            out[f * 2] += left * g;
            out[f * 2 + 1] += right * g;
            ++v.cursor;
        }
        // Set even when the sound ended mid-buffer, so a leaving voice still reaches zero and is
        // erased below.
        v.gain = v.target;
    }
    // Dropping a voice here frees no samples, as the cache still holds a reference.
    std::erase_if(voices_, [](const Voice& v) { return v.leaving && v.gain <= 0; });

    const float m0 = master_, mstep = (master_target_ - master_) * inv;
    for (int f = 0; f < frames; ++f) {
        const float m = m0 + mstep * static_cast<float>(f);
        // Clamped only after summing, since several loud voices together can exceed full scale.
        out[f * 2] = std::clamp(out[f * 2] * m, -1.0f, 1.0f);
        out[f * 2 + 1] = std::clamp(out[f * 2 + 1] * m, -1.0f, 1.0f);
    }
    master_ = master_target_;
}

}  // namespace zv::sdl
