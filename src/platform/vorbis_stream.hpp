#pragma once
// A music track decoded as it plays: the compressed file is held, a few
// kilobytes of decoder state turn it into samples on demand.
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace zv {

class VorbisStream {
    struct Opened {};  // only open() makes one

public:
    using Bytes = std::shared_ptr<const std::vector<unsigned char>>;
    // nullptr with `error` set when the bytes are not an Ogg Vorbis stream.
    static std::unique_ptr<VorbisStream> open(Bytes bytes, std::string& error);
    explicit VorbisStream(Opened) {}
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    long frames() const { return frames_; }
    // Up to `frames` frames, channels interleaved; fewer only at the end of the stream.
    int read(float* out, int frames);
    void seek(long frame);
    // What this stream holds: the compressed file and the decoder's own state.
    std::size_t bytes_held() const;

private:
    Bytes bytes_;
    stb_vorbis* decoder_ = nullptr;
    int channels_ = 1, rate_ = 0;
    long frames_ = 0;
    std::size_t decoder_bytes_ = 0;
};

}  // namespace zv
