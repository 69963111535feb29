#include "manifest.hpp"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "png_writer.hpp"
#include "vorbis_writer.hpp"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Each k x k block of the strip averaged into one pixel; premultiplied, so a
// transparent pixel adds no colour to its block.
Canvas shrunk(Canvas& strip, int k) {
    const int w = strip.width() / k, h = strip.height() / k;
    Canvas out(w, h, strip.opaque());
    strip.begin_pixels();
    out.begin_pixels();
    const unsigned n = static_cast<unsigned>(k * k);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* o = out.row(y);
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < k; ++dy) {
                const std::uint32_t* r = strip.row(y * k + dy) + x * k;
                for (int dx = 0; dx < k; ++dx)
                    for (int c = 0; c < 4; ++c) sum[c] += (r[dx] >> (8 * c)) & 0xFFU;
            }
            std::uint32_t px = 0;
            for (int c = 0; c < 4; ++c) px |= ((sum[c] + n / 2) / n) << (8 * c);
            o[x] = strip.opaque() ? (px | 0xFF000000U) : px;
        }
    }
    out.end_pixels();
    return out;
}

Canvas strip_of(const std::vector<Canvas>& frames) {
    const int w = frames[0].width(), h = frames[0].height(), n = static_cast<int>(frames.size());
    Canvas strip(w * n, h, frames[0].opaque());
    for (int i = 0; i < n; ++i) {
        cairo_set_operator(strip.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(strip.cr(), frames[static_cast<std::size_t>(i)].surface(), i * w, 0);
        cairo_rectangle(strip.cr(), i * w, 0, w, h);
        cairo_fill(strip.cr());
    }
    return strip;
}

// One zlib stream (level 9), the way the game reads masks and fonts.
void write_deflated(const fs::path& path, const void* data, std::size_t size) {
    uLongf packed_size = compressBound(static_cast<uLong>(size));
    std::vector<Bytef> packed(packed_size);
    if (compress2(packed.data(), &packed_size, static_cast<const Bytef*>(data), static_cast<uLong>(size), 9) != Z_OK)
        throw std::runtime_error("cannot deflate " + path.string());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed_size));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Moves the entries to the end in their existing order, so the order of the append calls sets the
// order in manifest.json.
void Manifest::append(Manifest&& other) {
    for (auto& s : other.sprites) sprites.push_back(std::move(s));
    for (auto& s : other.sounds) sounds.push_back(std::move(s));
    for (auto& f : other.fonts) fonts.push_back(std::move(f));
}

SpriteEntry AssetWriter::sprite(const SpriteSpec& spec, const std::vector<Canvas>& frames) const {
    return sprite(spec, frames, {});
}

SpriteEntry AssetWriter::sprite(const SpriteSpec& spec, const std::vector<Canvas>& frames,
                                const std::vector<Canvas>& lights) const {
    if (frames.empty()) throw std::runtime_error(spec.name + ": no frames");
    const int w = frames[0].width(), h = frames[0].height();
    for (const auto& f : frames)
        if (f.width() != w || f.height() != h) throw std::runtime_error(spec.name + ": frames differ in size");
    if (spec.texel < 1 || w % spec.texel != 0 || h % spec.texel != 0)
        throw std::runtime_error(spec.name + ": frames of " + std::to_string(w) + "x" + std::to_string(h) +
                                 " cannot be stored at 1/" + std::to_string(spec.texel));
    if (!lights.empty() && (lights.size() != frames.size() || lights[0].width() != w || lights[0].height() != h))
        throw std::runtime_error(spec.name + ": its lights must match its frames");

    const int n = static_cast<int>(frames.size());
    SpriteEntry e;
    e.name = spec.name;
    e.file = "sprites/" + spec.name + ".png";
    Canvas strip = strip_of(frames);
    write_png(out_ / e.file, spec.texel > 1 ? shrunk(strip, spec.texel).surface() : strip.surface());
    if (!lights.empty()) {
        const Canvas light_strip = strip_of(lights);
        e.lights = "sprites/" + spec.name + ".lights.png";
        write_png(out_ / e.lights, light_strip.surface());
        // The box and mask are of the picture as drawn: the lights added on.
        cairo_set_operator(strip.cr(), CAIRO_OPERATOR_ADD);
        cairo_set_source_surface(strip.cr(), light_strip.surface(), 0, 0);
        cairo_paint(strip.cr());
    }

    e.frames = n;
    e.width = w;
    e.height = h;
    e.xorig = spec.xorig;
    e.yorig = spec.yorig;
    e.precise = spec.precise;
    e.texel = spec.texel;

    strip.begin_pixels();
    int left = w, top = h, right = 0, bottom = 0;
    std::vector<std::uint8_t> mask;
    std::size_t bit = 0;  // one bit a pixel, the low bit first
    if (spec.precise)
        mask.resize((static_cast<std::size_t>(n) * static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 7) / 8);
    for (int i = 0; i < n; ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float a = strip.alpha(i * w + x, y);
                if (a > 0.0f) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
                if (spec.precise) {
                    if (a >= 128.0f / 255.0f)
                        mask[bit / 8] = static_cast<std::uint8_t>(mask[bit / 8] | (1U << (bit % 8)));
                    ++bit;
                }
            }
    if (right == 0) left = top = 0;  // fully transparent: an empty box
    e.bbox[0] = left;
    e.bbox[1] = top;
    e.bbox[2] = right;
    e.bbox[3] = bottom;

    if (spec.precise) {
        e.mask = "masks/" + spec.name + ".mask";
        // Deflated: a silhouette's bits are long runs, a fifteenth of their size packed.
        write_deflated(out_ / e.mask, mask.data(), mask.size());
    }
    return e;
}

SoundEntry AssetWriter::vorbis(const std::string& name, const std::vector<float>& samples, float quality) const {
    SoundEntry e;
    e.name = name;
    e.file = "sounds/" + name + ".ogg";
    e.rate = kSampleRate;
    e.samples = static_cast<long>(samples.size());
    write_vorbis(out_ / e.file, samples, kSampleRate, quality);
    return e;
}

SoundEntry AssetWriter::sound(const std::string& name, const std::vector<float>& samples) const {
    // Quality 0.2: the game decodes each effect whole once; each one's level (loudest 100 ms, peak)
    // stays within a few tenths of a dB of what 0.4 gave, for 11 % less.
    return vorbis(name, samples, 0.2f);
}

SoundEntry AssetWriter::music(const std::string& name, const std::vector<float>& samples) const {
    // Quality 0.0 (about 42 kbit/s mono): against the synthesised samples the error stays
    // about 17 dB under the music at 2-6 kHz and 21 dB below 2 kHz (0.1 was 1.5 dB better
    // for 0.44 MB more); the three tracks come to 2.1 MB.
    SoundEntry e = vorbis(name, samples, 0.0f);
    e.music = true;
    return e;
}

std::string AssetWriter::font_file(const fs::path& source) const {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("font file missing: " + source.string());
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) throw std::runtime_error("font file empty: " + source.string());
    // Deflated, to about half; the name says so.
    std::string file = "fonts/" + source.filename().string() + ".z";
    write_deflated(out_ / file, bytes.data(), bytes.size());
    return file;
}

void AssetWriter::picture(const std::string& file, const Canvas& canvas) const {
    const fs::path p = out_ / file;
    if (cairo_surface_write_to_png(canvas.surface(), p.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + p.string());
}

void prepare_output(const fs::path& out, bool full_run) {
    for (const char* sub : {"sprites", "masks", "sounds", "fonts", "icon"}) {
        // A full run starts empty: a file an older build wrote would otherwise be installed too.
        if (full_run) fs::remove_all(out / sub);
        fs::create_directories(out / sub);
    }
    if (full_run) fs::remove(out / "manifest.json");
}

void write_manifest(const fs::path& out, const Manifest& manifest) {
    nlohmann::ordered_json j;
    j["version"] = 1;
    j["sprites"] = nlohmann::ordered_json::array();
    for (const auto& s : manifest.sprites) {
        nlohmann::ordered_json e{{"name", s.name},      {"file", s.file},
                                 {"frames", s.frames},  {"width", s.width},
                                 {"height", s.height},  {"xorig", s.xorig},
                                 {"yorig", s.yorig},    {"bbox", {s.bbox[0], s.bbox[1], s.bbox[2], s.bbox[3]}},
                                 {"precise", s.precise}};
        if (s.precise) e["mask"] = s.mask;
        if (s.texel != 1) e["texel"] = s.texel;
        if (!s.lights.empty()) e["lights"] = s.lights;
        j["sprites"].push_back(std::move(e));
    }
    j["sounds"] = nlohmann::ordered_json::array();
    for (const auto& s : manifest.sounds) {
        nlohmann::ordered_json e{{"name", s.name}, {"file", s.file}, {"rate", s.rate}, {"samples", s.samples}};
        if (s.music) e["music"] = true;
        j["sounds"].push_back(std::move(e));
    }
    j["fonts"] = nlohmann::ordered_json::array();
    for (const auto& f : manifest.fonts) {
        nlohmann::ordered_json e{{"name", f.name}, {"file", f.file}, {"size", f.size}};
        if (!f.fallbacks.empty()) e["fallbacks"] = f.fallbacks;
        j["fonts"].push_back(std::move(e));
    }

    fs::path tmp = out / "manifest.json.tmp";
    {
        std::ofstream f(tmp);
        f << j.dump(1) << '\n';
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, out / "manifest.json");
}

}  // namespace assetgen
