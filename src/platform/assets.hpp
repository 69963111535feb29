#pragma once
// The asset catalogue: what tools/assetgen wrote into the asset folder, read from
// its manifest. Pure C++ (no SDL): pixels are loaded by the renderer, sample data by
// the audio device, each from the file named here.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.hpp"

namespace zv {

struct SpriteInfo {
    std::string name;
    std::string file;  // PNG, frames side by side in one row; empty for sprites made at run time
    int frames = 1;
    int width = 0, height = 0;  // one frame
    int texel = 1;              // the file holds the frames at 1/texel of that size, stretched back on loading
    std::string lights;         // PNG at full size added onto the stretched frames (sharp stars); may be empty
    float xorig = 0, yorig = 0;
    Rect bbox;                     // in frame pixels, inclusive-exclusive
    bool precise = false;          // per-pixel collision mask
    std::vector<FrameMask> masks;  // one per frame when precise
};

struct SoundInfo {
    std::string name;
    std::string file;  // Ogg Vorbis (effects decoded whole, music streamed) or WAV
    int rate = 0;
    long samples = 0;    // per channel
    bool music = false;  // on the music bus, streamed as it plays
    double duration() const { return rate > 0 ? static_cast<double>(samples) / rate : 0.0; }
};

struct FontInfo {
    std::string name;
    std::string file;                    // TTF/OTF, deflated (zlib) when it ends in ".z"
    int size = 0;                        // pixel height the font is opened at
    std::vector<std::string> fallbacks;  // faces for the characters this one lacks, tried in order
};

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetCatalog {
public:
    std::filesystem::path dir;
    std::vector<SpriteInfo> sprites;
    std::vector<SoundInfo> sounds;
    std::vector<FontInfo> fonts;

    SpriteIndex sprite(std::string_view name) const;  // kNoAsset when unknown
    SoundIndex sound(std::string_view name) const;
    FontIndex font(std::string_view name) const;

    const SpriteInfo* sprite_info(SpriteIndex i) const {
        return i >= 0 && static_cast<size_t>(i) < sprites.size() && !sprites[static_cast<size_t>(i)].name.empty()
                   ? &sprites[static_cast<size_t>(i)]
                   : nullptr;
    }

    const SoundInfo* sound_info(SoundIndex i) const {
        return i >= 0 && static_cast<size_t>(i) < sounds.size() ? &sounds[static_cast<size_t>(i)] : nullptr;
    }
    const FontInfo* font_info(FontIndex i) const {
        return i >= 0 && static_cast<size_t>(i) < fonts.size() ? &fonts[static_cast<size_t>(i)] : nullptr;
    }

    // Sprites made at run time (from surfaces); deleting leaves a hole so indices stay stable.
    SpriteIndex add_sprite(SpriteInfo info);
    void remove_sprite(SpriteIndex i);

    void rebuild_index();

private:
    std::unordered_map<std::string, int> sprite_by_name_, sound_by_name_, font_by_name_;
};

// Reads <dir>/manifest.json and the collision masks. Throws AssetError naming the
// folder or file and what is wrong with it.
AssetCatalog load_asset_catalog(const std::filesystem::path& dir);

// A file stored as one zlib stream, inflated. Throws AssetError naming the file when it cannot
// be read or is not such a stream whole (damaged, cut short, never deflated).
std::vector<char> read_inflated(const std::filesystem::path& path);
// A font's bytes: inflated when its name ends in ".z", else as they are.
std::vector<char> read_font_file(const std::filesystem::path& path);

}  // namespace zv
