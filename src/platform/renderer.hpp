#pragma once
// What the runtime may ask of a drawing back end. Implemented on SDL_Renderer
// (window and headless) and by a recording double for tests.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.hpp"

namespace zv {

struct SpriteDraw {
    SpriteIndex sprite = kNoAsset;
    int frame = 0;
    float x = 0, y = 0;            // where the sprite's origin lands
    float xscale = 1, yscale = 1;  // negative mirrors
    float angle = 0;               // degrees, counter-clockwise
    Color color = c_white;
    float alpha = 1;
    float flash = 0;  // shd_flash "_alpha": white silhouette drawn over at this opacity
    Blend blend = Blend::Normal;
};

struct TextDraw {
    FontIndex font = kNoAsset;
    std::string_view text;
    float x = 0, y = 0;
    int halign = 0;  // 0 left, 1 centre, 2 right
    int valign = 0;  // 0 top, 1 middle, 2 bottom
    float xscale = 1, yscale = 1;
    float angle = 0;
    Color color = c_white;
    float alpha = 1;
    float sep = -1;    // line spacing in pixels, -1 = the font's own
    float width = -1;  // wrap width in pixels, -1 = no wrapping
};

struct RgbaImage {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;  // w*h*4, RGBA
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Logical size of the screen (the application surface) in pixels.
    virtual void set_screen_size(int w, int h) = 0;
    virtual int screen_w() const = 0;
    virtual int screen_h() const = 0;

    virtual void begin_frame() = 0;
    virtual void end_frame() = 0;  // presents (window) or finishes the off-screen image (headless)

    // Translation applied to every following draw (the view during the world pass, 0 in GUI passes).
    virtual void set_offset(float dx, float dy) = 0;

    virtual void clear(Color c, float alpha) = 0;
    virtual void sprite(const SpriteDraw& d) = 0;
    // Part of a frame: source rectangle (left, top, w, h) in frame pixels, drawn with its top-left at (x, y).
    virtual void sprite_part(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y,
                             float xscale, float yscale, Color c, float alpha) = 0;
    // The same with shd_flash on (the hologram's scan line): the part's white silhouette over it at
    // opacity flash. A back end without the overlay draws the plain part.
    virtual void sprite_part_flash(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y,
                                   float xscale, float yscale, Color c, float alpha, float flash) {
        (void)flash;
        sprite_part(s, frame, left, top, w, h, x, y, xscale, yscale, c, alpha);
    }
    // A frame stretched over four corners (top-left, top-right, bottom-right, bottom-left).
    virtual void sprite_pos(SpriteIndex s, int frame, const float xs[4], const float ys[4], float alpha) = 0;
    // Many quads of one sprite's texture in one call (particles, hologram strips).
    virtual void quads(SpriteIndex s, const Quad* q, std::size_t n, Blend blend) = 0;

    virtual void line(float x1, float y1, float x2, float y2, float width, Color c, float alpha) = 0;
    virtual void rectangle(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) = 0;
    virtual void circle(float x, float y, float r, int segments, Color c, float alpha, bool outline) = 0;
    virtual void triangle(float x1, float y1, float x2, float y2, float x3, float y3, Color c1, Color c2, Color c3,
                          float alpha, bool outline) = 0;

    virtual void text(const TextDraw& d) = 0;
    virtual float text_width(FontIndex f, std::string_view text) = 0;
    virtual float text_height(FontIndex f, std::string_view text) = 0;
    // The lines text() draws text in at wrap width (-1: no wrapping): split at line breaks and,
    // where a line would be wider than wrap, at spaces. This one measures with text_width.
    virtual std::vector<std::string> text_lines(FontIndex f, std::string_view text, float wrap);
    // Where one line's glyphs put ink, from the line's top-left (pen start, top of the line box).
    // This one answers the whole line box.
    virtual Rect text_ink(FontIndex f, std::string_view line) {
        return Rect{0, 0, text_width(f, line), text_height(f, "A")};
    }

    // Off-screen surfaces (render targets). A lost surface reports false from surface_exists.
    virtual SurfaceIndex surface_create(int w, int h) = 0;
    virtual bool surface_exists(SurfaceIndex s) const = 0;
    virtual void surface_free(SurfaceIndex s) = 0;
    virtual bool surface_set_target(SurfaceIndex s) = 0;  // kNoAsset = back to the screen
    virtual void surface_draw(SurfaceIndex s, float x, float y, float xscale, float yscale, Color c, float alpha) = 0;
    // Layers drawn with normal blending onto a transparent surface hold their colour already
    // multiplied by their opacity. Drawn back this way, a part of the surface (left, top, w, h)
    // at 1:1 with its top-left at (x, y) gives the pixels those layers would have given drawn
    // there one by one. A back end that cannot answers no to composes_surfaces and draws
    // nothing here: draw the layers themselves.
    virtual bool composes_surfaces() { return false; }
    virtual void surface_draw_composed(SurfaceIndex s, float left, float top, float w, float h, float x, float y) {
        (void)s, (void)left, (void)top, (void)w, (void)h, (void)x, (void)y;
    }
    // A new sprite made from a rectangle of a surface.
    virtual SpriteIndex sprite_from_surface(SurfaceIndex s, int x, int y, int w, int h, bool remove_back, bool smooth,
                                            int xorig, int yorig) = 0;
    virtual void sprite_delete(SpriteIndex s) = 0;

    // Whether draws reach any pixel. A headless run with nothing to show, or a hidden window,
    // does not: work that only feeds draws (a particle system's quads) can then be skipped.
    virtual bool drawing() const { return true; }
    // The current screen image (what a screenshot writes).
    virtual std::optional<RgbaImage> read_screen() = 0;
    // Whether every pixel of the sprite is fully opaque (so a backdrop of it hides all that was
    // under it). A renderer that cannot tell says no.
    virtual bool sprite_opaque(SpriteIndex) { return false; }
    // Makes the sprites of the asset folder ready to draw now, so that no screen's first frame
    // waits for one: all that fit what the back end holds, the smallest first. A back end with
    // nothing to wait for does nothing.
    virtual void preload_sprites() {}
    // The same for every font: opened, its common glyphs drawn and uploaded.
    virtual void preload_fonts() {}
    // Makes these sprites ready to draw now and counts them as just drawn, so that a screen
    // about to open finds them ready and they outlast what the screen before drew.
    virtual void prepare_sprites(const std::vector<SpriteIndex>& sprites) { (void)sprites; }
    // The same off the frame: decoded on another thread and made ready at a later frame's start,
    // so a screen a second or so ahead costs its frames nothing; one drawn sooner waits for it.
    virtual void prefetch_sprites(const std::vector<SpriteIndex>& sprites) { (void)sprites; }
};

}  // namespace zv
