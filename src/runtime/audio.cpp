#include "runtime/audio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/assets.hpp"

namespace zv {

float Audio::Fade::value() const {
    // A zero length means the target holds at once, and this test also keeps the division below
    // away from zero.
    if (length <= 0 || elapsed >= length) return to;
    return from + (to - from) * static_cast<float>(elapsed / length);
}

const Audio::Playing* Audio::find(Voice v) const {
    for (const auto& p : voices_)
        if (p.state.voice == v.id) return &p;
    return nullptr;
}

Audio::Playing* Audio::find(Voice v) {
    return const_cast<Playing*>(static_cast<const Audio*>(this)->find(v));
}

Voice Audio::play(SoundIndex s, bool loop, int priority) {
    // An unknown sound gives the empty voice, which the other calls take without effect because
    // ids start at 1.
    if (!assets_->sound_info(s)) return {};
    Playing p;
    p.state.voice = next_voice_++;
    p.state.sound = s;
    p.state.loop = loop;
    p.priority = priority;
    // A sound with no remembered gain starts at 1; otherwise the voice starts at the value that
    // sound's fade has reached now.
    float g = 1;
    for (const auto& [snd, fade] : sound_gain_)
        if (snd == s) g = fade.value();
    p.fade = {g, g, 0, 0};
    p.state.gain = g;
    voices_.push_back(p);
    return Voice{p.state.voice};
}

void Audio::stop(Voice v) {
    std::erase_if(voices_, [&](const Playing& p) { return p.state.voice == v.id; });
}

void Audio::stop_sound(SoundIndex s) {
    std::erase_if(voices_, [&](const Playing& p) { return p.state.sound == s; });
}

void Audio::stop_all() {
    voices_.clear();
}

bool Audio::is_playing(SoundIndex s) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Playing& p) { return p.state.sound == s; });
}

bool Audio::is_playing(Voice v) const {
    return find(v) != nullptr;
}

void Audio::set_gain(Voice v, float gain, double ms) {
    // Starts from the gain reached so far, so a fade cut short does not jump: stopped a quarter of
    // the way from 0 to 1, the new one begins at 0.25.
    if (Playing* p = find(v)) p->fade = {p->fade.value(), gain, 0, ms / 1000.0};
}

void Audio::set_sound_gain(SoundIndex s, float gain, double ms) {
    auto it = std::find_if(sound_gain_.begin(), sound_gain_.end(), [&](const auto& e) { return e.first == s; });
    const float from = it == sound_gain_.end() ? 1.0f : it->second.value();
    const Fade f{from, gain, 0, ms / 1000.0};
    if (it == sound_gain_.end())
        sound_gain_.emplace_back(s, f);
    else
        it->second = f;
    // Voices already playing fade from their own gains, which may differ from the sound's
    // remembered one.
    for (auto& p : voices_)
        if (p.state.sound == s) p.fade = {p.fade.value(), gain, 0, ms / 1000.0};
}

float Audio::gain(Voice v) const {
    const Playing* p = find(v);
    return p ? p->fade.value() : 0.0f;
}

void Audio::hold(Voice v, bool held) {
    Playing* p = find(v);
    if (!p || p->held == held) return;
    p->held = held;
    p->state.seeked = !held;  // the device picks it up again where it stopped
}

bool Audio::held(Voice v) const {
    const Playing* p = find(v);
    return p && p->held;
}

double Audio::position(Voice v) const {
    const Playing* p = find(v);
    return p ? p->state.position : 0.0;
}

void Audio::set_position(Voice v, double seconds) {
    Playing* p = find(v);
    if (!p) return;
    const SoundInfo* info = assets_->sound_info(p->state.sound);
    const double len = info ? info->duration() : 0;
    // Clamped to the track; a sound without a known length goes to 0.
    p->state.position = len > 0 ? std::clamp(seconds, 0.0, len) : 0.0;
    p->state.seeked = true;
}

void Audio::advance(double dt) {
    for (auto& [s, f] : sound_gain_) f.elapsed += dt;
    for (auto& p : voices_) {
        if (p.held) continue;
        p.fade.elapsed += dt;
        p.state.gain = p.fade.value();
        const SoundInfo* info = assets_->sound_info(p.state.sound);
        const double len = info ? info->duration() : 0;
        p.state.position += dt;
        if (p.state.position >= len) {
            if (p.state.loop && len > 0)
                p.state.position = std::fmod(p.state.position, len);
            else
                p.state.sound = kNoAsset;  // finished
        }
    }
    std::erase_if(voices_, [](const Playing& p) { return p.state.sound == kNoAsset; });
}

void Audio::sync(AudioDevice& device) {
    scratch_.clear();
    for (auto& p : voices_) {
        if (p.held) continue;
        scratch_.push_back(p.state);
        p.state.seeked = false;
    }
    device.sync(scratch_, levels_);
}

}  // namespace zv
