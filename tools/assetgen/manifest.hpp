#pragma once
// What assetgen writes: the files themselves and the manifest entries that
// describe them for the game's asset catalogue.
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.hpp"

namespace assetgen {

struct SpriteEntry {
    std::string name, file, mask;  // mask empty unless precise
    int frames = 1, width = 0, height = 0;
    double xorig = 0, yorig = 0;
    int bbox[4] = {0, 0, 0, 0};  // left, top inclusive; right, bottom exclusive
    bool precise = false;
    int texel = 1;       // the PNG holds the frames at 1/texel of their size
    std::string lights;  // a full-size PNG added onto the stretched frames; empty when none
};

struct SoundEntry {
    std::string name, file;
    int rate = 0;
    long samples = 0;
    bool music = false;  // on the music bus, compressed and streamed
};

struct FontEntry {
    std::string name, file;
    int size = 0;
    std::vector<std::string> fallbacks;  // faces drawn, in order, for the characters this one lacks
};

// One generator's share of the manifest; the parts are joined in a fixed order.
struct Manifest {
    std::vector<SpriteEntry> sprites;
    std::vector<SoundEntry> sounds;
    std::vector<FontEntry> fonts;
    void append(Manifest&& other);
};

struct SpriteSpec {
    std::string name;
    double xorig = 0, yorig = 0;
    bool precise = false;
    // Soft pictures (nebulae, blurred fire) are stored at a fraction of their size and
    // stretched back when loaded: a quarter of the file and nothing a player can see.
    // Size, origin, box and mask stay those of the full frames.
    int texel = 1;
};

class AssetWriter {
public:
    static constexpr int kSampleRate = 32000;

    explicit AssetWriter(std::filesystem::path out) : out_(std::move(out)) {}
    const std::filesystem::path& out() const { return out_; }

    // Frames must share one size; they are laid out left to right in one PNG.
    SpriteEntry sprite(const SpriteSpec& spec, const std::vector<Canvas>& frames) const;
    // The same stored at 1/spec.texel, with the sharp points of light (stars, glints) kept
    // at full size in a layer of their own that the game adds back on loading.
    SpriteEntry sprite(const SpriteSpec& spec, const std::vector<Canvas>& frames,
                       const std::vector<Canvas>& lights) const;
    // Mono samples in [-1, 1] at kSampleRate, written as 16-bit PCM.
    SoundEntry sound(const std::string& name, const std::vector<float>& samples) const;
    // A music track, the same samples as Ogg Vorbis.
    SoundEntry music(const std::string& name, const std::vector<float>& samples) const;
    // Writes the font at source into fonts/, deflated; its path in the folder.
    std::string font_file(const std::filesystem::path& source) const;
    // A picture outside the manifest (the game's icon for the window and the desktop), as a PNG at file.
    void picture(const std::string& file, const Canvas& canvas) const;

private:
    SoundEntry vorbis(const std::string& name, const std::vector<float>& samples, float quality) const;
    std::filesystem::path out_;
};

// Prepares the folder: makes the subfolders (emptied on a full run) and removes any previous manifest, so a
// run that dies halfway never leaves a manifest describing half-written files.
void prepare_output(const std::filesystem::path& out, bool full_run);
// Writes manifest.json under a temporary name, then renames it into place.
void write_manifest(const std::filesystem::path& out, const Manifest& manifest);

}  // namespace assetgen
