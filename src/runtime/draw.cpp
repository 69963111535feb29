#include "runtime/draw.hpp"

#include <cmath>

#include "platform/assets.hpp"

namespace zv {
namespace {
int frame_of(const AssetCatalog& a, SpriteIndex s, double frame) {
    const SpriteInfo* info = a.sprite_info(s);
    // An unknown sprite or one without frames counts as having one frame, so the modulo never
    // divides by zero and the result is 0.
    const int n = info && info->frames > 0 ? info->frames : 1;
    int f = static_cast<int>(std::floor(frame)) % n;
    // The remainder keeps the sign of a negative frame, so it is lifted back into range: with 4
    // frames, -0.5 floors to -1 and becomes 3, while 5.7 floors to 5 and becomes 1.
    return f < 0 ? f + n : f;
}
float f(double v) {
    return static_cast<float>(v);
}
}  // namespace

// The state is copied but not reset, so redirected draws start with the current colour, font and
// the rest. Nested guards must end in reverse order, as each puts back the renderer it found.
Draw::Redirect::Redirect(Draw& d, Renderer& to)
    : d_(d),
      was_(d.r_),
      color_(d.color),
      alpha_(d.alpha),
      flash_(d.flash),
      font_(d.font),
      halign_(d.halign),
      valign_(d.valign),
      circle_precision_(d.circle_precision) {
    d.r_ = &to;
}

// State changes made while redirected are dropped here, even those meant to last.
Draw::Redirect::~Redirect() {
    d_.r_ = was_;
    d_.color = color_;
    d_.alpha = alpha_;
    d_.flash = flash_;
    d_.font = font_;
    d_.halign = halign_;
    d_.valign = valign_;
    d_.circle_precision = circle_precision_;
}

// Font, alignment and circle precision stay as they are.
void Draw::reset_state() {
    color = c_white;
    alpha = 1;
    flash = 0;
}

void Draw::sprite(SpriteIndex s, double frame, double x, double y) {
    // The tint is white whatever the current colour is; only the current opacity applies.
    sprite_ext(s, frame, x, y, 1, 1, 0, c_white, alpha);
}

void Draw::sprite_ext(SpriteIndex s, double frame, double x, double y, double xscale, double yscale, double angle,
                      Color c, double a) {
    if (s == kNoAsset) return;
    SpriteDraw d;
    d.sprite = s;
    d.frame = frame_of(*assets_, s, frame);
    d.x = f(x), d.y = f(y), d.xscale = f(xscale), d.yscale = f(yscale), d.angle = f(angle);
    d.color = c;
    d.alpha = f(a);
    d.flash = flash;
    r_->sprite(d);
}

void Draw::sprite_part(SpriteIndex s, double frame, double left, double top, double w, double h, double x, double y) {
    sprite_part_ext(s, frame, left, top, w, h, x, y, 1, 1, c_white, alpha);
}

void Draw::sprite_part_ext(SpriteIndex s, double frame, double left, double top, double w, double h, double x, double y,
                           double xscale, double yscale, Color c, double a) {
    if (s == kNoAsset) return;
    const int fr = frame_of(*assets_, s, frame);
    // Here flash selects a separate renderer call, where sprite_ext passes it along as a field of
    // SpriteDraw.
    if (flash > 0)
        r_->sprite_part_flash(s, fr, f(left), f(top), f(w), f(h), f(x), f(y), f(xscale), f(yscale), c, f(a), flash);
    else
        r_->sprite_part(s, fr, f(left), f(top), f(w), f(h), f(x), f(y), f(xscale), f(yscale), c, f(a));
}

void Draw::sprite_pos(SpriteIndex s, double frame, double x1, double y1, double x2, double y2, double x3, double y3,
                      double x4, double y4, double a) {
    if (s == kNoAsset) return;
    const float xs[4] = {f(x1), f(x2), f(x3), f(x4)};
    const float ys[4] = {f(y1), f(y2), f(y3), f(y4)};
    r_->sprite_pos(s, frame_of(*assets_, s, frame), xs, ys, f(a));
}

void Draw::sprite_stretched(SpriteIndex s, double frame, double x, double y, double w, double h, Color c, double a) {
    const SpriteInfo* info = assets_->sprite_info(s);
    // The scales below divide by the sprite's size, so an empty or unknown sprite draws nothing.
    if (!info || info->width <= 0 || info->height <= 0) return;
    const double xs = w / info->width, ys = h / info->height;
    // sprite_ext positions the origin, so the scaled origin is added to keep the top-left at (x,
    // y). A sprite 32 wide with xorig 16, stretched to 64 at x 100, has scale 2 and is drawn at
    // 132.
    sprite_ext(s, frame, x + info->xorig * xs, y + info->yorig * ys, xs, ys, 0, c, a);
}

void Draw::text(double x, double y, std::string_view s) {
    text_ext_transformed(x, y, s, -1, -1, 1, 1, 0);
}

void Draw::text_ext(double x, double y, std::string_view s, double sep, double w) {
    text_ext_transformed(x, y, s, sep, w, 1, 1, 0);
}

void Draw::text_transformed(double x, double y, std::string_view s, double xscale, double yscale, double angle) {
    text_ext_transformed(x, y, s, -1, -1, xscale, yscale, angle);
}

void Draw::text_ext_transformed(double x, double y, std::string_view s, double sep, double w, double xscale,
                                double yscale, double angle) {
    TextDraw d;
    d.font = font;
    d.text = s;
    d.x = f(x), d.y = f(y);
    d.halign = halign, d.valign = valign;
    d.xscale = f(xscale), d.yscale = f(yscale), d.angle = f(angle);
    d.color = color;
    d.alpha = alpha;
    d.sep = f(sep), d.width = f(w);
    r_->text(d);
}

void Draw::text_color(double x, double y, std::string_view s, double xscale, double yscale, double angle, Color c,
                      double a) {
    // text_ext_transformed reads colour and opacity from the state, so both are swapped in for the
    // call and then put back.
    const Color keep_c = color;
    const float keep_a = alpha;
    color = c, alpha = f(a);
    text_ext_transformed(x, y, s, -1, -1, xscale, yscale, angle);
    color = keep_c, alpha = keep_a;
}

float Draw::string_width(std::string_view s) {
    return r_->text_width(font, s);
}
float Draw::string_height(std::string_view s) {
    return r_->text_height(font, s);
}
std::vector<std::string> Draw::text_lines(std::string_view s, double w) {
    return r_->text_lines(font, s, f(w));
}
double Draw::fit_scale(std::string_view s, double scale, double w) {
    const double width = string_width(s);
    return width * scale > w && width > 0 ? w / width : scale;
}

void Draw::line(double x1, double y1, double x2, double y2) {
    line_width(x1, y1, x2, y2, 1);
}

void Draw::line_width(double x1, double y1, double x2, double y2, double w) {
    r_->line(f(x1), f(y1), f(x2), f(y2), f(w), color, alpha);
}

void Draw::rectangle(double x1, double y1, double x2, double y2, bool outline) {
    r_->rectangle(f(x1), f(y1), f(x2), f(y2), color, alpha, outline);
}

void Draw::rectangle_color(double x1, double y1, double x2, double y2, Color c, double a, bool outline) {
    r_->rectangle(f(x1), f(y1), f(x2), f(y2), c, f(a), outline);
}

void Draw::circle(double x, double y, double r, bool outline) {
    r_->circle(f(x), f(y), f(r), circle_precision, color, alpha, outline);
}

void Draw::triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    r_->triangle(f(x1), f(y1), f(x2), f(y2), f(x3), f(y3), color, color, color, alpha, outline);
}

// The corners bring their own colours but share the current opacity, unlike rectangle_color, which
// takes its opacity as an argument.
void Draw::triangle_color(double x1, double y1, double x2, double y2, double x3, double y3, Color c1, Color c2,
                          Color c3, bool outline) {
    r_->triangle(f(x1), f(y1), f(x2), f(y2), f(x3), f(y3), c1, c2, c3, alpha, outline);
}

bool Draw::surface_set_target(SurfaceIndex s) {
    return r_->surface_set_target(s);
}
// No earlier target is remembered, so nested targets are not restored one by one.
void Draw::surface_reset_target() {
    r_->surface_set_target(kNoAsset);
}

void Draw::surface(SurfaceIndex s, double x, double y, double xscale, double yscale, Color c, double a) {
    r_->surface_draw(s, f(x), f(y), f(xscale), f(yscale), c, f(a));
}

void Draw::surface_part_composed(SurfaceIndex s, double left, double top, double w, double h, double x, double y) {
    r_->surface_draw_composed(s, f(left), f(top), f(w), f(h), f(x), f(y));
}

}  // namespace zv
