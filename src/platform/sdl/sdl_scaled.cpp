// Scaled images on the headless screen (the exhaust's sparks, a flame stretched to its
// length). For each such quad SDL allocates two images, copies the
// frame into one, stretches it into the other and blends that through its generic
// blitter. The stretched frame depends only on its size, so it is stretched once by the
// same routine and kept while it is drawn; each draw then blends it with SDL's arithmetic,
// skipping the transparent ends of its rows.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/pixels.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv::sdl {
namespace {

// Pixels of kept stretched images in all (16 MB): beyond it, draws go SDL's way.
constexpr long kScaledPixelBudget = 4L << 20;
// Larger frames are not kept in the screen's layout for this.
constexpr long kScaledSpriteMax = 1L << 20;

// Where SDL reads a texture column or row from a normalised coordinate: the product cut
// to a whole pixel. Only products that land on a whole pixel are taken here.
bool whole(float uv, int size, int& at) {
    const float p = uv * static_cast<float>(size);
    at = static_cast<int>(p);
    return std::abs(p - std::round(p)) < 1e-3f;
}

// v / 255 rounded down, for v up to 255 * 255.
inline Uint32 div255(Uint32 v) {
    return (v + 1 + (v >> 8)) >> 8;
}

// SDL's modulating blit, two pixels src over dst: the tint and opacity in mod, then the colour
// times its opacity, then added (the screen's alpha kept) or blended, every step cut to a whole step.
template <bool Add>
inline void blend2(const Uint32* src, Uint32* dst, px::Lanes mod) {
    using px::Lanes;
    Lanes s = px::div255(px::load(src) * mod);
    const Lanes a = px::alphas(s);
    constexpr Lanes keep_a = {0, 0, 0, 255, 0, 0, 0, 255};
    constexpr Lanes rgb = {255, 255, 255, 0, 255, 255, 255, 0};
    // Colour times opacity; the alpha lane times 255 / 255 stays as it is.
    s = px::div255(s * ((a & rgb) | keep_a));
    const Lanes d = px::load(dst);
    if constexpr (Add) {
        const Lanes sum = d + (s & rgb);
        px::store(dst, sum > 255 ? Lanes{} + 255 : sum);
    } else {
        px::store(dst, s + px::div255(d * (255 - a)));
    }
}

}  // namespace

const SdlRenderer::Scaled* SdlRenderer::scaled(SpriteIndex s, SpriteTex& t, const SDL_Rect& src, int w, int h) {
    const ScaledKey key{t.tex.get(), src.x, src.y, src.w, src.h, w, h};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.used = frames_;
        return &it->second;
    }
    const long px = static_cast<long>(w) * h;
    if (scaled_pixels_ + px > kScaledPixelBudget || static_cast<long>(t.w) * t.h > kScaledSpriteMax) return nullptr;
    if (!t.native) {
        Surface loaded = load_sprite_pixels(s);
        if (!loaded) return nullptr;
        t.native = Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!t.native) return nullptr;
    }
    if (src.x < 0 || src.y < 0 || src.x + src.w > t.native->w || src.y + src.h > t.native->h) return nullptr;
    Scaled k;
    k.key = key;
    k.used = frames_;
    k.px.resize(static_cast<std::size_t>(px));
    if (w == src.w && h == src.h) {
        // Not stretched: SDL blits the frame itself.
        for (int y = 0; y < h; ++y)
            std::memcpy(k.px.data() + static_cast<std::ptrdiff_t>(y) * w,
                        static_cast<const Uint8*>(t.native->pixels) +
                            static_cast<std::ptrdiff_t>(src.y + y) * t.native->pitch +
                            static_cast<std::ptrdiff_t>(src.x) * 4,
                        static_cast<std::size_t>(w) * 4);
    } else {
        // SDL stretches a copy of the frame; its stretch reads nothing outside the frame, so
        // stretching the frame where it lies gives the same pixels.
        Surface out(SDL_CreateRGBSurfaceWithFormatFrom(k.px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
        if (!out || SDL_SoftStretchLinear(t.native.get(), &src, out.get(), nullptr) != 0) return nullptr;
    }
    // Each row's pixels from the first to the last that is not transparent.
    k.rows.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const Uint32* row = k.px.data() + static_cast<std::ptrdiff_t>(y) * w;
        int a = 0, b = w;
        while (a < b && (row[a] >> 24) == 0) ++a;
        while (b > a && (row[b - 1] >> 24) == 0) --b;
        k.rows[static_cast<std::size_t>(y)] = {a, b};
    }
    scaled_pixels_ += px;
    return &scaled_.emplace(key, std::move(k)).first->second;
}

std::size_t SdlRenderer::ScaledHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.tex);
    for (const int v : {k.u, k.v, k.uw, k.vh, k.w, k.h})
        h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

bool SdlRenderer::blit_scaled(SpriteIndex s, SpriteTex& t, const Corner c[4], SDL_Color col, SDL_BlendMode blend) {
    if (!shortcuts_ || !direct() || !t.tex) return false;
    // SDL's generic blitter when something modulates or adds; an untinted blend takes its plain one.
    const bool add = blend == SDL_BLENDMODE_ADD;
    if (!add && blend != SDL_BLENDMODE_BLEND) return false;
    const bool plain = !add && col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
    // Upright and axis-aligned, corners from the top-left clockwise, as SDL turns into a copy.
    if (c[0].x != c[3].x || c[1].x != c[2].x || c[0].y != c[1].y || c[2].y != c[3].y) return false;
    if (c[0].u != c[3].u || c[1].u != c[2].u || c[0].v != c[1].v || c[2].v != c[3].v) return false;
    if (!(c[0].x < c[1].x && c[0].y < c[3].y && c[0].u < c[1].u && c[0].v < c[3].v)) return false;
    if (col.a == 0) return true;
    // The texture's pixels and the screen's box, as SDL cuts them.
    SDL_Rect src{};
    int u1 = 0, v1 = 0;
    if (!whole(std::clamp(c[0].u * inv_w_, 0.0f, 1.0f), t.w, src.x) ||
        !whole(std::clamp(c[0].v * inv_h_, 0.0f, 1.0f), t.h, src.y) ||
        !whole(std::clamp(c[2].u * inv_w_, 0.0f, 1.0f), t.w, u1) ||
        !whole(std::clamp(c[2].v * inv_h_, 0.0f, 1.0f), t.h, v1))
        return false;
    src.w = u1 - src.x, src.h = v1 - src.y;
    if (src.w <= 0 || src.h <= 0) return false;
    const float x0 = c[0].x + dx_, y0 = c[0].y + dy_, x1 = c[2].x + dx_, y1 = c[2].y + dy_;
    const int x = static_cast<int>(x0), y = static_cast<int>(y0);
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    if (w <= 0 || h <= 0) return true;
    SDL_Surface* screen = headless_surface_.get();
    if (x >= screen->w || y >= screen->h || x + w <= 0 || y + h <= 0) return true;
    const Scaled* k = scaled(s, t, src, w, h);
    if (!k) return false;

    flush();
    SDL_RenderFlush(renderer_.get());  // what SDL still holds goes first
    const int ry0 = std::max(0, -y), ry1 = std::min(h, screen->h - y);
    const int cx0 = std::max(0, -x), cx1 = std::min(w, screen->w - x);
    const Uint32 mr = col.r, mg = col.g, mb = col.b, ma = col.a;
    const px::Lanes mod = {static_cast<Uint16>(mb), static_cast<Uint16>(mg), static_cast<Uint16>(mr),
                           static_cast<Uint16>(ma), static_cast<Uint16>(mb), static_cast<Uint16>(mg),
                           static_cast<Uint16>(mr), static_cast<Uint16>(ma)};
    // A spark is small: the whole box asked for at once, so the misses overlap.
    for (int row = ry0; row < ry1; ++row) {
        const auto [a0, b0] = k->rows[static_cast<std::size_t>(row)];
        px::prefetch_row(
            static_cast<const Uint8*>(screen->pixels) + static_cast<std::ptrdiff_t>(y + row) * screen->pitch,
            x + std::max(a0, cx0), x + std::min(b0, cx1));
    }
    for (int row = ry0; row < ry1; ++row) {
        const auto [a0, b0] = k->rows[static_cast<std::size_t>(row)];
        const int a = std::max(a0, cx0), b = std::min(b0, cx1);
        if (a >= b) continue;
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                              static_cast<std::ptrdiff_t>(y + row) * screen->pitch) +
                    x;
        const Uint32* in = k->px.data() + static_cast<std::ptrdiff_t>(row) * w;
        if (plain) {
            px::over_plain_n(dst + a, in + a, b - a);
            continue;
        }
        int i = a;
        for (; i + 2 <= b; i += 2) {
            if (add)
                blend2<true>(in + i, dst + i, mod);
            else
                blend2<false>(in + i, dst + i, mod);
        }
        for (; i < b; ++i) {
            // Tint, opacity, colour times opacity, then added or blended: SDL's steps, each cut to whole steps.
            const Uint32 p = in[i];
            Uint32 sa = div255((p >> 24) * ma);
            if (sa == 0) continue;
            Uint32 sr = div255(((p >> 16) & 255) * mr), sg = div255(((p >> 8) & 255) * mg), sb = div255((p & 255) * mb);
            if (sa < 255) sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
            const Uint32 d = dst[i];
            if (add) {
                const Uint32 dr = std::min<Uint32>(255, ((d >> 16) & 255) + sr);
                const Uint32 dg = std::min<Uint32>(255, ((d >> 8) & 255) + sg);
                const Uint32 db = std::min<Uint32>(255, (d & 255) + sb);
                dst[i] = (d & 0xff000000u) | (dr << 16) | (dg << 8) | db;
            } else {
                const Uint32 ia = 255 - sa;
                const Uint32 da = sa + div255((d >> 24) * ia);
                const Uint32 dr = sr + div255(((d >> 16) & 255) * ia);
                const Uint32 dg = sg + div255(((d >> 8) & 255) * ia);
                const Uint32 db = sb + div255((d & 255) * ia);
                dst[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
            }
        }
    }
    return true;
}

}  // namespace zv::sdl
