#pragma once
// The sample data behind the mixer's voices: effects decoded or loaded whole (and converted
// to the mixer's rate) on first use, music tracks held compressed and given a
// decoder of their own for every play.
#include <memory>
#include <vector>

#include "platform/assets.hpp"
#include "platform/mixer.hpp"

namespace zv::sdl {

class SoundBank {
public:
    SoundBank(const AssetCatalog& assets, int rate) : assets_(&assets), rate_(rate) {}
    // An empty source (with a warning, once per sound) when the file cannot be used.
    MixSource open(SoundIndex s);

private:
    std::shared_ptr<const Pcm> pcm(std::size_t i);
    std::shared_ptr<const Pcm> decoded(std::size_t i);
    VorbisStream::Bytes music(std::size_t i);
    bool usable(SoundIndex s);

    const AssetCatalog* assets_;
    int rate_;
    std::vector<std::shared_ptr<const Pcm>> pcm_;
    std::vector<VorbisStream::Bytes> music_;
    std::vector<bool> failed_;
};

}  // namespace zv::sdl
