#pragma once
// Ogg Vorbis for the music: the tracks are long, and compressed they fit the web
// build's download. Encoded through libvorbisenc, deterministically (fixed serial).
#include <filesystem>
#include <vector>

namespace assetgen {

// Mono samples in [-1, 1]; the stream's last granule marks the exact length, so a
// decoder gives back exactly samples.size() frames and a loop lands on its first one.
void write_vorbis(const std::filesystem::path& path, const std::vector<float>& samples, int rate, float quality);

}  // namespace assetgen
