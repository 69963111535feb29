#include "platform/assets.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/excerpt.hpp"

// Inflates a zlib stream into a buffer it allocates (free it with zv_inflate_free); null when
// it is not one. The stream's checksum is not checked.
extern "C" char* zv_inflate(const char* in, int in_len, int* out_len);
extern "C" void zv_inflate_free(char* p);

namespace zv {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::vector<char> read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw AssetError(shown(path) + ": cannot open");
    const std::streamoff size = in.tellg();
    if (size < 0) throw AssetError(shown(path) + ": cannot read");
    std::vector<char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw AssetError(shown(path) + ": cannot read");
    return bytes;
}

std::uint32_t adler32(const char* p, std::size_t n) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < n; ++i) {
        a = (a + static_cast<unsigned char>(p[i])) % 65521U;
        b = (b + a) % 65521U;
    }
    return (b << 16) | a;
}

}  // namespace

std::vector<char> read_inflated(const fs::path& path) {
    const std::vector<char> packed = read_whole(path);
    int size = 0;
    char* inflated = packed.size() > 6 && packed.size() < (1U << 30)
                         ? zv_inflate(packed.data(), static_cast<int>(packed.size()), &size)
                         : nullptr;
    const std::unique_ptr<char, void (*)(char*)> out(inflated, zv_inflate_free);
    // The stream ends in its bytes' checksum, which stb's inflate leaves unread: it tells
    // a flipped bit in a font from a font.
    std::uint32_t sum = 0;
    for (std::size_t i = packed.size() >= 4 ? packed.size() - 4 : 0; i < packed.size(); ++i)
        sum = (sum << 8) | static_cast<unsigned char>(packed[i]);
    if (!out || sum != adler32(out.get(), static_cast<std::size_t>(size)))
        throw AssetError(shown(path) + ": not a deflated file (damaged, cut short or never deflated)");
    return std::vector<char>(out.get(), out.get() + size);
}

std::vector<char> read_font_file(const fs::path& path) {
    return path.extension() == ".z" ? read_inflated(path) : read_whole(path);
}

namespace {

template <class Map>
int find_in(const Map& m, std::string_view name) {
    // The maps are keyed by std::string without transparent lookup, so the view has to be copied
    // into a string first.
    const auto it = m.find(std::string(name));
    return it == m.end() ? kNoAsset : it->second;
}

// Reads one manifest entry with messages that say which entry and which field is wrong.
class Entry {
public:
    Entry(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) fail("is not an object");
    }

    [[noreturn]] void fail(const std::string& what) const { throw AssetError(where_ + " " + what); }
    const std::string& where() const { return where_; }

    // An empty string counts as missing. For names this matters: sprite_info treats a sprite
    // without a name as a removed one.
    std::string str(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            fail(std::string("needs a non-empty string \"") + key + "\"");
        return it->get<std::string>();
    }

    // The fallback covers only an absent key. A present value of the wrong type still throws, so
    // leaving out "xorig" gives 0 while "xorig": "5" is an error.
    double num(const char* key, std::optional<double> fallback = std::nullopt) const {
        const auto it = j_.find(key);
        if (it == j_.end() && fallback) return *fallback;
        if (it == j_.end() || !it->is_number()) fail(std::string("needs a number \"") + key + "\"");
        return it->get<double>();
    }

    // JSON may write a whole number as 12 or 12.0 and both pass; 2.5 fails because the round trip
    // through long yields 2. The cap of 1e9 keeps the result within int.
    int positive_int(const char* key) const {
        const double v = num(key);
        if (v < 1 || v != static_cast<double>(static_cast<long>(v)) || v > 1e9)
            fail(std::string("\"") + key + "\" must be a whole number above 0");
        return static_cast<int>(v);
    }

    // An absent flag means false, but a number or string in its place is an error.
    bool flag(const char* key) const {
        const auto it = j_.find(key);
        if (it == j_.end()) return false;
        if (!it->is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
        return it->get<bool>();
    }

    const json* find(const char* key) const {
        const auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }

    // A path inside the asset folder, which must exist.
    std::string file(const char* key, const fs::path& dir) const {
        std::string f = str(key);
        const fs::path p(f);
        if (p.is_absolute() || f.find("..") != std::string::npos)
            fail(std::string("\"") + key + "\" must be a path inside the asset folder: " + excerpt(f));
        std::error_code ec;
        if (!fs::is_regular_file(dir / p, ec)) fail("file " + shown(dir / p) + " not found");
        return f;
    }

private:
    // Borrowed, not copied: the parsed manifest must outlive the Entry. Within read_list it does,
    // since root lives until loading ends.
    const json& j_;
    std::string where_;
};

const json& list(const json& root, const char* key, const std::string& manifest) {
    // Static because a reference to it is returned. A manifest without the key is read as having
    // no assets of that kind.
    static const json empty = json::array();
    const auto it = root.find(key);
    if (it == root.end()) return empty;
    if (!it->is_array()) throw AssetError(manifest + ": \"" + key + "\" must be a list");
    return *it;
}

// Builds the label used in error messages, such as "sprite[3] (ship)". It runs before Entry has
// checked the element, so it must cope with non-objects and missing names itself.
std::string entry_name(const json& j, const char* kind, std::size_t i) {
    std::string where = std::string(kind) + "[" + std::to_string(i) + "]";
    if (j.is_object()) {
        const auto it = j.find("name");
        if (it != j.end() && it->is_string()) where += " (" + it->get<std::string>() + ")";
    }
    return where;
}

// A mask is one bit a pixel, the low bit first, frame after frame and row after row,
// deflated (zlib): the bits of a silhouette are mostly long runs.
std::vector<FrameMask> load_masks(const fs::path& path, const SpriteInfo& s) {
    const std::size_t frame_bits = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    const std::size_t expected = (frame_bits * static_cast<std::size_t>(s.frames) + 7) / 8;
    const std::vector<char> bytes = read_inflated(path);
    if (bytes.size() != expected)
        throw AssetError(shown(path) + ": expected " + std::to_string(expected) + " bytes, found " +
                         std::to_string(bytes.size()));
    std::vector<FrameMask> masks(static_cast<std::size_t>(s.frames));
    std::size_t bit = 0;
    for (auto& m : masks) {
        m.w = s.width;
        m.h = s.height;
        m.solid.resize(frame_bits);
        for (auto& px : m.solid) {
            px = (static_cast<unsigned char>(bytes[bit / 8]) >> (bit % 8)) & 1U;
            ++bit;
        }
    }
    return masks;
}

SpriteInfo read_sprite(const Entry& e, const fs::path& dir) {
    SpriteInfo s;
    s.name = e.str("name");
    s.file = e.file("file", dir);
    s.frames = e.positive_int("frames");
    s.width = e.positive_int("width");
    s.height = e.positive_int("height");
    s.xorig = static_cast<float>(e.num("xorig", 0.0));
    s.yorig = static_cast<float>(e.num("yorig", 0.0));
    s.bbox = Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    if (const json* b = e.find("bbox")) {
        if (!b->is_array() || b->size() != 4 ||
            !std::all_of(b->begin(), b->end(), [](const json& v) { return v.is_number(); }))
            e.fail("\"bbox\" must be [left, top, right, bottom]");
        s.bbox = Rect{(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    }
    if (e.find("texel")) {
        s.texel = e.positive_int("texel");
        if (s.width % s.texel != 0 || s.height % s.texel != 0)
            e.fail("\"texel\" " + std::to_string(s.texel) + " does not divide its frames of " +
                   std::to_string(s.width) + "x" + std::to_string(s.height));
    }
    if (e.find("lights")) s.lights = e.file("lights", dir);
    s.precise = e.flag("precise");
    if (s.precise) s.masks = load_masks(dir / e.file("mask", dir), s);
    return s;
}

SoundInfo read_sound(const Entry& e, const fs::path& dir) {
    SoundInfo s;
    s.name = e.str("name");
    s.file = e.file("file", dir);
    s.rate = e.positive_int("rate");
    const double samples = e.num("samples");
    if (samples < 0) e.fail("\"samples\" must not be negative");
    s.samples = static_cast<long>(samples);
    s.music = e.flag("music");
    return s;
}

FontInfo read_font(const Entry& e, const fs::path& dir) {
    FontInfo f;
    f.name = e.str("name");
    f.file = e.file("file", dir);
    f.size = e.positive_int("size");
    if (const json* list = e.find("fallbacks")) {
        if (!list->is_array()) e.fail("\"fallbacks\" must be a list of font files");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json one{{"file", (*list)[i]}};
            f.fallbacks.push_back(Entry(one, e.where() + " fallback " + std::to_string(i)).file("file", dir));
        }
    }
    return f;
}

// Keeps manifest order, so element i gets index i. Names must be unique within one list, as the
// name map could hold only one of two equal names; a sprite and a sound may share one.
template <class Info, class Reader>
std::vector<Info> read_list(const json& root, const char* key, const char* kind, const fs::path& dir,
                            const std::string& manifest, Reader reader) {
    std::vector<Info> out;
    std::set<std::string, std::less<>> seen;
    const json& l = list(root, key, manifest);
    for (std::size_t i = 0; i < l.size(); ++i) {
        Info info = reader(Entry(l[i], manifest + ": " + entry_name(l[i], kind, i)), dir);
        if (!seen.insert(info.name).second)
            throw AssetError(manifest + ": " + kind + " name " + info.name + " appears twice");
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace

SpriteIndex AssetCatalog::sprite(std::string_view name) const {
    return find_in(sprite_by_name_, name);
}
SoundIndex AssetCatalog::sound(std::string_view name) const {
    return find_in(sound_by_name_, name);
}
FontIndex AssetCatalog::font(std::string_view name) const {
    return find_in(font_by_name_, name);
}

// Always appends and never reuses a hole. A name already taken now leads to the new sprite, while
// the old one stays reachable by index. The name is recorded before info is moved from.
SpriteIndex AssetCatalog::add_sprite(SpriteInfo info) {
    const auto i = static_cast<SpriteIndex>(sprites.size());
    if (!info.name.empty()) sprite_by_name_[info.name] = i;
    sprites.push_back(std::move(info));
    return i;
}

void AssetCatalog::remove_sprite(SpriteIndex i) {
    // Covers indices out of range and sprites already removed, so removing twice does nothing.
    if (!sprite_info(i)) return;
    auto& s = sprites[static_cast<std::size_t>(i)];
    const auto it = sprite_by_name_.find(s.name);
    // The name may belong to a newer sprite by now. If 4 and 9 share a name, the map holds 9, and
    // removing 4 must leave that entry alone.
    if (it != sprite_by_name_.end() && it->second == i) sprite_by_name_.erase(it);
    s = SpriteInfo{};
}

// Nameless entries, such as holes left by remove_sprite, are skipped. Of two equal names the later
// index wins, as in add_sprite.
void AssetCatalog::rebuild_index() {
    sprite_by_name_.clear();
    sound_by_name_.clear();
    font_by_name_.clear();
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (!sprites[i].name.empty()) sprite_by_name_[sprites[i].name] = static_cast<int>(i);
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (!sounds[i].name.empty()) sound_by_name_[sounds[i].name] = static_cast<int>(i);
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (!fonts[i].name.empty()) font_by_name_[fonts[i].name] = static_cast<int>(i);
}

AssetCatalog load_asset_catalog(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw AssetError("asset folder " + shown(dir) + " not found");
    const fs::path manifest_path = dir / "manifest.json";
    const std::string manifest = shown(manifest_path);
    std::ifstream in(manifest_path, std::ios::binary);
    if (!in) throw AssetError(manifest + ": not found in the asset folder");

    json root;
    try {
        root = json::parse(in);
    } catch (const json::parse_error& e) {
        throw AssetError(manifest + ": not valid JSON at byte " + std::to_string(e.byte));
    }
    if (!root.is_object()) throw AssetError(manifest + ": must be a JSON object");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<int>() != 1)
        throw AssetError(manifest + ": unknown manifest version (expected \"version\": 1)");

    AssetCatalog c;
    c.dir = dir;
    c.sprites = read_list<SpriteInfo>(root, "sprites", "sprite", dir, manifest, read_sprite);
    c.sounds = read_list<SoundInfo>(root, "sounds", "sound", dir, manifest, read_sound);
    c.fonts = read_list<FontInfo>(root, "fonts", "font", dir, manifest, read_font);
    c.rebuild_index();
    return c;
}

}  // namespace zv
