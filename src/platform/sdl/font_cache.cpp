#include "platform/sdl/font_cache.hpp"

#include <algorithm>

#include "platform/excerpt.hpp"
#include "platform/log.hpp"

namespace zv::sdl {
namespace {

void grow(SDL_Rect& box, const SDL_Rect& r) {
    if (SDL_RectEmpty(&box))
        box = r;
    else
        SDL_UnionRect(&box, &r, &box);
}

// Keeps linear filtering from bleeding a neighbour into a glyph's edge, in the halved page too.
constexpr int kPad = 3;

}  // namespace

// The lead byte tells how many bytes follow, and each of those adds six bits: C3 A9 starts as 3
// and becomes 3 * 64 + 0x29 = 0xE9. A malformed or cut-off sequence gives '?' and skips one byte
// only, so decoding picks up again at the next good character; E2 82 at the end of the text gives
// two '?'.
std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size()) {
                ok = false;
                break;
            }
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0u) != 0x80u) ok = false;
            c = (c << 6) | (cb & 0x3Fu);
        }
        if (!ok) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encode_utf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

FontFace* FontCache::face(FontIndex f) {
    if (f < 0 || static_cast<std::size_t>(f) >= assets_->fonts.size()) return nullptr;
    if (faces_.size() != assets_->fonts.size()) {
        faces_.resize(assets_->fonts.size());
        failed_.resize(assets_->fonts.size(), false);
    }
    const auto i = static_cast<std::size_t>(f);
    FontFace& face = faces_[i];
    if (face.font) return &face;
    if (failed_[i]) return nullptr;
    const FontInfo& info = assets_->fonts[i];
    face.font = open(info.file, info.size, "font " + info.name + ": ");
    if (!face.font) {
        failed_[i] = true;
        return nullptr;
    }
    for (const std::string& file : info.fallbacks)
        if (Font extra = open(file, info.size, "font " + info.name + ", its fallback: "))
            face.fallbacks.push_back(std::move(extra));
    face.height = static_cast<float>(TTF_FontHeight(face.font.get()));
    face.line_skip = static_cast<float>(TTF_FontLineSkip(face.font.get()));
    for (char32_t c = 32; c < 127; ++c) glyph(face, c);
    return &face;
}

Font FontCache::open(const std::string& file, int size, const std::string& whose) {
    auto [it, fresh] = files_.try_emplace(file);
    const auto path = assets_->dir / file;
    if (fresh) {
        try {
            it->second = read_font_file(path);
        } catch (const AssetError& e) {
            log::error(whose + e.what());
        }
    }
    // Empty: unreadable, and said so when first read.
    if (it->second.empty()) return nullptr;
    Font font(TTF_OpenFontRW(SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size())), 1, size));
    if (!font) log::error(whose + "cannot open " + shown(path) + ": " + SDL_GetError());
    return font;
}

bool FontCache::place(int w, int h, int& page, SDL_Rect& at) {
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            if (p.shelf_x + w + kPad > kPageSize) {  // next shelf
                p.shelf_y += p.shelf_h;
                p.shelf_x = 0;
                p.shelf_h = 0;
            }
            if (p.shelf_y + h + kPad <= kPageSize) {
                at = SDL_Rect{p.shelf_x, p.shelf_y, w, h};
                p.shelf_x += w + kPad;
                p.shelf_h = std::max(p.shelf_h, h + kPad);
                page = static_cast<int>(pages_.size()) - 1;
                return true;
            }
        }
        Page fresh;
        fresh.alpha.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
        pages_.push_back(std::move(fresh));
    }
    return false;
}

TTF_Font* FontCache::font_for(FontFace& face, char32_t c, char32_t& drawn) {
    drawn = c;
    if (TTF_GlyphIsProvided32(face.font.get(), c)) return face.font.get();
    for (const Font& f : face.fallbacks)
        if (TTF_GlyphIsProvided32(f.get(), c)) return f.get();
    drawn = U'?';
    return face.font.get();
}

const Glyph& FontCache::glyph(FontFace& face, char32_t key) {
    if (const auto it = face.glyphs.find(key); it != face.glyphs.end()) return it->second;
    Glyph g;
    // A character no face has shows as '?', cached under its own code so the lookup stays cheap.
    char32_t c = key;
    TTF_Font* font = font_for(face, key, c);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = static_cast<float>(advance);
        // The rendered box starts at the pen, or left of it for glyphs that overhang.
        g.xoff = static_cast<float>(std::min(0, minx));
        g.yoff = static_cast<float>(TTF_FontAscent(face.font.get()) - TTF_FontAscent(font));
    }
    if (maxx > minx) {
        Surface rendered(TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255}));
        Surface rgba = to_rgba(rendered.get());
        int page = -1;
        SDL_Rect at{};
        if (rgba && place(rgba->w, rgba->h, page, at)) {
            Page& p = pages_[static_cast<std::size_t>(page)];
            for (int y = 0; y < at.h; ++y) {
                const auto* row =
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
                Uint8* out = &p.alpha[static_cast<std::size_t>(at.y + y) * kPageSize + static_cast<std::size_t>(at.x)];
                for (int x = 0; x < at.w; ++x) out[x] = row[x * 4 + 3];
            }
            p.boxes.push_back(at);
            grow(p.stale, at);
            grow(p.half_stale, at);
            g.page = page;
            g.src = at;
        }
    }
    return face.glyphs.emplace(key, g).first->second;
}

float FontCache::kerning(FontFace& face, char32_t prev, char32_t c) {
    if (prev == 0 || !TTF_GlyphIsProvided32(face.font.get(), prev) || !TTF_GlyphIsProvided32(face.font.get(), c))
        return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font.get(), prev, c));
}

SDL_Texture* FontCache::page_texture(int page, SDL_Renderer* r, bool halved) {
    if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return nullptr;
    Page& p = pages_[static_cast<std::size_t>(page)];
    if (halved) return half_texture(p, r);
    if (!p.tex) {
        p.tex = Texture(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize));
        if (!p.tex) return nullptr;
        SDL_SetTextureBlendMode(p.tex.get(), SDL_BLENDMODE_BLEND);
        p.stale = kWholePage;
    }
    if (!SDL_RectEmpty(&p.stale)) {
        // The stale box's texels, made from the coverage of the glyphs in it.
        const SDL_Rect d = p.stale;
        std::vector<Uint8> texels(static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h) * 4, 0);
        for (const SDL_Rect& box : p.boxes) {
            SDL_Rect in{};
            if (!SDL_IntersectRect(&box, &d, &in)) continue;
            for (int y = in.y; y < in.y + in.h; ++y) {
                const Uint8* a = &p.alpha[static_cast<std::size_t>(y) * kPageSize];
                Uint8* out = &texels[(static_cast<std::size_t>(y - d.y) * static_cast<std::size_t>(d.w) +
                                      static_cast<std::size_t>(in.x - d.x)) *
                                     4];
                for (int x = in.x; x < in.x + in.w; ++x, out += 4) out[0] = out[1] = out[2] = 255, out[3] = a[x];
            }
        }
        SDL_UpdateTexture(p.tex.get(), &d, texels.data(), d.w * 4);
        p.stale = SDL_Rect{};
    }
    return p.tex.get();
}

float FontCache::width(FontFace& face, std::u32string_view chars) {
    float w = 0;
    char32_t prev = 0;
    for (char32_t c : chars) {
        w += kerning(face, prev, c) + glyph(face, c).advance;
        prev = c;
    }
    return w;
}

// Each newline ends a line, so empty text gives one empty line and a trailing newline gives an
// empty last one. A wrap of 0 or less turns wrapping off.
std::vector<TextLine> FontCache::layout(FontFace& face, std::string_view utf8, float wrap) {
    std::vector<TextLine> lines;
    const std::u32string text = decode_utf8(utf8);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string_view para(text.data() + start, end - start);
        // Text with CRLF line ends would otherwise measure and draw the carriage return.
        if (!para.empty() && para.back() == U'\r') para.remove_suffix(1);

        if (wrap <= 0) {
            lines.push_back({std::u32string(para), width(face, para)});
        } else {
            // Kerning across a space is left out; no font of ours kerns spaces.
            const float space = glyph(face, U' ').advance;
            TextLine line;
            bool first_word = true;
            std::size_t w0 = 0;
            while (w0 <= para.size()) {
                std::size_t w1 = para.find(U' ', w0);
                if (w1 == std::u32string_view::npos) w1 = para.size();
                const std::u32string_view word = para.substr(w0, w1 - w0);
                const float ww = width(face, word);
                // Words of 40 and 60 with a space of 5 need 105: they share a line at wrap 105 and
                // split at 100, where the space is dropped. The first word is taken whatever its
                // width, so a word wider than the wrap gets a line of its own and is not cut.
                if (!first_word && line.width + space + ww > wrap) {
                    lines.push_back(std::move(line));
                    line = TextLine{std::u32string(word), ww};
                } else {
                    if (!first_word) {
                        line.chars += U' ';
                        line.width += space;
                    }
                    line.chars.append(word);
                    line.width += ww;
                }
                first_word = false;
                w0 = w1 + 1;
            }
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

// Each texel the four below it, their colour weighted by their coverage (the page's
// empty texels are transparent black, which would darken the edges otherwise). Only the
// texels over glyphs added since are made again.
SDL_Texture* FontCache::half_texture(Page& p, SDL_Renderer* r) {
    constexpr int kHalf = kPageSize / 2;
    if (!p.half) {
        p.half = Texture(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kHalf, kHalf));
        if (!p.half) return nullptr;
        SDL_SetTextureBlendMode(p.half.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.half.get(), SDL_ScaleModeLinear);
        p.half_stale = kWholePage;
    }
    if (SDL_RectEmpty(&p.half_stale)) return p.half.get();
    const int x0 = p.half_stale.x / 2, y0 = p.half_stale.y / 2;
    const SDL_Rect box{x0, y0, (p.half_stale.x + p.half_stale.w + 1) / 2 - x0,
                       (p.half_stale.y + p.half_stale.h + 1) / 2 - y0};
    std::vector<Uint8> out(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4);
    // Inside a glyph's box every texel is white, outside transparent black: the four's colour
    // weighted by coverage is white wherever one covers anything.
    const Uint8* in = p.alpha.data();
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) {
            const Uint8* t = in + static_cast<std::ptrdiff_t>((y0 + y) * 2) * kPageSize + (x0 + x) * 2;
            const unsigned sum = t[0] + t[1] + t[kPageSize] + t[kPageSize + 1];
            Uint8* o =
                &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(box.w) + static_cast<std::size_t>(x)) * 4];
            o[0] = o[1] = o[2] = sum ? 255 : 0;
            o[3] = static_cast<Uint8>((sum + 2) / 4);
        }
    SDL_UpdateTexture(p.half.get(), &box, out.data(), box.w * 4);
    p.half_stale = SDL_Rect{};
    return p.half.get();
}

void FontCache::preload(SDL_Renderer* r, bool with_halves) {
    for (std::size_t f = 0; f < assets_->fonts.size(); ++f) face(static_cast<FontIndex>(f));
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        page_texture(static_cast<int>(p), r);
        if (with_halves) page_texture(static_cast<int>(p), r, true);
    }
}

void FontCache::drop_textures() {
    for (auto& p : pages_) p.tex.reset(), p.half.reset();
}

}  // namespace zv::sdl
