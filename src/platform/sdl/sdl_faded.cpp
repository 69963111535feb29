// Tinted or faded images on the headless screen. SDL blends a colour- or alpha-modulated
// copy through its generic blitter, which unpacks, modulates, premultiplies and blends
// every pixel of the box, transparent ones too (the HUD's icons at 65% every frame). Here
// the modulated, premultiplied image is made once and kept while it is drawn every frame;
// a draw then skips its transparent pixels, copies its opaque ones and blends the rest,
// with SDL's own arithmetic, so the pixels come out the same.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/pixels.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv::sdl {
namespace {

// Pixels of kept faded images in all (16 MB): beyond it, draws go SDL's way.
constexpr long kFadedPixelBudget = 4L << 20;
// Larger images are not kept in the screen's layout for this.
constexpr long kFadedSpriteMax = 1L << 20;

}  // namespace

const SdlRenderer::Faded* SdlRenderer::faded(std::vector<Faded>& pool, const FadedKey& key, const Uint32* src,
                                             int pitch) {
    auto it = std::find_if(pool.begin(), pool.end(), [&](const Faded& f) { return f.key == key; });
    if (it != pool.end()) {
        it->used = frames_;
        return &*it;
    }
    const long px = static_cast<long>(key.w) * key.h;
    if (!src || faded_pixels_ + px > kFadedPixelBudget) return nullptr;
    Faded f;
    f.key = key;
    f.used = frames_;
    f.px.resize(static_cast<std::size_t>(px));
    for (int y = 0; y < key.h; ++y) {
        const Uint32* in = src + static_cast<std::ptrdiff_t>(y) * pitch;
        Uint32* out = f.px.data() + static_cast<std::ptrdiff_t>(y) * key.w;
        for (int x = 0; x < key.w; ++x) {
            // As SDL's modulating blend does it: tint, opacity, then colour times opacity.
            const Uint32 p = in[x];
            Uint32 a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            r = r * key.r / 255, g = g * key.g / 255, b = b * key.b / 255;
            a = a * key.a / 255;
            if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
            out[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    f.runs = px::make_runs(f.px.data(), key.w, key.h);
    faded_pixels_ += px;
    pool.push_back(std::move(f));
    return &pool.back();
}

void SdlRenderer::blit_faded(const Faded& f, int x, int y) {
    flush();
    SDL_RenderFlush(renderer_.get());  // what SDL still holds goes first
    px::blit_runs(headless_surface_.get(), f.px.data(), f.key.w, 0, f.key.w, f.key.h, f.runs, x, y,
                  [](Uint32* dst, const Uint32* src, int n) {
                      int k = 0;
                      for (; k + 4 <= n; k += 4) {  // two independent pairs keep the vector unit busy
                          const px::Lanes p0 = px::load(src + k), p1 = px::load(src + k + 2);
                          const px::Lanes d0 = px::load(dst + k), d1 = px::load(dst + k + 2);
                          px::store(dst + k, p0 + px::div255(d0 * (255 - px::alphas(p0))));
                          px::store(dst + k + 2, p1 + px::div255(d1 * (255 - px::alphas(p1))));
                      }
                      for (; k + 2 <= n; k += 2) {
                          const px::Lanes p = px::load(src + k);
                          px::store(dst + k, p + px::div255(px::load(dst + k) * (255 - px::alphas(p))));
                      }
                      for (; k < n; ++k) {
                          // dst = src + (1 - src alpha) * dst, each channel cut to whole steps as SDL
                          // does; two channels at a time, v / 255 as (v + 1 + (v >> 8)) >> 8 (exact
                          // below 65535).
                          const Uint32 p = src[k], d = dst[k], ia = 255 - (p >> 24);
                          Uint32 rb = (d & 0x00ff00ffu) * ia;
                          rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
                          Uint32 ag = ((d >> 8) & 0x00ff00ffu) * ia;
                          ag = ((ag + 0x00010001u + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
                          dst[k] = p + (rb | (ag << 8));
                      }
                  });
}

// An image drawn as it is (the hero's ship): SDL's own blend of unmodulated pixels, which
// moves each channel towards the image by alpha / 256 of the difference and copies opaque
// pixels; here from the image's runs, its transparent pixels skipped.
void SdlRenderer::blit_plain(const SpriteTex& t, int u0, int w, int h, int x, int y) {
    flush();
    SDL_RenderFlush(renderer_.get());  // what SDL still holds goes first
    px::blit_runs(headless_surface_.get(), static_cast<const Uint32*>(t.native->pixels), t.native->w, u0, w, h, t.runs,
                  x, y, px::over_plain_n);
}

bool SdlRenderer::sprite_faded(SpriteIndex s, SpriteTex& t, const SpriteInfo& info, const SpriteDraw& d, float u0) {
    const SDL_Color col = to_sdl(d.color, d.alpha);
    const bool plain = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
    if (plain && t.opaque) return false;  // a straight copy
    const float fx = d.x - info.xorig + dx_, fy = d.y - info.yorig + dy_;
    if (fx != std::floor(fx) || fy != std::floor(fy)) return false;
    if (col.a == 0) return true;
    if (static_cast<long>(t.w) * t.h > kFadedSpriteMax) return false;
    if (!t.native) {
        Surface px = load_sprite_pixels(s);
        if (!px) return false;
        t.native = Surface(SDL_ConvertSurfaceFormat(px.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!t.native) return false;
    }
    const int iu = static_cast<int>(u0);
    if (iu + info.width > t.native->w || info.height > t.native->h) return false;
    if (plain) {
        if (t.native->pitch != t.native->w * 4) return false;
        if (t.runs.empty())
            t.runs = px::make_runs(static_cast<const Uint32*>(t.native->pixels), t.native->w, t.native->h);
        blit_plain(t, iu, info.width, info.height, static_cast<int>(fx), static_cast<int>(fy));
        return true;
    }
    const FadedKey key{t.tex.get(), iu, 0, info.width, info.height, col.r, col.g, col.b, col.a};
    const Uint32* src = static_cast<const Uint32*>(t.native->pixels) + iu;
    const Faded* f = faded(faded_, key, src, t.native->pitch / 4);
    if (!f) return false;
    blit_faded(*f, static_cast<int>(fx), static_cast<int>(fy));
    return true;
}

}  // namespace zv::sdl
