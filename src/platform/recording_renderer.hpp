#pragma once
// A Renderer that draws nothing and records what was asked of it, so a test can
// check what a screen drew (a text, a button, eight hull wedges) without pixels.
#include <string>
#include <utility>
#include <vector>

#include "platform/assets.hpp"
#include "platform/renderer.hpp"

namespace zv {

struct DrawCall {
    enum class Kind { Clear, Sprite, SpritePart, SpritePos, Quads, Line, Rectangle, Circle, Triangle, Text, Surface };
    Kind kind = Kind::Clear;
    SpriteIndex sprite = kNoAsset;  // or the surface, for Surface
    FontIndex font = kNoAsset;
    int frame = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    float xscale = 1, yscale = 1, angle = 0;
    Color color;
    float alpha = 1;
    std::string text;
    std::size_t count = 0;           // quads
    float flash = 0;                 // sprite and part overlays
    SurfaceIndex target = kNoAsset;  // the surface drawn into, kNoAsset = screen
    float dx = 0, dy = 0;            // the offset in force (x, y above are as asked, without it)
    bool composed = false;           // a Surface part drawn as the layers composed on it
    Rect part;                       // that part of the surface, or of the sprite
    int halign = 0, valign = 0;      // text
    float sep = -1, wrap = -1;       // text: line spacing and wrap width as asked
    std::vector<Quad> quads;         // every quad of a Quads call
};

class RecordingRenderer final : public Renderer {
public:
    explicit RecordingRenderer(AssetCatalog& assets) : assets_(&assets) {}

    std::vector<DrawCall> calls;          // since the last begin_frame
    std::vector<SpriteIndex> prefetched;  // every sprite asked for ahead, in order
    bool record = true;
    bool shows = true;  // false: stands for a renderer whose draws reach no pixel

    void set_screen_size(int w, int h) override { w_ = w, h_ = h; }
    int screen_w() const override { return w_; }
    int screen_h() const override { return h_; }
    void begin_frame() override { calls.clear(); }
    void prefetch_sprites(const std::vector<SpriteIndex>& sprites) override {
        prefetched.insert(prefetched.end(), sprites.begin(), sprites.end());
    }
    void end_frame() override {}
    bool drawing() const override { return shows; }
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
    // Without font metrics: glyph_width times the font's pixel height per character.
    float text_width(FontIndex f, std::string_view text) override;
    float glyph_width = 0.5f;  // a test widens it to stand in for a broad face
    float text_height(FontIndex f, std::string_view text) override;
    std::vector<std::string> text_lines(FontIndex f, std::string_view text, float wrap) override;
    Rect text_ink(FontIndex f, std::string_view line) override {
        return metrics ? metrics->text_ink(f, line) : Renderer::text_ink(f, line);
    }
    // When set, text is measured by this renderer (the real fonts) instead.
    Renderer* metrics = nullptr;
    SurfaceIndex surface_create(int w, int h) override;
    bool surface_exists(SurfaceIndex s) const override;
    void surface_free(SurfaceIndex s) override;
    bool surface_set_target(SurfaceIndex s) override;
    void surface_draw(SurfaceIndex s, float x, float y, float xscale, float yscale, Color c, float alpha) override;
    bool composes = false;  // what composes_surfaces answers
    bool composes_surfaces() override { return composes; }
    void surface_draw_composed(SurfaceIndex s, float left, float top, float w, float h, float x, float y) override;
    SpriteIndex sprite_from_surface(SurfaceIndex s, int x, int y, int w, int h, bool remove_back, bool smooth,
                                    int xorig, int yorig) override;
    void sprite_delete(SpriteIndex s) override;
    std::optional<RgbaImage> read_screen() override { return std::nullopt; }
    bool opaque_sprites = false;  // what sprite_opaque answers for every sprite
    bool sprite_opaque(SpriteIndex) override { return opaque_sprites; }

    // Simulates a device reset: every surface is lost.
    void lose_surfaces();
    // Texts drawn this frame, in order.
    std::vector<std::string> texts() const;
    std::size_t count(DrawCall::Kind k) const;
    // A live surface's size; 0 x 0 for any other index.
    std::pair<int, int> surface_size(SurfaceIndex s) const;

private:
    void push(DrawCall c);
    AssetCatalog* assets_;
    int w_ = 1080, h_ = 1920;
    float dx_ = 0, dy_ = 0;
    SurfaceIndex target_ = kNoAsset;
    struct Surf {
        int w, h;
        bool alive;
    };
    std::vector<Surf> surfaces_;
};

}  // namespace zv
