#include "vorbis_writer.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen {

namespace {

// libvorbis's states, cleared in reverse order of set-up whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool dsp_ready = false, block_ready = false, stream_ready = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (stream_ready) ogg_stream_clear(&stream);
        if (block_ready) vorbis_block_clear(&block);
        if (dsp_ready) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void put(std::ofstream& f, const ogg_page& page) {
    f.write(reinterpret_cast<const char*>(page.header), page.header_len);
    f.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

void write_vorbis(const std::filesystem::path& path, const std::vector<float>& samples, int rate, float quality) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, rate, quality) != 0)
        throw std::runtime_error(path.string() + ": libvorbisenc refuses mono at " + std::to_string(rate) + " Hz");
    vorbis_comment_add_tag(&e.comment, "ENCODER", "zorvane assetgen");
    e.dsp_ready = vorbis_analysis_init(&e.dsp, &e.info) == 0;
    e.block_ready = e.dsp_ready && vorbis_block_init(&e.dsp, &e.block) == 0;
    e.stream_ready = e.block_ready && ogg_stream_init(&e.stream, 0x5a6f72) == 0;
    if (!e.stream_ready) throw std::runtime_error(path.string() + ": cannot set up the Vorbis encoder");

    std::ofstream f(path, std::ios::binary);
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) put(f, page);  // audio starts on a page of its own

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) put(f, page);
            }
        }
    };
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float* buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n))[0];
        for (std::size_t i = 0; i < n; ++i) buffer[i] = std::clamp(samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&e.stream, &page) != 0) put(f, page);
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
