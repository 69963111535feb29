#include "platform/sdl/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/log.hpp"
#include "platform/sdl/handles.hpp"

namespace zv::sdl {

bool SoundBank::usable(SoundIndex s) {
    if (s < 0 || static_cast<std::size_t>(s) >= assets_->sounds.size()) return false;
    if (failed_.size() != assets_->sounds.size()) {
        failed_.resize(assets_->sounds.size(), false);
        pcm_.resize(assets_->sounds.size());
        music_.resize(assets_->sounds.size());
    }
    return !failed_[static_cast<std::size_t>(s)];
}

MixSource SoundBank::open(SoundIndex s) {
    MixSource out;
    if (!usable(s)) return out;
    const auto i = static_cast<std::size_t>(s);
    const SoundInfo& info = assets_->sounds[i];
    const auto fail = [&](const std::string& what) {
        failed_[i] = true;
        log::warn("audio: sound " + info.name + " (" + (assets_->dir / info.file).string() + "): " + what);
        return MixSource{};
    };
    if (!info.music) {
        out.pcm = pcm(i);  // says itself what went wrong
        return out;
    }
    const auto bytes = music(i);
    if (!bytes) return fail("cannot read");
    std::string error;
    out.stream = VorbisStream::open(bytes, error);
    if (!out.stream) return fail(error);
    // Our tracks are made at the mixer's rate; a stream is not resampled as it plays.
    if (out.stream->rate() != rate_)
        return fail("made at " + std::to_string(out.stream->rate()) + " Hz, the mixer runs at " +
                    std::to_string(rate_));
    out.bus = Bus::Music;
    return out;
}

namespace {

VorbisStream::Bytes read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>((std::istreambuf_iterator<char>(in)),
                                                              std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    return bytes;
}

}  // namespace

VorbisStream::Bytes SoundBank::music(std::size_t i) {
    if (!music_[i]) music_[i] = read_bytes(assets_->dir / assets_->sounds[i].file);
    return music_[i];
}

// Effects are short and many play at once: decoded whole, once, so a play costs no decoding.
std::shared_ptr<const Pcm> SoundBank::decoded(std::size_t i) {
    const SoundInfo& info = assets_->sounds[i];
    const auto path = assets_->dir / info.file;
    const auto fail = [&](const std::string& what) {
        failed_[i] = true;
        log::warn("audio: sound " + info.name + " (" + path.string() + "): " + what);
        return nullptr;
    };
    const auto bytes = read_bytes(path);
    if (!bytes) return fail("cannot read");
    std::string error;
    const auto stream = VorbisStream::open(bytes, error);
    if (!stream) return fail(error);
    if (stream->rate() != rate_)
        return fail("made at " + std::to_string(stream->rate()) + " Hz, the mixer runs at " + std::to_string(rate_));
    auto out = std::make_shared<Pcm>();
    out->channels = std::min(stream->channels(), 2);
    std::vector<float> block(static_cast<std::size_t>(1024 * stream->channels()));
    for (int got; (got = stream->read(block.data(), 1024)) > 0;)
        for (int f = 0; f < got; ++f)
            for (int c = 0; c < out->channels; ++c) {
                const float v = std::clamp(block[static_cast<std::size_t>(f * stream->channels() + c)], -1.0f, 1.0f);
                out->samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
            }
    return out;
}

std::shared_ptr<const Pcm> SoundBank::pcm(std::size_t i) {
    if (pcm_[i]) return pcm_[i];
    const SoundInfo& info = assets_->sounds[i];
    if (std::filesystem::path(info.file).extension() == ".ogg") return pcm_[i] = decoded(i);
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
    out->channels = spec.channels >= 2 ? 2 : 1;
    if (spec.format == AUDIO_S16SYS && spec.freq == rate_ && spec.channels == out->channels) {
        out->samples.resize(len / sizeof(Sint16));
        std::memcpy(out->samples.data(), wav.get(), out->samples.size() * sizeof(Sint16));
    } else {
        const AudioStream stream(SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                                    static_cast<Uint8>(out->channels), rate_));
        if (!stream) return fail("cannot convert");
        if (SDL_AudioStreamPut(stream.get(), wav.get(), static_cast<int>(len)) != 0 ||
            SDL_AudioStreamFlush(stream.get()) != 0)
            return fail("cannot convert");
        out->samples.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(Sint16));
        const int got = SDL_AudioStreamGet(stream.get(), out->samples.data(),
                                           static_cast<int>(out->samples.size() * sizeof(Sint16)));
        if (got < 0) return fail("cannot convert");
        out->samples.resize(static_cast<std::size_t>(got) / sizeof(Sint16));
    }
    pcm_[i] = std::move(out);
    return pcm_[i];
}

}  // namespace zv::sdl
