#pragma once
// The drawing state the game's handlers draw with (colour, opacity, font,
// alignment), on top of the platform Renderer.
#include <string_view>

#include "platform/renderer.hpp"

namespace zv {

class AssetCatalog;

class Draw {
public:
    Draw(Renderer& r, AssetCatalog& assets) : r_(&r), assets_(&assets) {}

    Renderer& renderer() { return *r_; }

    // While the returned guard lives, draws go to another renderer (a pass that only
    // measures, say); then they go back, with the drawing state as it was.
    class Redirect {
    public:
        Redirect(Draw& d, Renderer& to);
        ~Redirect();
        Redirect(const Redirect&) = delete;
        Redirect& operator=(const Redirect&) = delete;

    private:
        Draw& d_;
        Renderer* was_;
        Color color_;
        float alpha_, flash_;
        FontIndex font_;
        int halign_, valign_, circle_precision_;
    };
    [[nodiscard]] Redirect redirect(Renderer& to) { return Redirect(*this, to); }

    // --- state
    Color color = c_white;
    float alpha = 1;
    FontIndex font = kNoAsset;
    int halign = 0, valign = 0;
    int circle_precision = 64;
    float flash = 0;  // shd_flash on while > 0: sprites get a white overlay at this opacity

    // The flash shader shd_flash and its one uniform "_alpha".
    void shader_set_flash(double _alpha) { flash = static_cast<float>(_alpha); }
    void shader_reset() { flash = 0; }

    void set_color(Color c) { color = c; }
    void set_alpha(float a) { alpha = a; }
    void set_font(FontIndex f) { font = f; }
    void set_halign(int h) { halign = h; }
    void set_valign(int v) { valign = v; }
    void reset_state();

    // --- sprites
    void sprite(SpriteIndex s, double frame, double x, double y);
    void sprite_ext(SpriteIndex s, double frame, double x, double y, double xscale, double yscale, double angle,
                    Color c, double alpha);
    void sprite_part(SpriteIndex s, double frame, double left, double top, double w, double h, double x, double y);
    void sprite_part_ext(SpriteIndex s, double frame, double left, double top, double w, double h, double x, double y,
                         double xscale, double yscale, Color c, double alpha);
    void sprite_pos(SpriteIndex s, double frame, double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4, double alpha);
    void sprite_stretched(SpriteIndex s, double frame, double x, double y, double w, double h, Color c, double alpha);

    // --- text (current font, alignment, colour, opacity)
    void text(double x, double y, std::string_view s);
    void text_ext(double x, double y, std::string_view s, double sep, double w);
    void text_transformed(double x, double y, std::string_view s, double xscale, double yscale, double angle);
    void text_ext_transformed(double x, double y, std::string_view s, double sep, double w, double xscale,
                              double yscale, double angle);
    void text_color(double x, double y, std::string_view s, double xscale, double yscale, double angle, Color c,
                    double alpha);
    float string_width(std::string_view s);
    float string_height(std::string_view s);
    // The lines s breaks into at wrap width w in the current font (-1: no wrapping).
    std::vector<std::string> text_lines(std::string_view s, double w);
    // scale, or less where the text at scale would be wider than w.
    double fit_scale(std::string_view s, double scale, double w);

    // --- shapes (current colour and opacity)
    void line(double x1, double y1, double x2, double y2);
    void line_width(double x1, double y1, double x2, double y2, double w);
    void rectangle(double x1, double y1, double x2, double y2, bool outline);
    void rectangle_color(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline);
    void circle(double x, double y, double r, bool outline);
    void triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
    void triangle_color(double x1, double y1, double x2, double y2, double x3, double y3, Color c1, Color c2, Color c3,
                        bool outline);

    // --- surfaces
    SurfaceIndex surface_create(int w, int h) { return r_->surface_create(w, h); }
    bool surface_exists(SurfaceIndex s) const { return r_->surface_exists(s); }
    void surface_free(SurfaceIndex s) { r_->surface_free(s); }
    bool surface_set_target(SurfaceIndex s);
    void surface_reset_target();
    void surface(SurfaceIndex s, double x, double y, double xscale = 1, double yscale = 1, Color c = c_white,
                 double alpha = 1);
    // Whether surface_part_composed draws here; a part (left, top, w, h) of a surface of
    // composed layers, at 1:1 with its top-left at (x, y) (see Renderer::surface_draw_composed).
    bool composes_surfaces() { return r_->composes_surfaces(); }
    void surface_part_composed(SurfaceIndex s, double left, double top, double w, double h, double x, double y);

private:
    Renderer* r_;
    AssetCatalog* assets_;
};

}  // namespace zv
