#include "platform/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "maths/maths.hpp"
#include "platform/letterbox.hpp"
#include "platform/log.hpp"
#include "platform/sprite_corners.hpp"
#include "platform/texel_stretch.hpp"

namespace zv::sdl {
namespace {

SDL_BlendMode sdl_blend(Blend b) {
    return b == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// An opaque image at full opacity replaces what is under it: blending it would give the
// same pixels, only slower (a backdrop covers the whole screen every frame).
SDL_BlendMode sprite_blend(Blend b, bool opaque, float alpha) {
    return b == Blend::Normal && opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : sdl_blend(b);
}

// Of a 32-bit image with alpha in its fourth byte (RGBA or, little-endian, ARGB).
bool all_opaque(SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Whether every pixel of a 32-bit image is the same, and which.
bool all_same(SDL_Surface* rgba, SDL_Color& px) {
    if (rgba->w <= 0 || rgba->h <= 0) return false;
    const auto* first = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (!std::equal(row + x * 4, row + x * 4 + 4, first)) return false;
    }
    Uint32 value = 0;
    std::memcpy(&value, first, sizeof value);
    SDL_GetRGBA(value, rgba->format, &px.r, &px.g, &px.b, &px.a);
    return true;
}

// Each frame's box of pixels with any alpha, frames side by side in a 32-bit image, grown by a
// pixel all round so that filtering at its edge reads what it read on the whole frame. A frame
// with no ink gets an empty box.
std::vector<SDL_Rect> inked_frames(SDL_Surface* rgba, int frames) {
    const int fw = rgba->w / std::max(frames, 1), h = rgba->h;
    std::vector<SDL_Rect> boxes;
    for (int f = 0; f < frames; ++f) {
        int x0 = fw, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch +
                              static_cast<std::ptrdiff_t>(f) * fw * 4;
            for (int x = 0; x < fw; ++x)
                if (row[x * 4 + 3] != 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
        }
        if (x1 < 0) {
            boxes.push_back(SDL_Rect{0, 0, 0, 0});
            continue;
        }
        x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0);
        boxes.push_back(SDL_Rect{x0, y0, std::min(x1 + 2, fw) - x0, std::min(y1 + 2, h) - y0});
    }
    return boxes;
}

// An image last used in frame 10 survives the start of frame 13 (10 + 3 >= 13) and goes at the
// start of frame 14.
constexpr std::uint64_t kTurnedFrames = 3;

// Blocks of kTile x kTile texels of an image, row by row: whether any of it shows. Filtering
// reads one texel beyond a block's edge, so a block is clear only with its border ring.
constexpr int kTile = 16;
constexpr long kTiledFrom = 256L * 256;  // texels of an image, screen pixels of a draw: smaller ones go whole

std::vector<std::uint8_t> blocks_that_show(SDL_Surface* rgba, int& cols) {
    cols = (rgba->w + kTile - 1) / kTile;
    const int rows = (rgba->h + kTile - 1) / kTile;
    std::vector<std::uint8_t> shows(static_cast<std::size_t>(cols * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int x0 = std::max(0, c * kTile - 1), x1 = std::min(rgba->w, (c + 1) * kTile + 1);
            bool any = false;
            for (int y = std::max(0, r * kTile - 1); y < std::min(rgba->h, (r + 1) * kTile + 1) && !any; ++y) {
                const auto* row =
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
                for (int x = x0; x < x1 && !any; ++x) any = row[x * 4 + 3] != 0;
            }
            shows[static_cast<std::size_t>(r * cols + c)] = any;
        }
    return shows;
}

// Brings any frame number into 0..frames-1. The C++ remainder keeps the sign of the dividend, so
// with 4 frames -1 gives -1 and is lifted to 3, while 5 gives 1. Zero or one frame returns early,
// which also avoids dividing by zero.
int wrap_frame(int frame, int frames) {
    if (frames <= 1) return 0;
    const int f = frame % frames;
    return f < 0 ? f + frames : f;
}

}  // namespace

// Opacity is clamped before the conversion, as a value above 1 would not fit in a Uint8. It rounds
// to nearest: 0.5 becomes 127.5 and then 128.
SDL_Color to_sdl(Color c, float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(a * 255.0f))};
}

SdlRenderer::SdlRenderer(SDL_Window* window, RendererHandle renderer, AssetCatalog& assets)
    : assets_(&assets), window_(window), renderer_(std::move(renderer)), fonts_(assets) {
    // The logical screen starts at the window's size; make_screen reads both fields, so they are
    // set first.
    SDL_GetWindowSize(window_, &screen_w_, &screen_h_);
    make_screen();
}

SdlRenderer::SdlRenderer(AssetCatalog& assets, int w, int h, bool draw)
    : assets_(&assets), fonts_(assets), drawing_(draw), sprite_budget_(kHeadlessSpriteBudget) {
    screen_w_ = std::max(1, w);
    screen_h_ = std::max(1, h);
    make_screen();
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer that owns them on the SDL side.
    discard_batch();
    drop_textures();
}

const char* SdlRenderer::driver_name() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "?";
}

void SdlRenderer::make_screen() {
    if (!window_) {
        // A software renderer draws into one surface for good: a new size needs a new renderer.
        drop_textures();
        renderer_.reset();
        headless_surface_ =
            Surface(SDL_CreateRGBSurfaceWithFormat(0, screen_w_, screen_h_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!headless_surface_)
            throw std::runtime_error(std::string("cannot create the off-screen surface: ") + SDL_GetError());
        renderer_ = RendererHandle(SDL_CreateSoftwareRenderer(headless_surface_.get()));
        if (!renderer_) throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    } else {
        screen_.reset();
        view_size(view_w_, view_h_);
        screen_ = Texture(
            SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_w_, view_h_));
        if (!screen_) throw std::runtime_error(std::string("cannot create the screen texture: ") + SDL_GetError());
        SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeLinear);
    }
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!join_set_) join_ = !software_;
    composes_ = -1;
    Uint32 screen_format = SDL_PIXELFORMAT_ARGB8888;
    if (window_)
        SDL_QueryTexture(screen_.get(), &screen_format, nullptr, nullptr, nullptr);
    else
        screen_format = headless_surface_->format->format;
    native_format_ = screen_format;
    target_ = kNoAsset;
    apply_target();
    if (!drawing_) return;
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::view_size(int& w, int& h) const {
    // The window's output, not the target's (which is what some renderers answer with a target set).
    SDL_Texture* was = SDL_GetRenderTarget(renderer_.get());
    if (was) SDL_SetRenderTarget(renderer_.get(), nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    if (was) SDL_SetRenderTarget(renderer_.get(), was);
    const auto box = Letterbox::fit(static_cast<float>(ow), static_cast<float>(oh), static_cast<float>(screen_w_),
                                    static_cast<float>(screen_h_));
    const bool smaller = box.scale > 0 && box.scale < 1;
    w = smaller ? std::clamp(static_cast<int>(std::lround(box.w)), 1, screen_w_) : screen_w_;
    h = smaller ? std::clamp(static_cast<int>(std::lround(box.h)), 1, screen_h_) : screen_h_;
}

float SdlRenderer::target_pixel() const {
    if (target_ != kNoAsset) {
        const Surf& sf = surfaces_[static_cast<std::size_t>(target_)];
        return static_cast<float>(sf.w) / static_cast<float>(sf.tex_w);
    }
    return window_ && view_w_ > 0 ? static_cast<float>(screen_w_) / static_cast<float>(view_w_) : 1.0f;
}

void SdlRenderer::at_least_a_pixel(float& width, SDL_Color& c) const {
    const float least = target_pixel();
    if (width >= least) return;
    c.a = static_cast<Uint8>(std::lround(static_cast<float>(c.a) * width / least));
    width = least;
}

void SdlRenderer::set_screen_size(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    // The same size with a screen already there changes nothing, so the picture on it is kept.
    if (w == screen_w_ && h == screen_h_ && (window_ ? screen_ != nullptr : renderer_ != nullptr)) return;
    // Waiting geometry was meant for the old screen and may point at textures make_screen is about
    // to drop, so it is thrown away and not sent.
    discard_batch();
    screen_w_ = w;
    screen_h_ = h;
    if (!window_) {
        // Surfaces and sprites belonged to the old renderer: lost, as after a device reset.
        for (auto& s : surfaces_) s = Surf{};
    }
    make_screen();
}

void SdlRenderer::apply_target() {
    SDL_Texture* t = nullptr;
    if (target_ != kNoAsset)
        t = surfaces_[static_cast<std::size_t>(target_)].tex.get();
    else if (window_)
        t = screen_.get();
    SDL_SetRenderTarget(renderer_.get(), t);
    // Draws stay in logical pixels; the screen texture and the surfaces may have fewer.
    float sx = 1, sy = 1;
    if (target_ != kNoAsset) {
        const Surf& sf = surfaces_[static_cast<std::size_t>(target_)];
        sx = static_cast<float>(sf.tex_w) / static_cast<float>(sf.w);
        sy = static_cast<float>(sf.tex_h) / static_cast<float>(sf.h);
    } else if (t) {
        sx = static_cast<float>(view_w_) / static_cast<float>(screen_w_);
        sy = static_cast<float>(view_h_) / static_cast<float>(screen_h_);
    }
    SDL_RenderSetScale(renderer_.get(), sx, sy);
}

void SdlRenderer::begin_frame() {
    geometry_calls_ = 0;
    if (window_) {
        // A resized window gets a screen texture of the size it now shows.
        int w = 0, h = 0;
        view_size(w, h);
        if (w != view_w_ || h != view_h_) {
            discard_batch();
            make_screen();
        }
    }
    if (fetches_pending_ > 0) take_fetched(kNoAsset);
    // Turned and faded images not drawn in the last few frames go (a few: a frame may be drawn in passes).
    ++frames_;
    std::erase_if(turned_, [&](const Turned& t) {
        if (t.used + kTurnedFrames >= frames_) return false;
        turned_pixels_ -= t.counted();
        return true;
    });
    std::erase_if(faded_, [&](const Faded& f) {
        if (f.used + kTurnedFrames >= frames_) return false;
        faded_pixels_ -= f.counted();
        return true;
    });
    std::erase_if(scaled_, [&](const auto& kept) {
        const Scaled& k = kept.second;
        if (k.used + kTurnedFrames >= frames_) return false;
        scaled_pixels_ -= k.counted();
        return true;
    });
    keep_to_budget();
    // In a window the screen's scale is set again too: SDL puts it back to 1 when it handles a resize.
    if (target_ != kNoAsset || window_) {
        flush();
        target_ = kNoAsset;
        apply_target();
    }
}

void SdlRenderer::end_frame() {
    flush();
    if (target_ != kNoAsset) {
        log::warn("renderer: a surface was still the draw target at the end of the frame");
        target_ = kNoAsset;
    }
    if (!window_) {
        SDL_RenderFlush(renderer_.get());
        return;
    }
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_RenderSetScale(renderer_.get(), 1, 1);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    const auto box = Letterbox::fit(static_cast<float>(ow), static_cast<float>(oh), static_cast<float>(screen_w_),
                                    static_cast<float>(screen_h_));
    const SDL_FRect dst{box.x, box.y, box.w, box.h};
    // Only the bars are cleared: the copy covers the rest.
    const float right = box.x + box.w, bottom = box.y + box.h;
    const SDL_FRect bars[4] = {
        {0, 0, static_cast<float>(ow), std::ceil(box.y)},
        {0, std::floor(bottom), static_cast<float>(ow), static_cast<float>(oh) - std::floor(bottom)},
        {0, 0, std::ceil(box.x), static_cast<float>(oh)},
        {std::floor(right), 0, static_cast<float>(ow) - std::floor(right), static_cast<float>(oh)}};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    for (const SDL_FRect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRectF(renderer_.get(), &bar);
    SDL_SetTextureBlendMode(screen_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer_.get(), screen_.get(), nullptr, &dst);
    SDL_RenderPresent(renderer_.get());
    apply_target();
}

Letterbox SdlRenderer::window_box() const {
    // Events come in window points, which differ from output pixels on a high-DPI display.
    int ww = screen_w_, wh = screen_h_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return Letterbox::fit(static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(screen_w_),
                          static_cast<float>(screen_h_));
}

void SdlRenderer::window_to_screen(float wx, float wy, float& x, float& y) const {
    const Letterbox box = window_box();
    x = box.to_screen_x(wx);
    y = box.to_screen_y(wy);
}

void SdlRenderer::screen_to_window(float x, float y, float& wx, float& wy) const {
    const Letterbox box = window_box();
    wx = box.to_window_x(x);
    wy = box.to_window_y(y);
}

void SdlRenderer::clear(Color c, float alpha) {
    if (!drawing_) return;
    // Earlier draws go out first; left in the batch, they would appear on top of the cleared
    // target.
    flush();
    const SDL_Color k = to_sdl(c, alpha);
    SDL_SetRenderDrawColor(renderer_.get(), k.r, k.g, k.b, k.a);
    SDL_RenderClear(renderer_.get());
}

// ---------------------------------------------------------------- sprites

Texture SdlRenderer::upload(SDL_Surface* rgba) {
    // In the target's own layout, so that drawing copies pixels instead of swapping channels in each one.
    Surface native;
    // If the conversion fails, the image is uploaded in the layout it came in.
    if (rgba->format->format != native_format_) {
        native = Surface(SDL_ConvertSurfaceFormat(rgba, native_format_, 0));
        if (native) rgba = native.get();
    }
    Texture t(SDL_CreateTextureFromSurface(renderer_.get(), rgba));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    }
    return t;
}

Surface SdlRenderer::load_sprite_pixels(SpriteIndex s) {
    const SpriteInfo* info = assets_->sprite_info(s);
    if (!info) return nullptr;
    if (info->file.empty()) {
        SpriteTex& t = sprites_[static_cast<std::size_t>(s)];
        return t.pixels ? Surface(SDL_DuplicateSurface(t.pixels.get())) : nullptr;
    }
    return decode_sprite(assets_->dir, *info, decode_format());
}

Uint32 SdlRenderer::decode_format() const {
    // The target's layout where the decoder can write it, so that uploading is a plain copy.
    return native_format_ == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

Surface SdlRenderer::decode_sprite(const std::filesystem::path& dir, const SpriteInfo& sprite, Uint32 format) {
    const SpriteInfo* info = &sprite;
    const auto path = (dir / info->file).string();
    const bool as_stored = info->texel == 1 && info->lights.empty();
    Surface loaded(IMG_Load(path.c_str()));
    Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), as_stored ? format : Uint32{SDL_PIXELFORMAT_RGBA32}, 0)
                        : nullptr);
    loaded.reset();
    if (!rgba) log::error("sprite " + info->name + ": cannot load " + path + ": " + SDL_GetError());
    if (!rgba || as_stored) return rgba;
    // Stored small and/or with its lights apart: put together at full size here, once.
    const int w = info->width * info->frames, h = info->height;
    const auto wrong_size = [&](const std::string& file, const SDL_Surface* got, int want_w, int want_h) {
        log::error("sprite " + info->name + ": " + file + " is " + std::to_string(got->w) + "x" +
                   std::to_string(got->h) + ", its frames want " + std::to_string(want_w) + "x" +
                   std::to_string(want_h));
    };
    if (rgba->w != w / info->texel || rgba->h != h / info->texel) {
        wrong_size(path, rgba.get(), w / info->texel, h / info->texel);
        return nullptr;
    }
    // Stretched straight into the image it ends in, in RGBA order until its channels are put in
    // the asked order at the end: a big sheet is held once while it is made.
    const bool swap = format == SDL_PIXELFORMAT_ARGB8888;  // B, G, R, A in memory
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, swap ? format : Uint32{SDL_PIXELFORMAT_RGBA32}));
    if (!out) {
        log::error("sprite " + info->name + ": " + SDL_GetError());
        return nullptr;
    }
    auto* dst = static_cast<std::uint8_t*>(out->pixels);
    const auto dst_pitch = static_cast<std::size_t>(out->pitch);
    SDL_LockSurface(rgba.get());
    stretch_frames(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                   static_cast<std::size_t>(rgba->pitch), info->frames, info->texel, dst, dst_pitch);
    SDL_UnlockSurface(rgba.get());
    rgba.reset();
    if (!info->lights.empty()) {
        const auto light_path = (dir / info->lights).string();
        Surface light_file(IMG_Load(light_path.c_str()));
        Surface light = to_rgba(light_file.get());
        if (!light) {
            log::error("sprite " + info->name + ": cannot load " + light_path + ": " + SDL_GetError());
            return nullptr;
        }
        if (light->w != w || light->h != h) {
            wrong_size(light_path, light.get(), w, h);
            return nullptr;
        }
        SDL_LockSurface(light.get());
        add_light(dst, dst_pitch, static_cast<const std::uint8_t*>(light->pixels),
                  static_cast<std::size_t>(light->pitch), w, h);
        SDL_UnlockSurface(light.get());
    }
    if (swap)
        for (int y = 0; y < h; ++y) {
            std::uint8_t* p = dst + static_cast<std::size_t>(y) * dst_pitch;
            for (int x = 0; x < w; ++x, p += 4) std::swap(p[0], p[2]);
        }
    return out;
}

SdlRenderer::SpriteTex* SdlRenderer::sprite_tex(SpriteIndex s) {
    if (!assets_->sprite_info(s)) return nullptr;
    if (sprites_.size() < assets_->sprites.size()) sprites_.resize(assets_->sprites.size());
    SpriteTex& t = sprites_[static_cast<std::size_t>(s)];
    t.used = frames_;
    // Sprites made at run time since the last prefetch lie past the pending marks (and are never fetched).
    const auto i = static_cast<std::size_t>(s);
    if (!t.tex && fetches_pending_ > 0 && i < fetch_pending_.size() && fetch_pending_[i]) take_fetched(s);
    if (t.tex) return &t;
    if (t.failed) return nullptr;
    return make_sprite_tex(t, t.pixels ? nullptr : load_sprite_pixels(s));
}

void SdlRenderer::prefetch_sprites(const std::vector<SpriteIndex>& sprites) {
#ifdef __EMSCRIPTEN__
    prepare_sprites(sprites);  // no threads to decode on
#else
    if (!drawing_) return;
    if (sprites_.size() < assets_->sprites.size()) sprites_.resize(assets_->sprites.size());
    fetch_pending_.resize(sprites_.size(), 0);
    std::vector<FetchJob> jobs;
    for (const SpriteIndex s : sprites) {
        const SpriteInfo* info = assets_->sprite_info(s);
        if (!info || info->file.empty()) continue;
        const auto i = static_cast<std::size_t>(s);
        sprites_[i].used = frames_;
        if (sprites_[i].tex || sprites_[i].failed || fetch_pending_[i]) continue;
        fetch_pending_[i] = 1;
        ++fetches_pending_;
        FetchJob job{s, assets_->dir, *info, native_format_};
        job.info.masks.clear();  // not needed to decode it
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    if (!fetcher_.joinable()) {
        try {
            fetcher_ = std::jthread([f = fetching_](std::stop_token stop) {
                std::unique_lock lock(f->m);
                while (f->wake.wait(lock, stop, [&] { return !f->queue.empty(); })) {
                    const FetchJob job = std::move(f->queue.front());
                    f->queue.pop_front();
                    lock.unlock();
                    Surface px = decode_sprite(job.dir, job.info, job.format);
                    // Converted here, so that uploading it is a copy.
                    if (px && px->format->format != job.format) {
                        px = Surface(SDL_ConvertSurfaceFormat(px.get(), job.format, 0));
                        if (!px) log::error("sprite " + job.info.name + ": " + SDL_GetError());
                    }
                    lock.lock();
                    f->done.emplace_back(job.sprite, std::move(px));
                    f->ready.notify_all();
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: made now instead.
            std::vector<SpriteIndex> now;
            for (const FetchJob& j : jobs)
                now.push_back(j.sprite), fetch_pending_[static_cast<std::size_t>(j.sprite)] = 0;
            fetches_pending_ -= jobs.size();
            prepare_sprites(now);
            return;
        }
    }
    {
        const std::lock_guard lock(fetching_->m);
        for (FetchJob& j : jobs) fetching_->queue.push_back(std::move(j));
    }
    fetching_->wake.notify_one();
#endif
}

void SdlRenderer::take_fetched(SpriteIndex wait_for) {
    std::vector<std::pair<SpriteIndex, Surface>> got;
    {
        std::unique_lock lock(fetching_->m);
        if (wait_for != kNoAsset)
            fetching_->ready.wait(lock, [&] {
                return std::any_of(fetching_->done.begin(), fetching_->done.end(),
                                   [&](const auto& d) { return d.first == wait_for; });
            });
        got.swap(fetching_->done);
    }
    for (auto& [s, px] : got) {
        const auto i = static_cast<std::size_t>(s);
        fetch_pending_[i] = 0;
        --fetches_pending_;
        SpriteTex& t = sprites_[i];
        if (t.tex || t.failed) continue;
        make_sprite_tex(t, std::move(px));  // a failed decode has said why, on its own thread
    }
}

void SdlRenderer::preload_sprites() {
    if (!window_ || !drawing_) return;
    if (sprites_.size() < assets_->sprites.size()) sprites_.resize(assets_->sprites.size());
    // The smallest first: the most sprites ready for the bytes. What does not fit is made when
    // first drawn or prepared.
    std::vector<std::pair<std::size_t, SpriteIndex>> by_size;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const SpriteInfo* info = assets_->sprite_info(static_cast<SpriteIndex>(i));
        if (info && !info->file.empty())
            by_size.emplace_back(static_cast<std::size_t>(info->width) * static_cast<std::size_t>(info->frames) *
                                     static_cast<std::size_t>(info->height) * 4,
                                 static_cast<SpriteIndex>(i));
    }
    std::sort(by_size.begin(), by_size.end());
    std::vector<SpriteIndex> todo;
    std::size_t held = sprite_bytes();
    for (const auto& [bytes, s] : by_size) {
        if (held + bytes > sprite_budget_) break;
        held += bytes;
        todo.push_back(s);
    }
    prepare_sprites(todo);
}

void SdlRenderer::prepare_sprites(const std::vector<SpriteIndex>& sprites) {
    if (!drawing_) return;
    if (sprites_.size() < assets_->sprites.size()) sprites_.resize(assets_->sprites.size());
    std::vector<SpriteIndex> todo;
    for (const SpriteIndex s : sprites) {
        const SpriteInfo* info = assets_->sprite_info(s);
        if (!info) continue;
        SpriteTex& t = sprites_[static_cast<std::size_t>(s)];
        t.used = frames_;
        if (!info->file.empty() && !t.tex && !t.failed) todo.push_back(s);
    }
    load_sprites(todo);
}

void SdlRenderer::load_sprites(const std::vector<SpriteIndex>& todo) {
    // Decoding is most of the cost and needs no renderer: a few at a time spread over the
    // cores, each uploaded by this thread (which owns the renderer) and its pixels let go
    // before the next few, so the decoded images never pile up. The few hold a bounded number
    // of bytes between them: the big sheets are decoded one at a time.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    constexpr std::size_t kDecodeBytes = std::size_t{12} << 20;
    const auto bytes = [&](SpriteIndex s) {
        const SpriteInfo* info = assets_->sprite_info(s);
        return info ? static_cast<std::size_t>(info->width) * static_cast<std::size_t>(info->frames) *
                          static_cast<std::size_t>(info->height) * 4
                    : std::size_t{0};
    };
    for (std::size_t first = 0, n = 0; first < todo.size(); first += n) {
        std::size_t held = bytes(todo[first]);
        n = 1;
        while (first + n < todo.size() && n < threads && held + bytes(todo[first + n]) <= kDecodeBytes)
            held += bytes(todo[first + n++]);
        std::vector<Surface> decoded(n);
        std::atomic<std::size_t> next{0};
        const auto decode = [&] {
            for (std::size_t i; (i = next++) < n;) decoded[i] = load_sprite_pixels(todo[first + i]);
        };
#ifdef __EMSCRIPTEN__
        decode();  // the browser build has no threads (nor std::jthread)
#else
        {
            std::vector<std::jthread> workers;
            try {
                for (std::size_t k = 1; k < n; ++k) workers.emplace_back(decode);
            } catch (const std::system_error&) {
                // No threads here: this thread decodes them all.
            }
            decode();
        }
#endif
        for (std::size_t i = 0; i < n; ++i)
            make_sprite_tex(sprites_[static_cast<std::size_t>(todo[first + i])], std::move(decoded[i]));
    }
}

std::size_t SdlRenderer::held_bytes(const SpriteTex& t) {
    const std::size_t image = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
    std::size_t n = 0;
    for (const Texture* k : {&t.tex, &t.white, &t.mirrored[0], &t.mirrored[1], &t.mirrored[2]})
        if (*k) n += image;
    if (t.pixels) n += static_cast<std::size_t>(t.pixels->pitch) * static_cast<std::size_t>(t.pixels->h);
    if (t.native) n += static_cast<std::size_t>(t.native->pitch) * static_cast<std::size_t>(t.native->h);
    n += t.runs.spans.capacity() * sizeof(px::Span) + t.runs.row_first.capacity() * sizeof(int);
    return n;
}

std::size_t SdlRenderer::sprite_bytes() const {
    std::size_t n = 0;
    for (const SpriteTex& t : sprites_) n += held_bytes(t);
    return n;
}

bool SdlRenderer::sprite_resident(SpriteIndex s) const {
    return s >= 0 && static_cast<std::size_t>(s) < sprites_.size() && sprites_[static_cast<std::size_t>(s)].tex;
}

void SdlRenderer::keep_to_budget() {
    std::size_t held = sprite_bytes();
    if (held <= sprite_budget_) return;
    // Only what its file gives back: a sprite made at run time has nowhere to come back from.
    std::vector<std::size_t> idle;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const SpriteInfo* info = assets_->sprite_info(static_cast<SpriteIndex>(i));
        const SpriteTex& t = sprites_[i];
        if (info && !info->file.empty() && held_bytes(t) > 0 && t.used + hold_frames_ < frames_) idle.push_back(i);
    }
    if (idle.empty()) return;
    // The oldest first; of those drawn as long ago (never, after the boot's preload), the biggest.
    std::sort(idle.begin(), idle.end(), [&](std::size_t a, std::size_t b) {
        const SpriteTex &x = sprites_[a], &y = sprites_[b];
        return x.used != y.used ? x.used < y.used : held_bytes(x) > held_bytes(y);
    });
    flush();  // nothing waiting to go out may still read a texture about to go
    std::vector<const void*> gone;
    for (const std::size_t i : idle) {
        if (held <= sprite_budget_) break;
        held -= held_bytes(sprites_[i]);
        for (const Texture* k : {&sprites_[i].tex, &sprites_[i].white, &sprites_[i].mirrored[0],
                                 &sprites_[i].mirrored[1], &sprites_[i].mirrored[2]})
            if (*k) gone.push_back(k->get());
        sprites_[i] = SpriteTex{};
    }
    forget_turned(gone);
}

void SdlRenderer::preload_fonts() {
    if (!window_ || !drawing_) return;
    fonts_.preload(renderer_.get(), view_w_ < screen_w_);  // a smaller window draws small text from halved pages
}

SdlRenderer::SpriteTex* SdlRenderer::make_sprite_tex(SpriteTex& t, Surface px) {
    SDL_Surface* src = t.pixels ? t.pixels.get() : px.get();
    if (!src) {
        t.failed = true;
        return nullptr;
    }
    t.w = src->w;
    t.h = src->h;
    t.opaque = all_opaque(src);
    t.solid = all_same(src, t.texel);
    t.shows.clear();
    if (!software_ && !t.opaque && static_cast<long>(t.w) * t.h >= kTiledFrom) t.shows = blocks_that_show(src, t.cols);
    // An animation's frames each fill a part of the frame box (an explosion grows and fades):
    // in a window each is drawn over its own inked part, the rest is fill for nothing.
    const SpriteInfo* info = assets_->sprite_info(static_cast<SpriteIndex>(&t - sprites_.data()));
    if (!software_ && !t.pixels && !t.opaque && info && info->frames > 1 && src->w == info->width * info->frames)
        t.inked = inked_frames(src, info->frames);
    // Decoded pixels go as soon as their copy in the target's layout exists, before the texture
    // does: a big sheet is then held twice at most while it is made, not three times.
    if (!t.pixels && px->format->format != native_format_) {
        Surface native(SDL_ConvertSurfaceFormat(px.get(), native_format_, 0));
        if (native) px = std::move(native);
        src = px.get();
    }
    t.tex = upload(src);
    if (!t.tex) {
        t.failed = true;
        return nullptr;
    }
    return &t;
}

// Asking may load the sprite; one that cannot be loaded counts as not opaque.
bool SdlRenderer::sprite_opaque(SpriteIndex s) {
    if (!drawing_) return false;
    const SpriteTex* t = sprite_tex(s);
    return t && t->opaque;
}

// Makes the flash silhouette: colours go to full white and alpha stays, so the shape keeps its
// soft edges. Callers set the strength through the opacity they draw it with, and skip the flash
// on null.
SDL_Texture* SdlRenderer::white_tex(SpriteIndex s, SpriteTex& t) {
    if (t.white) return t.white.get();
    Surface px = load_sprite_pixels(s);
    if (!px) return nullptr;
    SDL_LockSurface(px.get());
    for (int y = 0; y < px->h; ++y) {
        auto* row = static_cast<Uint8*>(px->pixels) + static_cast<std::ptrdiff_t>(y) * px->pitch;
        for (int x = 0; x < px->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(px.get());
    t.white = upload(px.get());
    return t.white.get();
}

namespace {

// Swaps whole rows from the outside in, through a buffer of one row. With 5 rows, 0 and 4 then 1
// and 3 change places, and row 2 stays.
void flip_rows(SDL_Surface* s) {
    std::vector<Uint8> row(static_cast<std::size_t>(s->pitch));
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
        Uint8* a = px + static_cast<std::ptrdiff_t>(top) * s->pitch;
        Uint8* b = px + static_cast<std::ptrdiff_t>(bottom) * s->pitch;
        std::copy_n(a, row.size(), row.data());
        std::copy_n(b, row.size(), a);
        std::copy_n(row.data(), row.size(), b);
    }
}

// Reverses each row in units of four bytes, so a pixel moves whole and its channels keep their
// order. The entire strip is mirrored, which also reverses the order of its frames.
void flip_columns(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        std::reverse(row, row + s->w);
    }
}

// Above this many pixels a sprite keeps one mirrored copy, the one in use (a backdrop is 8 MB a copy).
constexpr long kKeepAllMirrorsBelow = 1L << 20;

}  // namespace

// The software renderer draws a flipped copy through two freshly allocated images of its
// size, every time; a copy flipped once here is then drawn upright, as a plain copy.
SDL_Texture* SdlRenderer::mirrored_tex(SpriteIndex s, SpriteTex& t, int mask) {
    // Bit 1 of mask flips left-right, bit 2 upside down, so it must be 1, 2 or 3; 0 would index
    // before the array.
    Texture& slot = t.mirrored[mask - 1];
    if (slot) return slot.get();
    Surface px = load_sprite_pixels(s);
    if (!px) return nullptr;
    SDL_LockSurface(px.get());
    if (mask & 1) flip_columns(px.get());
    if (mask & 2) flip_rows(px.get());
    SDL_UnlockSurface(px.get());
    // 1000 x 1000 pixels stay below the limit and may keep all three copies; 1024 x 1024 reaches
    // it, so the others go before the new one is uploaded.
    if (static_cast<long>(px->w) * px->h >= kKeepAllMirrorsBelow) {
        flush();  // a batch waiting to go out may still read the copy about to go
        for (Texture& m : t.mirrored) m.reset();
    }
    slot = upload(px.get());
    return slot.get();
}

void SdlRenderer::sprite(const SpriteDraw& drawn) {
    if (!drawing_) return;
    const SpriteInfo* found = assets_->sprite_info(drawn.sprite);
    SpriteTex* t = sprite_tex(drawn.sprite);
    if (!t || !found) return;
    const SpriteInfo& info = *found;
    SpriteDraw d = drawn;
    if (software_ && d.angle != 0) d.angle = snap_turn(info, d);
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    const int frame = wrap_frame(d.frame, info.frames);
    const float u0 = static_cast<float>(frame) * w;
    Rect part{0, 0, w, h};
    if (static_cast<std::size_t>(frame) < t->inked.size()) {
        const SDL_Rect& b = t->inked[static_cast<std::size_t>(frame)];
        if (b.w == 0) return;  // nothing in this frame to show
        part = Rect{static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.x + b.w),
                    static_cast<float>(b.y + b.h)};
    }
    const float us[4] = {u0 + part.left, u0 + part.right, u0 + part.right, u0 + part.left};
    const float vs[4] = {part.top, part.top, part.bottom, part.bottom};
    const bool turned = std::fmod(d.angle, 360.0f) != 0;
    if (software_ && turned && d.xscale != 0 && d.yscale != 0) {
        // Blended even when opaque: the turned image has transparent corners.
        copy_turned(t->tex.get(), sdl_blend(d.blend), info, d, u0, to_sdl(d.color, d.alpha));
        if (d.flash > 0)
            if (SDL_Texture* white = white_tex(d.sprite, *t))
                copy_turned(white, SDL_BLENDMODE_BLEND, info, d, u0, to_sdl(c_white, d.alpha * d.flash));
        return;
    }
    if (shortcuts_ && direct() && d.angle == 0 && d.xscale == 1 && d.yscale == 1 && d.flash <= 0 &&
        d.blend == Blend::Normal && sprite_faded(d.sprite, *t, info, d, u0))
        return;
    const ScreenQuad q = sprite_corners(info, d, part);
    Corner c[4];
    for (int i = 0; i < 4; ++i) c[i] = Corner{q.x[i], q.y[i], us[i], vs[i]};
    SDL_Texture* tex = t->tex.get();
    Corner flash_c[4];  // the silhouette is not mirrored: it keeps the flipped mapping
    std::copy_n(c, 4, flash_c);
    const int mirror = (d.xscale < 0 ? 1 : 0) | (d.yscale < 0 ? 2 : 0);
    if (software_ && mirror != 0 && !turned) {
        if (SDL_Texture* m = mirrored_tex(d.sprite, *t, mirror)) {
            // The same box, now read upright from the flipped copy, corners in the usual order.
            tex = m;
            const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
            const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
            const float ul = (mirror & 1) ? static_cast<float>(t->w) - u0 - w : u0, ur = ul + w;
            c[0] = Corner{x0, y0, ul, 0};
            c[1] = Corner{x1, y0, ur, 0};
            c[2] = Corner{x1, y1, ur, h};
            c[3] = Corner{x0, y1, ul, h};
        }
    }
    const SDL_BlendMode blend = sprite_blend(d.blend, t->opaque, d.alpha);
    if (!push_tiled(*t, tex, c, to_sdl(d.color, d.alpha), blend)) {
        use(tex, blend, t->w, t->h);
        if (software_ && tex == t->tex.get() && d.flash <= 0 &&
            blit_scaled(d.sprite, *t, c, to_sdl(d.color, d.alpha), batch_blend_))
            return;
        push_quad(c, to_sdl(d.color, d.alpha));
    }
    if (d.flash > 0) {
        if (SDL_Texture* white = white_tex(d.sprite, *t)) {
            use(white, SDL_BLENDMODE_BLEND);
            push_quad(flash_c, to_sdl(c_white, d.alpha * d.flash));
        }
    }
}

bool SdlRenderer::push_tiled(const SpriteTex& t, SDL_Texture* tex, const Corner c[4], SDL_Color col,
                             SDL_BlendMode blend) {
    if (!shortcuts_ || t.shows.empty() || tex != t.tex.get() || col.a == 0) return false;
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    const float u0 = c[0].u, u1 = c[2].u, v0 = c[0].v, v1 = c[2].v;
    if (u1 <= u0 || v1 <= v0 || c[1].u != u1 || c[1].v != v0 || c[3].u != u0 || c[3].v != v1) return false;
    // Small on the screen, the triangles of its blocks cost more than the pixels they save.
    const float area = std::abs((c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x));
    if (area < static_cast<float>(kTiledFrom)) return false;
    // Screen place of a texel point on the quad (upright, turned or mirrored: a parallelogram),
    // its corners exactly, so no pixel moves in or out at its edges.
    const auto at_uv = [&](float u, float v, float& x, float& y) {
        const float fu = u >= u1 ? 1 : (u - u0) / (u1 - u0), fv = v >= v1 ? 1 : (v - v0) / (v1 - v0);
        const Corner& top = fu >= 1 ? c[1] : c[0];
        x = (fu >= 1 ? top.x : c[0].x + fu * (c[1].x - c[0].x)) + fv * (c[3].x - c[0].x);
        y = (fu >= 1 ? top.y : c[0].y + fu * (c[1].y - c[0].y)) + fv * (c[3].y - c[0].y);
        if (fv >= 1) {
            x = fu >= 1 ? c[2].x : c[3].x + fu * (c[2].x - c[3].x);
            y = fu >= 1 ? c[2].y : c[3].y + fu * (c[2].y - c[3].y);
        }
    };
    const int rows = static_cast<int>(t.shows.size()) / t.cols;
    const int c0 = std::max(0, static_cast<int>(u0) / kTile),
              c1 = std::min(t.cols, static_cast<int>(std::ceil(u1 / kTile)));
    const int r0 = std::max(0, static_cast<int>(v0) / kTile),
              r1 = std::min(rows, static_cast<int>(std::ceil(v1 / kTile)));
    // Only the blocks that show, in the draw's own batch (a second batch per draw, say an
    // unblended one for opaque blocks, costs a software GL more than the blending it saves).
    // Worth the extra triangles where a good part of the quad is clear.
    int clear = 0;
    for (int r = r0; r < r1; ++r)
        for (int k = c0; k < c1; ++k) clear += !t.shows[static_cast<std::size_t>(r * t.cols + k)];
    if (clear * 4 < (r1 - r0) * (c1 - c0)) return false;
    use(tex, blend, t.w, t.h);
    for (int r = r0; r < r1; ++r) {
        const float vt = std::max(v0, static_cast<float>(r * kTile)),
                    vb = std::min(v1, static_cast<float>((r + 1) * kTile));
        const auto shows = [&](int k) { return t.shows[static_cast<std::size_t>(r * t.cols + k)] != 0; };
        for (int k = c0; k < c1;) {
            if (!shows(k)) {
                ++k;
                continue;
            }
            const int first = k;
            while (k < c1 && shows(k)) ++k;
            const float ul = std::max(u0, static_cast<float>(first * kTile)),
                        ur = std::min(u1, static_cast<float>(k * kTile));
            Corner q[4] = {{0, 0, ul, vt}, {0, 0, ur, vt}, {0, 0, ur, vb}, {0, 0, ul, vb}};
            for (Corner& corner : q) at_uv(corner.u, corner.v, corner.x, corner.y);
            push_quad(q, col);
        }
    }
    return true;
}

void SdlRenderer::sprite_part(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y,
                              float xscale, float yscale, Color col, float alpha) {
    sprite_part_flash(s, frame, left, top, w, h, x, y, xscale, yscale, col, alpha, 0);
}

void SdlRenderer::sprite_part_flash(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y,
                                    float xscale, float yscale, Color col, float alpha, float flash) {
    if (!drawing_) return;
    const SpriteInfo* found = assets_->sprite_info(s);
    SpriteTex* t = sprite_tex(s);
    if (!t || !found) return;
    const SpriteInfo& info = *found;
    // Clip the source to the frame, moving the destination with it.
    const float fw = static_cast<float>(info.width), fh = static_cast<float>(info.height);
    if (left < 0) x -= left * xscale, w += left, left = 0;
    if (top < 0) y -= top * yscale, h += top, top = 0;
    w = std::min(w, fw - left);
    h = std::min(h, fh - top);
    if (w <= 0 || h <= 0) return;
    const float u0 = static_cast<float>(wrap_frame(frame, info.frames)) * fw + left;
    const float x2 = x + w * xscale, y2 = y + h * yscale;
    const Corner c[4] = {{x, y, u0, top}, {x2, y, u0 + w, top}, {x2, y2, u0 + w, top + h}, {x, y2, u0, top + h}};
    const SDL_BlendMode blend = sprite_blend(Blend::Normal, t->opaque, alpha);
    if (!push_tiled(*t, t->tex.get(), c, to_sdl(col, alpha), blend)) {
        use(t->tex.get(), blend, t->w, t->h);
        push_quad(c, to_sdl(col, alpha));
    }
    if (flash > 0) {
        if (SDL_Texture* white = white_tex(s, *t)) {
            use(white, SDL_BLENDMODE_BLEND);
            push_quad(c, to_sdl(c_white, alpha * flash));
        }
    }
}

void SdlRenderer::sprite_pos(SpriteIndex s, int frame, const float xs[4], const float ys[4], float alpha) {
    if (!drawing_) return;
    const SpriteInfo* found = assets_->sprite_info(s);
    SpriteTex* t = sprite_tex(s);
    if (!t || !found) return;
    const SpriteInfo& info = *found;
    const float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    const float u0 = static_cast<float>(wrap_frame(frame, info.frames)) * w;
    const Corner c[4] = {
        {xs[0], ys[0], u0, 0}, {xs[1], ys[1], u0 + w, 0}, {xs[2], ys[2], u0 + w, h}, {xs[3], ys[3], u0, h}};
    use(t->tex.get(), sprite_blend(Blend::Normal, t->opaque, alpha), t->w, t->h);
    push_quad(c, to_sdl(c_white, alpha));
}

void SdlRenderer::quads(SpriteIndex s, const Quad* q, std::size_t n, Blend blend) {
    if (!drawing_) return;
    SDL_Texture* tex = nullptr;
    bool opaque = false;
    SpriteTex* st = nullptr;
    int tw = 1, th = 1;
    if (s != kNoAsset) {
        SpriteTex* t = sprite_tex(s);
        if (!t) return;
        st = software_ ? t : nullptr;
        tex = t->tex.get();
        tw = t->w, th = t->h;
        opaque = t->opaque && std::all_of(q, q + n, [](const Quad& k) { return k.alpha >= 1; });
        if (software_ && t->solid) {
            solid_quads(tex, t->texel, q, n, sprite_blend(blend, opaque, 1));
            return;
        }
    }
    use(tex, sprite_blend(blend, opaque, 1), tw, th);
    verts_.reserve(verts_.size() + n * 4);
    indices_.reserve(indices_.size() + n * 6);
    for (std::size_t i = 0; i < n; ++i) {
        const Quad& k = q[i];
        const Corner c[4] = {{k.x[0], k.y[0], k.u0, k.v0},
                             {k.x[1], k.y[1], k.u1, k.v0},
                             {k.x[2], k.y[2], k.u1, k.v1},
                             {k.x[3], k.y[3], k.u0, k.v1}};
        if (st && blit_scaled(s, *st, c, to_sdl(k.color, k.alpha), batch_blend_)) continue;
        push_quad(c, to_sdl(k.color, k.alpha));
    }
}

// ---------------------------------------------------------------- shapes

void SdlRenderer::thick_line(float x1, float y1, float x2, float y2, float width, SDL_Color c1, SDL_Color c2) {
    const float ddx = x2 - x1, ddy = y2 - y1;
    const float len = std::sqrt(ddx * ddx + ddy * ddy);
    // A line without length has no direction, and dividing by len would fail.
    if (len <= 0) return;
    const float nx = -ddy / len * width * 0.5f, ny = ddx / len * width * 0.5f;
    const Corner c[4] = {
        {x1 + nx, y1 + ny, 0, 0}, {x2 + nx, y2 + ny, 0, 0}, {x2 - nx, y2 - ny, 0, 0}, {x1 - nx, y1 - ny, 0, 0}};
    // Two corners belong to each end, so the colour runs along the line from c1 to c2.
    const SDL_Color cols[4] = {c1, c2, c2, c1};
    push_quad(c, cols);
}

void SdlRenderer::line(float x1, float y1, float x2, float y2, float width, Color c, float alpha) {
    if (!drawing_) return;
    use(nullptr, SDL_BLENDMODE_BLEND);
    SDL_Color k = to_sdl(c, alpha);
    width = std::max(width, 1.0f);
    at_least_a_pixel(width, k);
    thick_line(x1, y1, x2, y2, width, k, k);
}

void SdlRenderer::rectangle(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) {
    if (!drawing_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const SDL_Color k = to_sdl(c, alpha);
    if (direct() && dx_ == std::floor(dx_) && dy_ == std::floor(dy_)) {
        // The pixels SDL would fill for the same quad: corner and size each cut to whole pixels.
        SDL_Rect r[4];
        std::size_t n = 0;
        const auto box = [&](float a, float b, float e, float f) {
            if (e <= a || f <= b) return;
            r[n++] = SDL_Rect{static_cast<int>(a + dx_), static_cast<int>(b + dy_),
                              std::max(1, static_cast<int>(e - a)), std::max(1, static_cast<int>(f - b))};
        };
        if (!outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
            box(x1, y1, x2, y2);
        } else {
            box(x1, y1, x2, y1 + 1);
            box(x1, y2 - 1, x2, y2);
            box(x1, y1 + 1, x1 + 1, y2 - 1);
            box(x2 - 1, y1 + 1, x2, y2 - 1);
        }
        if (k.a > 0) direct_fill(r, n, k, SDL_BLENDMODE_BLEND);
        return;
    }
    use(nullptr, SDL_BLENDMODE_BLEND);
    const auto box = [&](float a, float b, float e, float f, SDL_Color col) {
        if (e <= a || f <= b) return;
        float w = e - a, h = f - b;
        at_least_a_pixel(w, col);
        at_least_a_pixel(h, col);
        const Corner q[4] = {{a, b, 0, 0}, {a + w, b, 0, 0}, {a + w, b + h, 0, 0}, {a, b + h, 0, 0}};
        push_quad(q, col);
    };
    // One-pixel edges inside the rectangle (at least one target pixel, fainter when wider),
    // not overlapping at the corners (they would show at half alpha).
    float t = 1;
    SDL_Color edge = k;
    at_least_a_pixel(t, edge);
    if (!outline || x2 - x1 <= 2 * t || y2 - y1 <= 2 * t) {
        box(x1, y1, x2, y2, k);
        return;
    }
    box(x1, y1, x2, y1 + t, edge);
    box(x1, y2 - t, x2, y2, edge);
    box(x1, y1 + t, x1 + t, y2 - t, edge);
    box(x2 - t, y1 + t, x2, y2 - t, edge);
}

void SdlRenderer::circle(float x, float y, float r, int segments, Color c, float alpha, bool outline) {
    if (!drawing_) return;
    if (r <= 0) return;
    segments = std::clamp(segments, 3, 256);
    use(nullptr, SDL_BLENDMODE_BLEND);
    const SDL_Color k = to_sdl(c, alpha);
    float width = 1;
    SDL_Color edge = k;
    at_least_a_pixel(width, edge);
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    float px = x + r, py = y;
    for (int i = 1; i <= segments; ++i) {
        const float a = step * static_cast<float>(i);
        const float nx = x + r * maths::cos(a), ny = y - r * maths::sin(a);
        if (outline) {
            thick_line(px, py, nx, ny, width, edge, edge);
        } else {
            const Corner t[3] = {{x, y, 0, 0}, {px, py, 0, 0}, {nx, ny, 0, 0}};
            const SDL_Color cols[3] = {k, k, k};
            push_triangle(t, cols);
        }
        px = nx, py = ny;
    }
}

void SdlRenderer::triangle(float x1, float y1, float x2, float y2, float x3, float y3, Color c1, Color c2, Color c3,
                           float alpha, bool outline) {
    if (!drawing_) return;
    use(nullptr, SDL_BLENDMODE_BLEND);
    const SDL_Color k[3] = {to_sdl(c1, alpha), to_sdl(c2, alpha), to_sdl(c3, alpha)};
    if (outline) {
        SDL_Color e[3] = {k[0], k[1], k[2]};
        float width = 1;
        for (SDL_Color& col : e) width = 1, at_least_a_pixel(width, col);
        thick_line(x1, y1, x2, y2, width, e[0], e[1]);
        thick_line(x2, y2, x3, y3, width, e[1], e[2]);
        thick_line(x3, y3, x1, y1, width, e[2], e[0]);
        return;
    }
    const Corner t[3] = {{x1, y1, 0, 0}, {x2, y2, 0, 0}, {x3, y3, 0, 0}};
    push_triangle(t, k);
}

}  // namespace zv::sdl
