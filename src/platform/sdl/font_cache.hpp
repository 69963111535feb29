#pragma once
// Fonts opened once per catalogue entry and their glyphs rendered once into shared
// atlas pages, so a text is a run of quads from cached textures, never a TTF
// render per frame.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.hpp"
#include "platform/sdl/handles.hpp"

namespace zv::sdl {

struct Glyph {
    int page = -1;   // -1: nothing to draw (a space)
    SDL_Rect src{};  // in the page
    float xoff = 0;  // from the pen position to the quad's left edge
    float yoff = 0;  // from the line's top to the quad's: a fallback face's baseline onto the font's
    float advance = 0;
};

struct FontFace {
    Font font;
    std::vector<Font> fallbacks;  // for the characters font lacks, tried in order
    float height = 0;             // one line's box, top of the ascent to the bottom of the descent
    float line_skip = 0;          // the font's own line spacing
    std::unordered_map<char32_t, Glyph> glyphs;
};

// One laid-out line: its code points and its width in font pixels.
struct TextLine {
    std::u32string chars;
    float width = 0;
};

class FontCache {
public:
    explicit FontCache(const AssetCatalog& assets) : assets_(&assets) {}

    // Opens the font on first use; nullptr when unknown or unreadable (logged once).
    FontFace* face(FontIndex f);
    const Glyph& glyph(FontFace& face, char32_t c);
    // The face that draws c (the font, else the first fallback that has it) and the character
    // it draws: c, or '?' when none has it.
    TTF_Font* font_for(FontFace& face, char32_t c, char32_t& drawn);
    float kerning(FontFace& face, char32_t prev, char32_t c);

    // The page's texture, created or refreshed from its pixels when glyphs were added;
    // halved, at half its size (for text drawn at less than half a pixel a texel).
    SDL_Texture* page_texture(int page, SDL_Renderer* r, bool halved = false);

    // Splits at '\n' and, when wrap > 0, at spaces so no line is wider than wrap
    // (a single word wider than wrap keeps a line of its own).
    std::vector<TextLine> layout(FontFace& face, std::string_view utf8, float wrap);
    float width(FontFace& face, std::u32string_view chars);

    // Opens every font of the catalogue (rendering its printable ASCII) and uploads the
    // pages, halved ones too when with_halves, so no screen's first text waits for them.
    void preload(SDL_Renderer* r, bool with_halves);

    // The renderer lost its textures; pages are uploaded again from their pixels.
    void drop_textures();

private:
    static constexpr int kPageSize = 1024;
    static constexpr SDL_Rect kWholePage{0, 0, kPageSize, kPageSize};
    // A texture's stale box holds what of the page's pixels it lacks (glyphs added since, in
    // page pixels; empty when none): only that box is sent again, so a new glyph costs its size.
    // A page keeps its glyphs' coverage only (a quarter of the texture's bytes): every glyph is
    // rendered white, so a texel is white at its coverage inside a glyph's box and transparent
    // black outside, which is what the page's texture holds.
    struct Page {
        std::vector<Uint8> alpha;
        std::vector<SDL_Rect> boxes;
        Texture tex;
        SDL_Rect stale = kWholePage;
        Texture half;  // made on first use
        SDL_Rect half_stale = kWholePage;
        int shelf_x = 0, shelf_y = 0, shelf_h = 0;
    };
    // The face in the asset folder's file at size, or null, logged after whose.
    Font open(const std::string& file, int size, const std::string& whose);
    bool place(int w, int h, int& page, SDL_Rect& at);
    SDL_Texture* half_texture(Page& p, SDL_Renderer* r);

    const AssetCatalog* assets_;
    // Each font file's bytes, read once for every face opened from it; SDL_ttf reads them
    // while a face is open, so they are declared before (and outlive) the faces.
    std::unordered_map<std::string, std::vector<char>> files_;
    std::vector<FontFace> faces_;
    std::vector<bool> failed_;
    std::vector<Page> pages_;
};

std::u32string decode_utf8(std::string_view s);
std::string encode_utf8(std::u32string_view s);

}  // namespace zv::sdl
