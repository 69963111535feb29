#pragma once
// A Renderer that draws nothing and notes the screen boxes its draws would paint, so a
// caller can learn where a pass will draw before drawing it. Clears, text, whole
// surfaces and anything else it cannot bound cheaply mark the whole screen. Sizes and
// text metrics come from the renderer it stands in for.
#include <vector>

#include "platform/assets.hpp"
#include "platform/renderer.hpp"

namespace zv {

class BoundsRenderer final : public Renderer {
public:
    BoundsRenderer(Renderer& real, const AssetCatalog& assets) : real_(&real), assets_(&assets) {}

    std::vector<Rect> boxes;  // screen pixels each draw may touch, in draw order
    bool everywhere = false;  // a draw that may touch any pixel

    void set_screen_size(int, int) override {}
    int screen_w() const override { return real_->screen_w(); }
    int screen_h() const override { return real_->screen_h(); }
    void begin_frame() override {}
    void end_frame() override {}
    void set_offset(float dx, float dy) override { dx_ = dx, dy_ = dy; }
    void clear(Color, float) override { everywhere = true; }
    void sprite(const SpriteDraw& d) override;
    void sprite_part(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y, float xscale,
                     float yscale, Color c, float alpha) override;
    void sprite_pos(SpriteIndex s, int frame, const float xs[4], const float ys[4], float alpha) override;
    void quads(SpriteIndex s, const Quad* q, std::size_t n, Blend blend) override;
    void line(float x1, float y1, float x2, float y2, float width, Color c, float alpha) override;
    void rectangle(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) override;
    void circle(float x, float y, float r, int segments, Color c, float alpha, bool outline) override;
    void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Color c1, Color c2, Color c3, float alpha,
                  bool outline) override;
    void text(const TextDraw&) override { everywhere = true; }
    float text_width(FontIndex f, std::string_view text) override { return real_->text_width(f, text); }
    float text_height(FontIndex f, std::string_view text) override { return real_->text_height(f, text); }
    std::vector<std::string> text_lines(FontIndex f, std::string_view text, float wrap) override {
        return real_->text_lines(f, text, wrap);
    }
    // A measuring pass makes and frees nothing; a pass that draws into a surface is not
    // bounded on the screen.
    SurfaceIndex surface_create(int, int) override;
    bool surface_exists(SurfaceIndex s) const override { return real_->surface_exists(s); }
    void surface_free(SurfaceIndex) override {}
    bool surface_set_target(SurfaceIndex s) override;
    void surface_draw(SurfaceIndex, float, float, float, float, Color, float) override { everywhere = true; }
    void surface_draw_composed(SurfaceIndex s, float left, float top, float w, float h, float x, float y) override;
    SpriteIndex sprite_from_surface(SurfaceIndex, int, int, int, int, bool, bool, int, int) override;
    void sprite_delete(SpriteIndex) override {}
    std::optional<RgbaImage> read_screen() override { return std::nullopt; }

private:
    // The box around n points, moved by the offset, grown by pad on every side.
    void add(const float* xs, const float* ys, int n, float pad = 0);

    Renderer* real_;
    const AssetCatalog* assets_;
    float dx_ = 0, dy_ = 0;
};

}  // namespace zv
