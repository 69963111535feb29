// Turned sprites on the software renderer. Its textured triangles go a pixel at a time
// through a generic format converter; its rotated copy resamples with fixed-point steps
// and blends with its fast blitters, but allocates and turns the whole image on every
// call. A frame drawn with the same turn two frames running (a drifting rock keeps its
// angle for life) is therefore turned once into a texture of its own and from then on
// drawn as a plain copy, which costs what an upright sprite costs. The kept image has
// the tint baked in (a rock keeps its colour too): a tinted blend takes the renderer's
// generic per-pixel blitter, an untinted one its fast one.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "maths/maths.hpp"
#include "platform/sdl/pixels.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv::sdl {
namespace {

// Images reaching no further from their origin than this are small: headless, their turn
// snaps to a step of whole-degree fractions, fine enough that no pixel moves by more than
// half a pixel, and their turned images stay kept. A marker spinning a degree a frame
// then draws from images it turned a revolution ago, and its points share them.
constexpr float kSmallTurnRadius = 48;

}  // namespace

// SDL's run-length blit of a kept turned image, without its per-run set-up: opaque runs
// copied, translucent pixels mixed in as SDL mixes them (each channel moved towards the
// image by alpha / 256 of the difference, the screen left opaque).
void SdlRenderer::blit_turned(const Turned& t, int x, int y) {
    flush();
    SDL_RenderFlush(renderer_.get());  // what SDL still holds goes first
    px::blit_runs(headless_surface_.get(), t.raw.data(), t.w, 0, t.w, t.h, t.runs, x, y,
                  [](Uint32* dst, const Uint32* src, int n) {
                      for (int k = 0; k < n; ++k) {
                          const Uint32 p = src[k], d = dst[k], alpha = p >> 24;
                          const Uint32 rb =
                              ((d & 0xff00ffu) + (((p & 0xff00ffu) - (d & 0xff00ffu)) * alpha >> 8)) & 0xff00ffu;
                          const Uint32 g = ((d & 0xff00u) + (((p & 0xff00u) - (d & 0xff00u)) * alpha >> 8)) & 0xff00u;
                          dst[k] = rb | g | 0xff000000u;
                      }
                  });
}

void SdlRenderer::target_size(int& w, int& h) const {
    if (target_ != kNoAsset) {
        const Surf& s = surfaces_[static_cast<std::size_t>(target_)];
        w = s.w, h = s.h;
    } else {
        w = screen_w_, h = screen_h_;
    }
}

void SdlRenderer::clear_turned() {
    turned_.clear();
    turned_pixels_ = 0;
    faded_.clear();
    faded_pixels_ = 0;
    scaled_.clear();
    scaled_pixels_ = 0;
    kept_.clear();
}

// What was made from these textures goes, since a new texture may reuse an address; the rest
// stays as it is, so nothing else is drawn differently.
void SdlRenderer::forget_turned(const std::vector<const void*>& gone) {
    const auto named = [&](const void* tex) { return std::find(gone.begin(), gone.end(), tex) != gone.end(); };
    std::erase_if(turned_, [&](const Turned& t) {
        if (!named(t.key.tex)) return false;
        turned_pixels_ -= t.counted();
        return true;
    });
    std::erase_if(faded_, [&](const Faded& f) {
        if (!named(f.key.src)) return false;
        faded_pixels_ -= f.counted();
        return true;
    });
    std::erase_if(scaled_, [&](const auto& kept) {
        if (!named(kept.first.tex)) return false;
        scaled_pixels_ -= kept.second.counted();
        return true;
    });
    std::erase_if(kept_, [&](const auto& kept) {
        if (!named(kept.first.tex)) return false;
        const Turned& t = kept.second;
        for (const Faded& f : t.fades) faded_pixels_ -= f.counted();
        turned_pixels_ -= t.counted();
        return true;
    });
}

std::size_t SdlRenderer::TurnedHash::operator()(const TurnedKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.tex);
    for (const std::size_t v : {std::hash<int>{}(k.u0), std::hash<float>{}(k.angle), std::hash<float>{}(k.xscale),
                                std::hash<float>{}(k.yscale), std::size_t{k.r} << 16 | std::size_t{k.g} << 8 | k.b})
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

void SdlRenderer::drop_kept_turned() {
    auto old = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (old == kept_.end() || it->second.used < old->second.used) old = it;
    if (old == kept_.end()) return;
    const Turned& t = old->second;
    for (const Faded& f : t.fades) faded_pixels_ -= f.counted();
    turned_pixels_ -= t.counted();
    kept_.erase(old);
}

float SdlRenderer::turn_steps(const SpriteInfo& info, const SpriteDraw& d) const {
    if (!shortcuts_ || !direct()) return 0;
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    const float x = std::max(info.xorig, w - info.xorig) * std::abs(d.xscale);
    const float y = std::max(info.yorig, h - info.yorig) * std::abs(d.yscale);
    const float reach = std::sqrt(x * x + y * y);
    if (reach > kSmallTurnRadius) return 0;
    // 1/k of a degree turns the farthest pixel by at most half a pixel; whole degrees stay as they are.
    return std::max(1.0f, std::ceil(2 * reach * std::numbers::pi_v<float> / 180.0f));
}

float SdlRenderer::snap_turn(const SpriteInfo& info, const SpriteDraw& d) const {
    const float k = turn_steps(info, d);
    if (k == 0) return d.angle;
    // Within one revolution, so a spinning image meets the turns it made a revolution ago.
    const float a = std::round(std::fmod(d.angle, 360.0f) * k) / k;
    return a < 0 ? a + 360 : a >= 360 ? a - 360 : a;
}

void SdlRenderer::copy_turned(SDL_Texture* tex, SDL_BlendMode blend, const SpriteInfo& info, const SpriteDraw& d,
                              float u0, SDL_Color col) {
    if (col.a == 0) return;
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    // The unturned image's top-left corner from the origin, mirrored by a negative scale.
    const float left = d.xscale >= 0 ? -info.xorig * d.xscale : (w - info.xorig) * d.xscale;
    const float top = d.yscale >= 0 ? -info.yorig * d.yscale : (h - info.yorig) * d.yscale;
    const float sw = w * std::abs(d.xscale), sh = h * std::abs(d.yscale);
    const bool keep = turn_steps(info, d) > 0;
    // The turned box around the origin; nothing to do when it misses the target.
    const float a = d.angle * std::numbers::pi_v<float> / 180.0f, cs = maths::cos(a), sn = maths::sin(a);
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    for (int i = 0; i < 4; ++i) {
        const float px = left + ((i == 1 || i == 2) ? sw : 0), py = top + (i >= 2 ? sh : 0);
        const float rx = px * cs + py * sn, ry = -px * sn + py * cs;
        bx0 = i ? std::min(bx0, rx) : rx, bx1 = i ? std::max(bx1, rx) : rx;
        by0 = i ? std::min(by0, ry) : ry, by1 = i ? std::max(by1, ry) : ry;
    }
    int tw = 0, th = 0;
    target_size(tw, th);
    const float ox = d.x + dx_, oy = d.y + dy_;
    if (ox + bx1 < 0 || oy + by1 < 0 || ox + bx0 > static_cast<float>(tw) || oy + by0 > static_cast<float>(th)) return;

    const SDL_Rect src{static_cast<int>(u0), 0, info.width, info.height};
    const int flip = (d.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
    const auto turn_into = [&](float x, float y) {
        const SDL_FRect dst{x + left, y + top, sw, sh};
        const SDL_FPoint centre{-left, -top};
        // SDL turns clockwise; the game's angles are counter-clockwise.
        SDL_RenderCopyExF(renderer_.get(), tex, &src, &dst, -static_cast<double>(d.angle), &centre,
                          static_cast<SDL_RendererFlip>(flip));
    };
    const auto modulate = [&](SDL_Texture* t, SDL_BlendMode b, SDL_Color k) {
        SDL_SetTextureBlendMode(t, b);
        SDL_SetTextureColorMod(t, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(t, k.a);
    };
    flush();

    const TurnedKey key{tex, src.x, d.angle, d.xscale, d.yscale, col.r, col.g, col.b};
    Turned* it = nullptr;
    if (keep) {
        // Small: kept from the first sight, the cache held to its size.
        auto found = kept_.find(key);
        if (found == kept_.end()) {
            if (kept_.size() >= kKeptTurnedMax) drop_kept_turned();
            found = kept_.emplace(key, Turned{key, nullptr, nullptr, {}, 0, 0, 0, 0, frames_, {}}).first;
        }
        it = &found->second;
    } else {
        auto found = std::find_if(turned_.begin(), turned_.end(), [&](const Turned& k) { return k.key == key; });
        if (found == turned_.end()) {
            // First sight: drawn directly, and remembered in case the next frame draws it again.
            turned_.push_back(Turned{key, nullptr, nullptr, {}, 0, 0, 0, 0, frames_, {}});
            modulate(tex, blend, col);
            turn_into(ox, oy);
            modulate(tex, SDL_BLENDMODE_BLEND, SDL_Color{255, 255, 255, 255});
            return;
        }
        it = &*found;
    }
    it->used = frames_;
    // Past the budget the image is made all the same, drawn once and let go: a picture must
    // not depend on how full the cache is, and a turn drawn directly is not the same pixels.
    Turned once;
    std::vector<Faded> once_fades;
    if (!it->tex) {
        const int x = static_cast<int>(std::floor(bx0)) - 1, y = static_cast<int>(std::floor(by0)) - 1;
        const int iw = static_cast<int>(std::ceil(bx1)) + 1 - x, ih = static_cast<int>(std::ceil(by1)) + 1 - y;
        const long px = static_cast<long>(iw) * ih;
        const bool fits = turned_pixels_ + px * (direct() ? 2 : 1) <= turned_budget_;
        Turned& into = fits ? *it : once;
        Texture img(SDL_CreateTexture(renderer_.get(), native_format_, SDL_TEXTUREACCESS_TARGET, iw, ih));
        if (!img) {
            modulate(tex, blend, col);
            turn_into(ox, oy);
            modulate(tex, SDL_BLENDMODE_BLEND, SDL_Color{255, 255, 255, 255});
            return;
        }
        // Turned into transparency with its tint, the opacity left for each draw.
        SDL_SetRenderTarget(renderer_.get(), img.get());
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer_.get());
        modulate(tex, SDL_BLENDMODE_NONE, SDL_Color{col.r, col.g, col.b, 255});
        turn_into(static_cast<float>(-x), static_cast<float>(-y));
        modulate(tex, SDL_BLENDMODE_BLEND, SDL_Color{255, 255, 255, 255});
        if (direct()) {
            // Run-length coded, a blit skips the transparent corners a turn leaves and copies
            // the opaque runs whole, where a texture copy blends every pixel of the box.
            Surface rle(SDL_CreateRGBSurfaceWithFormat(0, iw, ih, 32, native_format_));
            if (rle && SDL_RenderReadPixels(renderer_.get(), nullptr, native_format_, rle->pixels, rle->pitch) == 0) {
                into.raw.resize(static_cast<std::size_t>(px));
                for (int row = 0; row < ih; ++row)
                    std::memcpy(into.raw.data() + static_cast<std::ptrdiff_t>(row) * iw,
                                static_cast<const Uint8*>(rle->pixels) + static_cast<std::ptrdiff_t>(row) * rle->pitch,
                                static_cast<std::size_t>(iw) * sizeof(Uint32));
                SDL_SetSurfaceBlendMode(rle.get(), SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceRLE(rle.get(), 1);
                into.pixels = std::move(rle);
                into.runs = px::make_runs(into.raw.data(), iw, ih);
                if (fits) turned_pixels_ += px;
            }
        }
        apply_target();
        into.tex = std::move(img);
        into.x = x, into.y = y, into.w = iw, into.h = ih;
        if (fits) {
            turned_pixels_ += px;
        } else {
            into.key = key;
            it = &once;
        }
    }
    // Where SDL's copy would put it: the corner cut to whole pixels.
    SDL_Rect at{static_cast<int>(ox + static_cast<float>(it->x)), static_cast<int>(oy + static_cast<float>(it->y)),
                it->w, it->h};
    if (shortcuts_ && !it->runs.empty() && col.a == 255 && blend == SDL_BLENDMODE_BLEND && direct()) {
        blit_turned(*it, at.x, at.y);
        return;
    }
    if (it->pixels && col.a == 255 && blend == SDL_BLENDMODE_BLEND && direct()) {
        SDL_RenderFlush(renderer_.get());  // what SDL still holds goes first
        SDL_BlitSurface(it->pixels.get(), nullptr, headless_surface_.get(), &at);
        return;
    }
    if (shortcuts_ && !it->raw.empty() && blend == SDL_BLENDMODE_BLEND && direct()) {
        // Fading in or out: the faded image of the turned one, made once per opacity.
        const FadedKey fk{it->tex.get(), 0, 0, it->w, it->h, 255, 255, 255, col.a};
        std::vector<Faded>& pool = it == &once ? once_fades : keep ? it->fades : faded_;
        if (const Faded* f = faded(pool, fk, it->raw.data(), it->w)) {
            blit_faded(*f, at.x, at.y);
            // Not kept: a texture made later may have this one's address.
            if (it == &once) faded_pixels_ -= f->counted();
            return;
        }
    }
    modulate(it->tex.get(), blend, SDL_Color{255, 255, 255, col.a});
    const SDL_FRect dst{ox + static_cast<float>(it->x), oy + static_cast<float>(it->y), static_cast<float>(it->w),
                        static_cast<float>(it->h)};
    SDL_RenderCopyF(renderer_.get(), it->tex.get(), nullptr, &dst);
}

}  // namespace zv::sdl
