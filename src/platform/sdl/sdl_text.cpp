// Text as quads from the glyph atlas: aligned per line, the whole block scaled and
// rotated about the anchor.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "maths/maths.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv::sdl {

void SdlRenderer::text(const TextDraw& d) {
    if (!drawing_) return;
    FontFace* face = fonts_.face(d.font);
    if (!face || d.text.empty()) return;
    const std::vector<TextLine> lines = fonts_.layout(*face, d.text, d.width);
    const float skip = d.sep >= 0 ? d.sep : face->line_skip;
    // The same height text_height reports (with this spacing), so aligned blocks line up with measured ones.
    const float block_h = static_cast<float>(lines.size()) * skip;
    float top = 0;
    if (d.valign == 1)
        top = -block_h * 0.5f;
    else if (d.valign == 2)
        top = -block_h;

    float cs = 1, sn = 0;
    if (d.angle != 0) {
        const float a = d.angle * std::numbers::pi_v<float> / 180.0f;
        cs = maths::cos(a);
        sn = maths::sin(a);
    }
    const auto place = [&](float lx, float ly) {
        const float px = lx * d.xscale, py = ly * d.yscale;
        return std::pair{d.x + px * cs + py * sn, d.y - px * sn + py * cs};
    };
    const SDL_Color col = to_sdl(d.color, d.alpha);
    // Drawn at well under a target pixel a texel (a window showing the screen at half size),
    // glyphs come from a page of half the size: filtering reads every texel of a thin stroke.
    const float px = target_pixel();
    const bool halved = px > 1 && std::max(std::abs(d.xscale), std::abs(d.yscale)) / px < 0.75f;
    const float uv = halved ? 0.5f : 1.0f;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float pen = 0;
        if (d.halign == 1)
            pen = -line.width * 0.5f;
        else if (d.halign == 2)
            pen = -line.width;
        const float y0 = top + static_cast<float>(li) * skip;
        char32_t prev = 0;
        for (char32_t ch : line.chars) {
            pen += fonts_.kerning(*face, prev, ch);
            prev = ch;
            const Glyph& g = fonts_.glyph(*face, ch);
            if (g.page >= 0) {
                SDL_Texture* page = fonts_.page_texture(g.page, renderer_.get(), halved);
                if (page) {
                    use(page, SDL_BLENDMODE_BLEND);
                    const float x0 = pen + g.xoff, x1 = x0 + static_cast<float>(g.src.w);
                    const float gy = y0 + g.yoff, y1 = gy + static_cast<float>(g.src.h);
                    const float u0 = static_cast<float>(g.src.x) * uv, v0 = static_cast<float>(g.src.y) * uv;
                    const float u1 = u0 + static_cast<float>(g.src.w) * uv, v1 = v0 + static_cast<float>(g.src.h) * uv;
                    const auto [ax, ay] = place(x0, gy);
                    const auto [bx, by] = place(x1, gy);
                    const auto [cx, cy] = place(x1, y1);
                    const auto [ex, ey] = place(x0, y1);
                    const Corner c[4] = {{ax, ay, u0, v0}, {bx, by, u1, v0}, {cx, cy, u1, v1}, {ex, ey, u0, v1}};
                    push_quad(c, col);
                }
            }
            pen += g.advance;
        }
    }
}

// Measured with a layout width of -1 and before any draw scale; an unknown font gives 0.
float SdlRenderer::text_width(FontIndex f, std::string_view text) {
    FontFace* face = fonts_.face(f);
    if (!face) return 0;
    float widest = 0;
    for (const TextLine& l : fonts_.layout(*face, text, -1)) widest = std::max(widest, l.width);
    return widest;
}

float SdlRenderer::text_height(FontIndex f, std::string_view text) {
    FontFace* face = fonts_.face(f);
    if (!face) return 0;
    const auto lines = static_cast<float>(fonts_.layout(*face, text, -1).size());
    return lines * face->line_skip;
}

std::vector<std::string> SdlRenderer::text_lines(FontIndex f, std::string_view text, float wrap) {
    FontFace* face = fonts_.face(f);
    if (!face) return Renderer::text_lines(f, text, wrap);
    std::vector<std::string> out;
    for (const TextLine& l : fonts_.layout(*face, text, wrap)) out.push_back(encode_utf8(l.chars));
    return out;
}

Rect SdlRenderer::text_ink(FontIndex f, std::string_view line) {
    FontFace* face = fonts_.face(f);
    if (!face) return Renderer::text_ink(f, line);
    const float ascent = static_cast<float>(TTF_FontAscent(face->font.get()));
    Rect ink{0, 0, 0, 0};
    bool any = false;
    float pen = 0;
    char32_t prev = 0;
    for (const char32_t ch : decode_utf8(line)) {
        pen += fonts_.kerning(*face, prev, ch);
        prev = ch;
        char32_t c = ch;
        TTF_Font* font = fonts_.font_for(*face, ch, c);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0 && maxx > minx) {
            const Rect g{pen + static_cast<float>(minx), ascent - static_cast<float>(maxy),
                         pen + static_cast<float>(maxx), ascent - static_cast<float>(miny)};
            ink = any ? Rect{std::min(ink.left, g.left), std::min(ink.top, g.top), std::max(ink.right, g.right),
                             std::max(ink.bottom, g.bottom)}
                      : g;
            any = true;
        }
        pen += fonts_.glyph(*face, ch).advance;
    }
    return ink;
}

}  // namespace zv::sdl
