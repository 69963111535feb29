// Render-target surfaces, sprites made from them, reading the screen back, and
// what a lost device takes with it.
#include <algorithm>
#include <cstring>

#include "platform/log.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace zv::sdl {

SurfaceIndex SdlRenderer::surface_create(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    // Where the window shows the screen smaller, a surface has the pixels it shows at too:
    // what is drawn into it is drawn at that scale, and shown so it fills no more.
    int tw = w, th = h;
    if (window_ && view_w_ < screen_w_) {
        tw = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * view_w_ / screen_w_)));
        th = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * view_h_ / screen_h_)));
    }
    Texture tex(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th));
    if (!tex) {
        log::error("renderer: cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                   " surface: " + SDL_GetError());
        return kNoAsset;
    }
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    if (drawing_) {
        // A new target holds garbage on some drivers; start it transparent like a fresh surface should be.
        flush();
        SDL_SetRenderTarget(renderer_.get(), tex.get());
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer_.get());
        apply_target();
    }

    // Reuse a freed slot so a game that re-creates surfaces every loss doesn't grow the table.
    auto slot = std::find_if(surfaces_.begin(), surfaces_.end(), [](const Surf& s) { return !s.tex; });
    if (slot == surfaces_.end()) slot = surfaces_.insert(surfaces_.end(), Surf{});
    *slot = Surf{};
    slot->tex = std::move(tex);
    slot->w = w;
    slot->h = h;
    slot->tex_w = tw;
    slot->tex_h = th;
    return static_cast<SurfaceIndex>(slot - surfaces_.begin());
}

bool SdlRenderer::surface_exists(SurfaceIndex s) const {
    return s >= 0 && static_cast<std::size_t>(s) < surfaces_.size() && surfaces_[static_cast<std::size_t>(s)].tex;
}

void SdlRenderer::surface_free(SurfaceIndex s) {
    if (!surface_exists(s)) return;
    flush();
    if (target_ == s) {
        target_ = kNoAsset;
        apply_target();
    }
    surfaces_[static_cast<std::size_t>(s)] = Surf{};
}

bool SdlRenderer::surface_set_target(SurfaceIndex s) {
    if (s != kNoAsset && !surface_exists(s)) return false;
    if (s == target_) return true;
    flush();
    target_ = s;
    apply_target();
    return true;
}

void SdlRenderer::surface_draw(SurfaceIndex s, float x, float y, float xscale, float yscale, Color col, float alpha) {
    if (!drawing_) return;
    if (!surface_exists(s) || s == target_) return;
    const Surf& sf = surfaces_[static_cast<std::size_t>(s)];
    const float w = static_cast<float>(sf.w), h = static_cast<float>(sf.h);
    const float x2 = x + w * xscale, y2 = y + h * yscale;
    const Corner c[4] = {{x, y, 0, 0}, {x2, y, w, 0}, {x2, y2, w, h}, {x, y2, 0, h}};
    use(sf.tex.get(), SDL_BLENDMODE_BLEND, sf.w, sf.h);
    push_quad(c, to_sdl(col, alpha));
}

namespace {

// The source's colour as it is (already times its opacity); the destination kept by what
// the source leaves of it.
SDL_BlendMode premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

// SDL's software renderer takes only its own blend modes; GL takes any.
bool SdlRenderer::composes_surfaces() {
    if (!drawing_ || software_) return false;
    if (composes_ < 0) {
        Texture probe(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1));
        composes_ = probe && SDL_SetTextureBlendMode(probe.get(), premultiplied()) == 0 ? 1 : 0;
    }
    return composes_ == 1;
}

void SdlRenderer::surface_draw_composed(SurfaceIndex s, float left, float top, float w, float h, float x, float y) {
    if (!composes_surfaces() || !surface_exists(s) || s == target_ || w <= 0 || h <= 0) return;
    const Corner c[4] = {
        {x, y, left, top}, {x + w, y, left + w, top}, {x + w, y + h, left + w, top + h}, {x, y + h, left, top + h}};
    const Surf& sf = surfaces_[static_cast<std::size_t>(s)];
    use(sf.tex.get(), premultiplied(), sf.w, sf.h);
    push_quad(c, SDL_Color{255, 255, 255, 255});
}

namespace {

// Every pixel of the bottom-left pixel's colour becomes transparent; with smooth,
// pixels bordering the removed ones fade by how many of their neighbours went.
void remove_background(SDL_Surface* s, bool smooth) {
    const int w = s->w, h = s->h;
    auto px = [&](int x, int y) {
        return static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch + x * 4;
    };
    Uint8 key[4];
    std::memcpy(key, px(0, h - 1), 4);
    std::vector<std::uint8_t> removed(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::memcmp(px(x, y), key, 4) == 0) {
                px(x, y)[3] = 0;
                removed[static_cast<std::size_t>(y * w + x)] = 1;
            }
    if (!smooth) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (removed[static_cast<std::size_t>(y * w + x)]) continue;
            int gone = 0;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && removed[static_cast<std::size_t>(ny * w + nx)])
                        ++gone;
            if (gone > 0) px(x, y)[3] = static_cast<Uint8>(px(x, y)[3] * (8 - std::min(gone, 7)) / 8);
        }
}

}  // namespace

SpriteIndex SdlRenderer::sprite_from_surface(SurfaceIndex s, int x, int y, int w, int h, bool remove_back, bool smooth,
                                             int xorig, int yorig) {
    if (!surface_exists(s)) return kNoAsset;
    const Surf& sf = surfaces_[static_cast<std::size_t>(s)];
    SDL_Rect r{x, y, w, h};
    const SDL_Rect whole{0, 0, sf.w, sf.h};
    if (!SDL_IntersectRect(&r, &whole, &r)) return kNoAsset;
    // On a GPU a sprite of the whole surface is a copy the GPU makes: reading the surface
    // back would wait for every draw before it (a panel's image: 10-30 ms on a software
    // GL). With nothing kept on this side, a lost device loses the sprite's picture too.
    Texture copy;
    if (drawing_ && window_ && !software_ && !remove_back && SDL_RectEquals(&r, &whole)) copy = gpu_copy(sf);

    Surface px;
    if (!copy) px = make_rgba_surface(r.w, r.h);
    if (!copy && !px) return kNoAsset;
    // Not drawing, the surface holds nothing: the sprite keeps its size and stays transparent.
    if (drawing_ && !copy) {
        // A surface with fewer pixels than its logical size is read at its own and stretched
        // back: the sprite has the size the game asked for.
        const bool fewer = sf.tex_w != sf.w || sf.tex_h != sf.h;
        SDL_Rect tr = r;
        if (fewer) {
            tr.x = r.x * sf.tex_w / sf.w, tr.y = r.y * sf.tex_h / sf.h;
            tr.w = std::max(1, (r.x + r.w) * sf.tex_w / sf.w - tr.x);
            tr.h = std::max(1, (r.y + r.h) * sf.tex_h / sf.h - tr.y);
        }
        Surface read_px = fewer ? make_rgba_surface(tr.w, tr.h) : Surface{};
        SDL_Surface* into = fewer ? read_px.get() : px.get();
        if (!into) return kNoAsset;
        flush();
        SDL_SetRenderTarget(renderer_.get(), sf.tex.get());
        const int read = SDL_RenderReadPixels(renderer_.get(), &tr, SDL_PIXELFORMAT_RGBA32, into->pixels, into->pitch);
        apply_target();
        if (read != 0 || (fewer && SDL_SoftStretchLinear(into, nullptr, px.get(), nullptr) != 0)) {
            log::error(std::string("renderer: cannot read a surface back: ") + SDL_GetError());
            return kNoAsset;
        }
        if (remove_back) remove_background(px.get(), smooth);
    }

    SpriteInfo info;
    info.name = "surface_sprite_" + std::to_string(assets_->sprites.size());
    info.width = r.w;
    info.height = r.h;
    info.xorig = static_cast<float>(xorig);
    info.yorig = static_cast<float>(yorig);
    info.bbox = Rect{0, 0, static_cast<float>(r.w), static_cast<float>(r.h)};
    const SpriteIndex index = assets_->add_sprite(std::move(info));
    if (sprites_.size() < assets_->sprites.size()) sprites_.resize(assets_->sprites.size());
    SpriteTex& t = sprites_[static_cast<std::size_t>(index)];
    t = SpriteTex{};
    t.pixels = std::move(px);
    if (copy) {
        t.tex = std::move(copy);
        t.w = r.w;
        t.h = r.h;
    }
    return index;
}

Texture SdlRenderer::gpu_copy(const Surf& sf) {
    Texture copy(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sf.tex_w, sf.tex_h));
    if (!copy) return copy;
    flush();
    SDL_SetRenderTarget(renderer_.get(), copy.get());
    SDL_RenderSetScale(renderer_.get(), 1, 1);
    SDL_SetTextureBlendMode(sf.tex.get(), SDL_BLENDMODE_NONE);
    const bool copied = SDL_RenderCopy(renderer_.get(), sf.tex.get(), nullptr, nullptr) == 0;
    apply_target();
    if (!copied) return Texture{};
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    return copy;
}

void SdlRenderer::sprite_delete(SpriteIndex s) {
    const SpriteInfo* info = assets_->sprite_info(s);
    if (!info) return;
    if (!info->file.empty()) {
        log::warn("renderer: sprite " + info->name + " comes from the asset folder and is not deleted");
        return;
    }
    flush();
    clear_turned();
    if (static_cast<std::size_t>(s) < sprites_.size()) sprites_[static_cast<std::size_t>(s)] = SpriteTex{};
    assets_->remove_sprite(s);
}

std::optional<RgbaImage> SdlRenderer::read_screen() {
    if (!drawing_) {
        log::error("renderer: nothing was drawn (a headless run without --screenshot), no screen to read");
        return std::nullopt;
    }
    flush();
    RgbaImage img;
    img.w = window_ ? view_w_ : screen_w_;  // a window's screen has the pixels it shows
    img.h = window_ ? view_h_ : screen_h_;
    img.pixels.resize(static_cast<std::size_t>(img.w) * static_cast<std::size_t>(img.h) * 4);
    const SurfaceIndex was = target_;
    target_ = kNoAsset;
    apply_target();
    const int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.w * 4);
    target_ = was;
    apply_target();
    if (rc != 0) {
        log::error(std::string("renderer: cannot read the screen: ") + SDL_GetError());
        return std::nullopt;
    }
    return img;
}

void SdlRenderer::drop_textures() {
    discard_batch();
    clear_turned();
    for (auto& t : sprites_) {
        t.tex.reset();
        t.white.reset();
        for (Texture& m : t.mirrored) m.reset();
        t.failed = false;
    }
    for (auto& s : surfaces_) s = Surf{};
    fonts_.drop_textures();
    screen_.reset();
}

void SdlRenderer::targets_reset() {
    discard_batch();
    clear_turned();
    for (auto& s : surfaces_) s = Surf{};
    target_ = kNoAsset;
    apply_target();
}

void SdlRenderer::device_reset() {
    drop_textures();
    make_screen();
}

}  // namespace zv::sdl
