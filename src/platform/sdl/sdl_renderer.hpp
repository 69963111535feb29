#pragma once
// The Renderer on SDL_Renderer. Every draw becomes triangles in one vertex batch
// that goes out in a single SDL_RenderGeometry call when the texture, the blend
// mode or the target changes, so a frame of particles, strips and sprites costs a
// handful of calls.
//
// Window: the logical screen is a render-target texture, letterboxed into the
// window at end_frame (so read_screen always has the finished frame). Where the
// window shows it smaller than its logical size, the texture has the size it shows
// at and draws are scaled into it, so a frame fills the pixels that show and no
// more. Headless: a software renderer on an off-screen surface of the logical size.
#include <condition_variable>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/assets.hpp"
#include "platform/letterbox.hpp"
#include "platform/renderer.hpp"
#include "platform/sdl/font_cache.hpp"
#include "platform/sdl/handles.hpp"
#include "platform/sdl/pixels.hpp"

namespace zv::sdl {

// A batch already closed by a change of texture or blend, not yet sent: a later draw
// of the same texture and blend joins it when it covers nothing drawn after it, so
// markers drawn as a ring, an icon, a ring, an icon... cost two calls, not one each.
struct HeldBatch {
    SDL_Texture* tex = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    SDL_FRect box{};  // what its triangles may cover, in target pixels
};

// An axis-aligned quad at the end of the batch. A following strip that continues
// it exactly (same columns, same colour, the next rows of the texture) extends it
// instead of adding two more triangles, so a hologram's 1600 strips (upright and
// mirrored, interleaved) become two quads.
struct StripRun {
    bool unit = false;  // one pixel high over one texel, on a pixel row: reads the same either way up
    std::size_t vert = 0;
    float x0 = 0, x1 = 0, u0 = 0, u1 = 0, yt = 0, yb = 0, vt = 0, vb = 0;
    SDL_Color col{};
};

class SdlRenderer final : public Renderer {
public:
    // Window mode: takes the renderer made for the window.
    SdlRenderer(SDL_Window* window, RendererHandle renderer, AssetCatalog& assets);
    // Headless mode: a software renderer on an off-screen surface of w x h. Without draw,
    // nothing is rasterised: draws return at once, while every query (text metrics, surfaces,
    // sprites cut from them) answers as it would with drawing on. Nothing reads the screen then.
    SdlRenderer(AssetCatalog& assets, int w, int h, bool draw = true);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void set_screen_size(int w, int h) override;
    int screen_w() const override { return screen_w_; }
    int screen_h() const override { return screen_h_; }
    void begin_frame() override;
    void end_frame() override;
    void set_offset(float dx, float dy) override { dx_ = dx, dy_ = dy; }

    void clear(Color c, float alpha) override;
    void sprite(const SpriteDraw& d) override;
    void sprite_part(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y, float xscale,
                     float yscale, Color c, float alpha) override;
    void sprite_part_flash(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y,
                           float xscale, float yscale, Color c, float alpha, float flash) override;
    void sprite_pos(SpriteIndex s, int frame, const float xs[4], const float ys[4], float alpha) override;
    void quads(SpriteIndex s, const Quad* q, std::size_t n, Blend blend) override;
    void line(float x1, float y1, float x2, float y2, float width, Color c, float alpha) override;
    void rectangle(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) override;
    void circle(float x, float y, float r, int segments, Color c, float alpha, bool outline) override;
    void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Color c1, Color c2, Color c3, float alpha,
                  bool outline) override;

    void text(const TextDraw& d) override;
    float text_width(FontIndex f, std::string_view text) override;
    float text_height(FontIndex f, std::string_view text) override;
    std::vector<std::string> text_lines(FontIndex f, std::string_view text, float wrap) override;
    Rect text_ink(FontIndex f, std::string_view line) override;

    SurfaceIndex surface_create(int w, int h) override;
    bool surface_exists(SurfaceIndex s) const override;
    void surface_free(SurfaceIndex s) override;
    bool surface_set_target(SurfaceIndex s) override;
    void surface_draw(SurfaceIndex s, float x, float y, float xscale, float yscale, Color c, float alpha) override;
    bool composes_surfaces() override;
    void surface_draw_composed(SurfaceIndex s, float left, float top, float w, float h, float x, float y) override;
    SpriteIndex sprite_from_surface(SurfaceIndex s, int x, int y, int w, int h, bool remove_back, bool smooth,
                                    int xorig, int yorig) override;
    void sprite_delete(SpriteIndex s) override;
    std::optional<RgbaImage> read_screen() override;
    bool sprite_opaque(SpriteIndex s) override;
    void preload_sprites() override;
    void preload_fonts() override;
    void prepare_sprites(const std::vector<SpriteIndex>& sprites) override;
    void prefetch_sprites(const std::vector<SpriteIndex>& sprites) override;

    // SDL_RENDER_TARGETS_RESET: the contents of every render target are gone.
    void targets_reset();
    // SDL_RENDER_DEVICE_RESET: every texture is gone; sprites and glyphs come back on next use.
    void device_reset();
    // A window point (as mouse events give it) in logical screen pixels.
    void window_to_screen(float wx, float wy, float& x, float& y) const;
    void screen_to_window(float x, float y, float& wx, float& wy) const;
    // Where the logical screen sits in the window, in window points.
    Letterbox window_box() const;
    const char* driver_name() const;
    bool drawing() const override { return drawing_; }
    // A window minimised or hidden draws nothing; shown again, its surfaces count as lost
    // (their owners re-create them, as after a device reset), since nothing drew into them.
    void set_shown(bool shown) {
        if (shown == drawing_) return;
        drawing_ = shown;
        if (shown) targets_reset();
    }
    // SDL_RenderGeometry calls made since the last begin_frame (for the benchmark).
    int geometry_calls() const { return geometry_calls_; }
    // Off, every draw goes the way SDL draws it (tests compare the shortcuts against it).
    void use_shortcuts(bool on) { shortcuts_ = on; }
    // Whether draws may join an earlier batch of their texture past batches they do not
    // overlap (on in a window, where each call costs; off headless, where fills and
    // blits go between the batches anyway). Tests turn it on both ways.
    void join_batches(bool on);
    // Small turned images kept across frames (headless): at most this many, the least
    // recently drawn going first.
    static constexpr std::size_t kKeptTurnedMax = 1024;
    std::size_t kept_turned() const { return kept_.size(); }
    // Pixels of the turned images kept (headless: their texture and their copy in memory each
    // count). Past it a turn is made the same way and let go once drawn: slower, the same picture.
    // A fight's turns fill it within a few frames; 2M pixels holds a run's peak near 130 MiB for
    // 13 % more time than 4M (147 MiB).
    static constexpr long kTurnedPixelBudget = 2L << 20;
    void set_turned_budget(long pixels) { turned_budget_ = pixels; }
    // Sprites of the asset folder are held (textures, their flipped and flash copies, headless
    // their converted pixels) up to this many bytes. Past it, at a frame's start, those drawn
    // least recently go, except what the last few seconds drew (a fight's explosions come and
    // go); they come back from their file when next drawn or prepared. Every sprite takes
    // 82 MB; a fight's set with its big sheets fits, so a big kill never waits for a decode.
    static constexpr std::size_t kSpriteBudget = std::size_t{64} << 20;
    // Headless nothing waits on a frame's deadline: a sprite decoded again costs time only.
    static constexpr std::size_t kHeadlessSpriteBudget = std::size_t{40} << 20;
    static constexpr std::uint64_t kHoldFrames = 300;
    void set_sprite_budget(std::size_t bytes, std::uint64_t hold_frames = kHoldFrames) {
        sprite_budget_ = bytes;
        hold_frames_ = hold_frames;
    }
    std::size_t sprite_bytes() const;
    bool sprite_resident(SpriteIndex s) const;

private:
    struct SpriteTex {
        Texture tex;
        Texture white;        // the flash silhouette, made on first use
        Texture mirrored[3];  // software renderer: flipped left-right, upside down, both (index mask - 1)
        Surface pixels;       // kept only for sprites made at run time from a read-back (nowhere else to reload from)
        Surface native;       // the image in the screen's layout, kept once it is drawn faded
        px::Runs runs;        // native's rows as runs, once drawn upright as it is
        int w = 0, h = 0;
        std::uint64_t used = 0;  // the frame it was last drawn or prepared in
        bool failed = false;
        bool opaque = false;  // no pixel below full alpha: drawn at full opacity it needs no blending
        bool solid = false;   // every pixel the same (a particle's one-pixel image): any part of it is a flat fill
        SDL_Color texel{};    // that pixel, when solid
        // Window, a large image with some transparency: per block of its texels, row by row,
        // whether a draw of it shows anything there (cols blocks a row).
        std::vector<std::uint8_t> shows;
        int cols = 0;
        std::vector<SDL_Rect> inked;  // in a window, each frame's box that holds any ink (empty: all of it)
    };
    struct Surf {
        Texture tex;
        int w = 0, h = 0;          // logical: what the game draws and reads in
        int tex_w = 0, tex_h = 0;  // the texture's pixels: fewer where the window shows the screen smaller
    };
    struct Corner {
        float x, y, u, v;  // u, v in texture pixels
    };
    // A sprite frame turned (and scaled, mirrored) once, kept while it is drawn so every frame.
    struct TurnedKey {
        SDL_Texture* tex = nullptr;
        int u0 = 0;
        float angle = 0, xscale = 1, yscale = 1;
        Uint8 r = 255, g = 255, b = 255;  // the tint, baked in: a tinted copy is a slow blit
        bool operator==(const TurnedKey&) const = default;
    };

    // An upright image with its tint and opacity multiplied in (headless), kept while it is
    // drawn so every frame; its rows as runs.
    struct FadedKey {
        const void* src = nullptr;
        int u0 = 0, v0 = 0, w = 0, h = 0;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        bool operator==(const FadedKey&) const = default;
    };
    struct Faded {
        FadedKey key;
        std::vector<Uint32> px;  // premultiplied, w x h
        px::Runs runs;
        std::uint64_t used = 0;
        long counted() const { return static_cast<long>(key.w) * key.h; }  // against its budget
    };
    // A frame stretched to a size on the screen (headless), as SDL stretches it, kept while it
    // is drawn so every frame; each row's first and one past its last pixel that shows.
    struct ScaledKey {
        SDL_Texture* tex = nullptr;
        int u = 0, v = 0, uw = 0, vh = 0, w = 0, h = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct Scaled {
        ScaledKey key;
        std::vector<Uint32> px;  // w x h
        std::vector<std::pair<int, int>> rows;
        std::uint64_t used = 0;
        long counted() const { return static_cast<long>(key.w) * key.h; }
    };
    struct Turned {
        TurnedKey key;
        Texture tex;                     // none yet: seen in one frame only, drawn directly
        Surface pixels;                  // headless: the same image run-length coded, blitted onto the screen
        std::vector<Uint32> raw;         // headless: the same image as it is, for drawing it faded
        int x = 0, y = 0, w = 0, h = 0;  // the image's box from the origin
        std::uint64_t used = 0;
        std::vector<Faded> fades;  // small ones: the image faded, one per opacity drawn
        px::Runs runs;             // headless: raw's rows as runs
        // Against the budget: the texture, and headless its copy in memory too.
        long counted() const { return static_cast<long>(w) * h * (pixels ? 2 : 1); }
    };
    struct TurnedHash {
        std::size_t operator()(const TurnedKey& k) const;
    };
    struct ScaledHash {
        std::size_t operator()(const ScaledKey& k) const;
    };

    static constexpr std::size_t kMaxRuns = 4;

    // --- batching
    void use(SDL_Texture* tex, SDL_BlendMode blend);
    // The same with texture coordinates measured over w x h (a surface's logical size, which
    // its texture may have fewer pixels for).
    void use(SDL_Texture* tex, SDL_BlendMode blend, int w, int h);
    bool merge_strip(const Corner c[4], SDL_Color col);
    void push_quad(const Corner c[4], SDL_Color col);
    void push_quad(const Corner c[4], const SDL_Color col[4]);
    // A quad of t (corners in the usual order, upright or turned) drawn block by block, the
    // clear blocks left out; false (nothing drawn) where that would not pay.
    bool push_tiled(const SpriteTex& t, SDL_Texture* tex, const Corner c[4], SDL_Color col, SDL_BlendMode blend);
    // n corners (3 or 4) into the batch they may join, as triangles by order; true when that
    // is the current batch.
    bool add_vertices(const Corner* c, const SDL_Color* col, int n, std::initializer_list<int> order);
    bool append_quad(const Corner c[4], const SDL_Color col[4]);
    // Where a primitive over these points goes: the current batch, or an earlier held one.
    bool to_current(const SDL_Vertex* v, int n, std::vector<SDL_Vertex>*& verts, std::vector<int>*& indices);
    void hold_current();
    void send(SDL_Texture* tex, SDL_BlendMode blend, std::vector<SDL_Vertex>& verts, std::vector<int>& indices);
    void push_split(const Corner t[3], const SDL_Color col[3], int depth);
    bool too_big_for_software(const Corner* c, int n) const;
    void push_triangle(const Corner c[3], const SDL_Color col[3]);
    void flush();
    void discard_batch();
    void thick_line(float x1, float y1, float x2, float y2, float width, SDL_Color c1, SDL_Color c2);
    void solid_quads(SDL_Texture* tex, SDL_Color texel, const Quad* q, std::size_t n, SDL_BlendMode blend);
    void fill_rects(SDL_Color col, SDL_BlendMode blend);
    bool direct() const;
    void direct_fill(const SDL_Rect* rects, std::size_t n, SDL_Color col, SDL_BlendMode blend);

    // --- resources
    SpriteTex* sprite_tex(SpriteIndex s);
    // Decodes these sprites (a few at a time, on several threads) and uploads them.
    void load_sprites(const std::vector<SpriteIndex>& todo);
    // Uploads what the decoding thread has finished; first waits for wait_for, if named.
    void take_fetched(SpriteIndex wait_for);
    static std::size_t held_bytes(const SpriteTex& t);
    // Lets go of the sprites drawn least recently until the rest fit the budget.
    void keep_to_budget();
    // t's texture from its kept pixels or else px; nullptr (and t failed) when there is none.
    SpriteTex* make_sprite_tex(SpriteTex& t, Surface px);
    SDL_Texture* white_tex(SpriteIndex s, SpriteTex& t);
    // A new texture holding the whole surface (at its texture's pixels), copied on the GPU; none on failure.
    Texture gpu_copy(const Surf& sf);
    Surface load_sprite_pixels(SpriteIndex s);
    // A sprite's frames from its file at their full size, in format (stretched ones: ARGB8888, else RGBA32); on any
    // thread.
    static Surface decode_sprite(const std::filesystem::path& dir, const SpriteInfo& info, Uint32 format);
    Uint32 decode_format() const;
    void make_screen();
    // Window: the screen texture's size for the window's present output size.
    void view_size(int& w, int& h) const;
    // Logical pixels per target pixel: lines thinner than one target pixel are drawn
    // one pixel wide at the opacity their coverage gives.
    float target_pixel() const;
    void at_least_a_pixel(float& width, SDL_Color& c) const;
    void drop_textures();
    void apply_target();
    Texture upload(SDL_Surface* rgba);
    SDL_Texture* mirrored_tex(SpriteIndex s, SpriteTex& t, int mask);
    void copy_turned(SDL_Texture* tex, SDL_BlendMode blend, const SpriteInfo& info, const SpriteDraw& d, float u0,
                     SDL_Color col);
    void clear_turned();
    void forget_turned(const std::vector<const void*>& gone);
    // Headless, a small image's turn snaps to 1/steps of a degree (none: 0, not snapped).
    float turn_steps(const SpriteInfo& info, const SpriteDraw& d) const;
    float snap_turn(const SpriteInfo& info, const SpriteDraw& d) const;
    const Faded* faded(std::vector<Faded>& pool, const FadedKey& key, const Uint32* src, int pitch);
    void drop_kept_turned();
    void blit_faded(const Faded& f, int x, int y);
    void blit_turned(const Turned& t, int x, int y);
    void blit_plain(const SpriteTex& t, int u0, int w, int h, int x, int y);
    bool sprite_faded(SpriteIndex s, SpriteTex& t, const SpriteInfo& info, const SpriteDraw& d, float u0);
    const Scaled* scaled(SpriteIndex s, SpriteTex& t, const SDL_Rect& src, int w, int h);
    bool blit_scaled(SpriteIndex s, SpriteTex& t, const Corner c[4], SDL_Color col, SDL_BlendMode blend);
    void target_size(int& w, int& h) const;

    AssetCatalog* assets_;
    SDL_Window* window_ = nullptr;  // nullptr when headless
    Surface headless_surface_;      // outlives renderer_, which draws into it
    RendererHandle renderer_;
    Texture screen_;               // window mode: the logical screen
    int view_w_ = 0, view_h_ = 0;  // window mode: screen_'s pixels (at most the logical size)
    FontCache fonts_;
    std::vector<SpriteTex> sprites_;
    std::vector<Surf> surfaces_;

    int screen_w_ = 0, screen_h_ = 0;
    float dx_ = 0, dy_ = 0;
    SurfaceIndex target_ = kNoAsset;

    bool drawing_ = true;
    bool software_ = false;  // SDL's software renderer: large textured triangles need care (see push_quad)
    Uint32 native_format_ = SDL_PIXELFORMAT_ARGB8888;  // the target's pixels: textures in it copy without a swap
    SDL_Texture* batch_tex_ = nullptr;
    SDL_BlendMode batch_blend_ = SDL_BLENDMODE_BLEND;
    float inv_w_ = 1, inv_h_ = 1;  // of the batch texture, for normalised UVs
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<StripRun> runs_;    // the batch's last quads, oldest first
    std::vector<HeldBatch> held_;   // sent before the current batch, oldest first
    std::vector<HeldBatch> spare_;  // emptied, kept for their storage
    SDL_FRect box_{};               // what the current batch may cover
    bool join_ = false;
    bool join_set_ = false;  // a test chose; a new screen keeps that choice
    int composes_ = -1;      // whether textures take the premultiplied blend: -1 not asked yet
    static constexpr std::size_t kMaxHeld = 8;
    std::vector<SDL_FRect> fills_;  // solid quads of one colour waiting for one fill call
    int geometry_calls_ = 0;
    bool geometry_failed_ = false;
    std::vector<Turned> turned_;
    std::uint64_t frames_ = 0;
    long turned_pixels_ = 0;
    long turned_budget_ = kTurnedPixelBudget;
    std::vector<Faded> faded_;
    long faded_pixels_ = 0;
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;  // by what was stretched to which size
    long scaled_pixels_ = 0;
    std::unordered_map<TurnedKey, Turned, TurnedHash> kept_;  // small turns, by their key
    bool shortcuts_ = true;
    std::size_t sprite_budget_ = kSpriteBudget;
    std::uint64_t hold_frames_ = kHoldFrames;
    // Sprites prefetched: decoded by one thread, in the order asked, into the renderer's layout.
    struct FetchJob {
        SpriteIndex sprite = kNoAsset;
        std::filesystem::path dir;
        SpriteInfo info;
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    };
    struct Fetching {
        std::mutex m;
        std::condition_variable_any wake;
        std::condition_variable ready;
        std::deque<FetchJob> queue;
        std::vector<std::pair<SpriteIndex, Surface>> done;
    };
    std::shared_ptr<Fetching> fetching_ = std::make_shared<Fetching>();
    std::vector<char> fetch_pending_;  // by sprite: asked for, not yet taken
    std::size_t fetches_pending_ = 0;
#ifndef __EMSCRIPTEN__
    std::jthread fetcher_;  // last: stopped and joined first
#endif
};

SDL_Color to_sdl(Color c, float alpha);

}  // namespace zv::sdl
