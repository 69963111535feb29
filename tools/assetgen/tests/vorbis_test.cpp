// Music as Ogg Vorbis: what the encoder writes, the game's decoder gives back at
// the exact length, and a looped track's end still runs into its start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "audio_synth.hpp"
#include "platform/assets.hpp"
#include "platform/vorbis_stream.hpp"
#include "sfx.hpp"
#include "vorbis_writer.hpp"

namespace {

namespace fs = std::filesystem;
using namespace assetgen;

std::unique_ptr<zv::VorbisStream> open_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    auto bytes = std::make_shared<std::vector<unsigned char>>((std::istreambuf_iterator<char>(in)),
                                                              std::istreambuf_iterator<char>());
    std::string error;
    auto s = zv::VorbisStream::open(bytes, error);
    EXPECT_TRUE(s) << p << ": " << error;
    return s;
}

std::vector<float> decode_all(zv::VorbisStream& s) {
    std::vector<float> out(static_cast<std::size_t>(s.frames()) + 4096);
    const int got = s.read(out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(got));
    return out;
}

TEST(Vorbis, ALoopComesBackAtItsExactLengthAndRunsIntoItsStart) {
    audio::Osc o;
    // 441.3 Hz: the 0.5 s loop holds no whole number of cycles, the seam is the loop's own.
    const audio::Buffer b = sfx::render_loop(0.5, [&](double) { return o.sine(441.3) * 0.8f; });
    const fs::path p = fs::temp_directory_path() / ("zv_vorbis_" + std::to_string(::getpid()) + ".ogg");
    write_vorbis(p, b, 32000, 0.3f);
    auto s = open_file(p);
    fs::remove(p);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames(), static_cast<long>(b.size()));
    EXPECT_EQ(s->rate(), 32000);
    const std::vector<float> d = decode_all(*s);
    ASSERT_EQ(d.size(), b.size());
    double err = 0;
    for (std::size_t i = 0; i < b.size(); ++i) err += (d[i] - b[i]) * (d[i] - b[i]);
    EXPECT_LT(std::sqrt(err / static_cast<double>(b.size())), 0.01);
    float step = 0;
    for (std::size_t i = 1; i < d.size(); ++i) step = std::max(step, std::fabs(d[i] - d[i - 1]));
    EXPECT_LE(std::fabs(d.front() - d.back()), step);
}

TEST(Vorbis, BytesThatAreNotAStreamAreRefusedWithAReason) {
    std::string error;
    auto junk = std::make_shared<std::vector<unsigned char>>(std::vector<unsigned char>{'R', 'I', 'F', 'F', 0, 0});
    EXPECT_FALSE(zv::VorbisStream::open(junk, error));
    EXPECT_NE(error.find("not an Ogg Vorbis stream"), std::string::npos) << error;
    EXPECT_FALSE(zv::VorbisStream::open(std::make_shared<std::vector<unsigned char>>(), error));
}

// The tracks the build made: each ends at the length the manifest gives, and its
// seam is no larger than the steps the music takes on either side of it.
TEST(Vorbis, TheBuiltTracksLoopSeamlessly) {
    const zv::AssetCatalog cat = zv::load_asset_catalog(ZV_BUILT_ASSET_DIR);
    int tracks = 0;
    for (const zv::SoundInfo& info : cat.sounds) {
        if (!info.music) continue;
        ++tracks;
        auto s = open_file(cat.dir / info.file);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->frames(), info.samples) << info.name;
        // The last second, then the first: what a player hears at the seam.
        constexpr int kSecond = 32000;
        std::vector<float> around(2 * kSecond + 1);
        s->seek(info.samples - kSecond);
        EXPECT_EQ(s->read(around.data(), kSecond + 1), kSecond) << info.name << " runs past its length";
        s->seek(0);
        ASSERT_EQ(s->read(around.data() + kSecond, kSecond), kSecond);
        around.pop_back();
        std::vector<float> d;
        for (std::size_t i = 1; i < around.size(); ++i)
            if (i != kSecond) d.push_back(std::fabs(around[i] - around[i - 1]));
        std::sort(d.begin(), d.end());
        const float seam = std::fabs(around[kSecond] - around[kSecond - 1]);
        const float p99 = d[d.size() * 99 / 100];
        std::cout << info.name << ": " << info.samples << " frames, seam step " << seam << ", 99th percentile step "
                  << p99 << ", largest " << d.back() << "; held while playing " << s->bytes_held() << " bytes\n";
        EXPECT_LE(seam, p99) << info.name;
    }
    EXPECT_EQ(tracks, 3);
}

}  // namespace
