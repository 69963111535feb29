#include "platform/vorbis_stream.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace zv {

std::unique_ptr<VorbisStream> VorbisStream::open(Bytes bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "empty file";
        return nullptr;
    }
    int code = 0;
    stb_vorbis* d = stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &code, nullptr);
    if (!d) {
        error = "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
        return nullptr;
    }
    auto s = std::make_unique<VorbisStream>(Opened{});
    s->bytes_ = std::move(bytes);
    s->decoder_ = d;
    const stb_vorbis_info info = stb_vorbis_get_info(d);
    s->channels_ = info.channels;
    s->rate_ = static_cast<int>(info.sample_rate);
    s->frames_ = static_cast<long>(stb_vorbis_stream_length_in_samples(d));
    s->decoder_bytes_ = static_cast<std::size_t>(info.setup_memory_required + info.temp_memory_required);
    return s;
}

VorbisStream::~VorbisStream() {
    stb_vorbis_close(decoder_);
}

int VorbisStream::read(float* out, int frames) {
    int got = 0;
    while (got < frames) {
        const int n = stb_vorbis_get_samples_float_interleaved(decoder_, channels_, out + got * channels_,
                                                               (frames - got) * channels_);
        if (n <= 0) break;
        got += n;
    }
    return got;
}

void VorbisStream::seek(long frame) {
    if (frame <= 0)
        stb_vorbis_seek_start(decoder_);
    else
        stb_vorbis_seek(decoder_, static_cast<unsigned>(frame));
}

std::size_t VorbisStream::bytes_held() const {
    return bytes_->size() + decoder_bytes_;
}

}  // namespace zv
