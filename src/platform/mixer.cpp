#include "platform/mixer.hpp"

#include <algorithm>
#include <cmath>

#include "maths/maths.hpp"

namespace zv {

Limiter::Limiter(int rate) : release_(1.0f - maths::exp(-1.0f / (0.25f * static_cast<float>(rate)))) {}

void Limiter::push(float& left, float& right) {
    const float peak = std::max(std::fabs(left), std::fabs(right));
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Where the gain is heading by the time this frame leaves the delay: a lower need
    // starts a ramp that gets there just in time.
    const float ahead = ramp_left_ > 0 ? std::min(env_, ramp_to_) : env_;
    if (need < ahead) {
        ramp_to_ = need;
        ramp_left_ = kLookahead;
        slope_ = (need - env_) / static_cast<float>(kLookahead);
    }
    if (ramp_left_ > 0) {
        env_ += slope_;
        --ramp_left_;
    } else if (hold_ == 0) {
        env_ += (1.0f - env_) * release_;  // slow: a fast release would pump
    }
    hold_ = need < 1.0f ? kLookahead : std::max(0, hold_ - 1);

    float* slot = &delay_[static_cast<std::size_t>(head_) * 2];
    const float out_l = slot[0], out_r = slot[1];
    slot[0] = left;
    slot[1] = right;
    head_ = (head_ + 1) % kLookahead;
    // A ramp cut short by a later, deeper one can leave a frame a hair over: hold it.
    const float out_peak = std::max(std::fabs(out_l), std::fabs(out_r));
    const float g = out_peak * env_ > kCeiling ? kCeiling / out_peak : env_;
    lowest_ = std::min(lowest_, g);
    left = out_l * g;
    right = out_r * g;
}

void Limiter::process(float* stereo, int frames) {
    for (int f = 0; f < frames; ++f) push(stereo[f * 2], stereo[f * 2 + 1]);
}

std::vector<std::size_t> Mixer::fresh(const std::vector<VoiceState>& voices) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (std::none_of(voices_.begin(), voices_.end(),
                         [&](const Voice& v) { return v.id == voices[i].voice && !v.leaving; }))
            out.push_back(i);
    return out;
}

void Mixer::update(const std::vector<VoiceState>& voices, const MixLevels& levels, std::vector<Opened> opened) {
    for (auto& v : voices_)
        if (!v.leaving &&
            std::none_of(voices.begin(), voices.end(), [&](const VoiceState& s) { return s.voice == v.id; }))
            v.leaving = true, v.target = 0;
    for (const VoiceState& s : voices) {
        const float gain = std::max(0.0f, s.gain);
        const auto it =
            std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == s.voice && !v.leaving; });
        if (it != voices_.end()) {
            it->target = gain;
            it->loop = s.loop;
            if (s.seeked) it->seek_to = std::lround(std::max(0.0, s.position) * rate());
            continue;
        }
        const auto o = std::find_if(opened.begin(), opened.end(), [&](const Opened& x) { return x.voice == s.voice; });
        if (o == opened.end() || !o->source) continue;
        Voice v;
        v.id = s.voice;
        v.sound = s.sound;
        v.source = std::move(o->source);
        v.seek_to = std::lround(std::max(0.0, s.position) * rate());
        v.gain = v.target = gain;
        v.loop = s.loop;
        voices_.push_back(std::move(v));
    }
    target_ = {std::max(0.0f, levels.master), std::clamp(levels.music, 0.0f, 1.0f),
               std::clamp(levels.effects, 0.0f, 1.0f)};
    if (!primed_) levels_ = target_, primed_ = true;  // the first sound starts at the player's volumes
    mask_old_plays();
}

void Mixer::mask_old_plays() {
    // Voices are added in the order they start: walking back from the newest, count each sound's plays.
    std::vector<std::pair<SoundIndex, int>> seen;
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it) {
        if (it->leaving) continue;
        auto s = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == it->sound; });
        if (s == seen.end()) s = seen.insert(seen.end(), {it->sound, 0});
        it->masked = ++s->second > kPlaysPerSound;
        if (it->masked && it->started) it->gain = 0;
        it->started = false;
    }
}

void Mixer::add_pcm(Voice& v, float* out, int frames, float g0, float step) const {
    const Pcm& p = *v.source.pcm;
    const long n = p.frames();
    for (int f = 0; f < frames; ++f) {
        if (v.cursor >= n) {
            if (!v.loop || n == 0) break;
            v.cursor %= n;
        }
        const float g = (g0 + step * static_cast<float>(f)) * (1.0f / 32768.0f);
        const auto at = static_cast<std::size_t>(v.cursor) * static_cast<std::size_t>(p.channels);
        const float left = static_cast<float>(p.samples[at]);
        const float right = p.channels == 2 ? static_cast<float>(p.samples[at + 1]) : left;
        out[f * 2] += left * g;
        out[f * 2 + 1] += right * g;
        ++v.cursor;
    }
}

void Mixer::add_stream(Voice& v, float* out, int frames, float g0, float step) {
    VorbisStream& s = *v.source.stream;
    const int ch = s.channels();
    decoded_.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(ch));
    int done = 0;
    bool rewound = false;
    while (done < frames) {
        const int got = s.read(decoded_.data(), frames - done);
        for (int i = 0; i < got; ++i) {
            const float g = g0 + step * static_cast<float>(done + i);
            const float left = decoded_[static_cast<std::size_t>(i * ch)];
            const float right = ch >= 2 ? decoded_[static_cast<std::size_t>(i * ch + 1)] : left;
            out[(done + i) * 2] += left * g;
            out[(done + i) * 2 + 1] += right * g;
        }
        done += got;
        v.cursor += got;
        if (done < frames) {  // the end of the track
            if (!v.loop || (got == 0 && rewound)) break;
            s.seek(0);  // the last frame runs straight into the first
            v.cursor = 0;
            rewound = true;
        }
    }
}

void Mixer::render(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    if (frames <= 0) return;
    const float inv = 1.0f / static_cast<float>(frames);
    for (Voice& v : voices_) {
        if (v.seek_to >= 0) {
            v.cursor = v.seek_to;
            if (v.source.stream) v.source.stream->seek(v.seek_to);
            v.seek_to = -1;
        }
        // Gains ramp across the buffer: a jump would click.
        const float bus0 = v.source.bus == Bus::Music ? levels_.music : levels_.effects;
        const float bus1 = v.source.bus == Bus::Music ? target_.music : target_.effects;
        const float g0 = v.gain * bus0 * levels_.master * kHeadroom;
        const float g1 = (v.masked ? 0.0f : v.target) * bus1 * target_.master * kHeadroom;
        const float step = (g1 - g0) * inv;
        if (g0 == 0 && g1 == 0 && v.source.pcm) {  // silent: only time passes
            const long n = v.source.pcm->frames();
            v.cursor += frames;
            if (v.cursor >= n) v.cursor = v.loop && n > 0 ? v.cursor % n : n;
        } else if (v.source.stream)
            add_stream(v, out, frames, g0, step);
        else
            add_pcm(v, out, frames, g0, step);
        v.gain = v.masked ? 0.0f : v.target;
    }
    levels_ = target_;
    std::erase_if(voices_, [](const Voice& v) { return v.leaving && v.gain <= 0; });
    limiter_.process(out, frames);
}

}  // namespace zv
