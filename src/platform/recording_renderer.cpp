#include "platform/recording_renderer.hpp"

#include <algorithm>

namespace zv {

// Stamps the state with the call, since a later set_offset or surface_set_target must not alter
// what was already recorded. With record off nothing is appended, so a caller may not assume that
// calls has grown.
void RecordingRenderer::push(DrawCall c) {
    if (!record) return;
    c.target = target_;
    c.dx = dx_, c.dy = dy_;
    calls.push_back(std::move(c));
}

void RecordingRenderer::clear(Color c, float alpha) {
    DrawCall d;
    d.kind = DrawCall::Kind::Clear;
    d.color = c;
    d.alpha = alpha;
    push(std::move(d));
}

// The blend mode is not kept in the record.
void RecordingRenderer::sprite(const SpriteDraw& s) {
    DrawCall d;
    d.kind = DrawCall::Kind::Sprite;
    d.sprite = s.sprite;
    d.frame = s.frame;
    d.x = s.x, d.y = s.y;
    d.xscale = s.xscale, d.yscale = s.yscale, d.angle = s.angle;
    d.color = s.color;
    d.alpha = s.alpha;
    d.flash = s.flash;
    push(std::move(d));
}

void RecordingRenderer::sprite_part(SpriteIndex s, int frame, float left, float top, float w, float h, float x, float y,
                                    float xscale, float yscale, Color c, float alpha) {
    DrawCall d;
    d.kind = DrawCall::Kind::SpritePart;
    d.sprite = s;
    d.frame = frame;
    d.x = x, d.y = y;
    // The source rectangle's far corner, so a test can tell which part was drawn.
    d.x2 = left + w, d.y2 = top + h;
    d.part = Rect{left, top, left + w, top + h};
    d.xscale = xscale, d.yscale = yscale;
    d.color = c;
    d.alpha = alpha;
    push(std::move(d));
}

void RecordingRenderer::sprite_part_flash(SpriteIndex s, int frame, float left, float top, float w, float h, float x,
                                          float y, float xscale, float yscale, Color c, float alpha, float flash) {
    sprite_part(s, frame, left, top, w, h, x, y, xscale, yscale, c, alpha);
    // The plain version has just appended the record, so the flash is patched into the last one.
    // Without the check, calls could be empty here, or its last entry could belong to an earlier
    // draw.
    if (record) calls.back().flash = flash;
}

// Keeps two opposite corners of the four, index 0 (top-left) and index 2 (bottom-right).
void RecordingRenderer::sprite_pos(SpriteIndex s, int frame, const float xs[4], const float ys[4], float alpha) {
    DrawCall d;
    d.kind = DrawCall::Kind::SpritePos;
    d.sprite = s;
    d.frame = frame;
    d.x = xs[0], d.y = ys[0], d.x2 = xs[2], d.y2 = ys[2];
    d.alpha = alpha;
    push(std::move(d));
}

void RecordingRenderer::quads(SpriteIndex s, const Quad* q, std::size_t n, Blend) {
    DrawCall d;
    d.kind = DrawCall::Kind::Quads;
    d.sprite = s;
    d.count = n;
    // The first corner of the first quad stands for the call's position; an empty batch has none
    // to read and leaves 0, 0.
    if (n > 0) d.x = q[0].x[0], d.y = q[0].y[0];
    d.quads.assign(q, q + n);
    push(std::move(d));
}

void RecordingRenderer::line(float x1, float y1, float x2, float y2, float width, Color c, float alpha) {
    DrawCall d;
    d.kind = DrawCall::Kind::Line;
    d.x = x1, d.y = y1, d.x2 = x2, d.y2 = y2;
    // The line's width travels in xscale.
    d.xscale = width;
    d.color = c;
    d.alpha = alpha;
    push(std::move(d));
}

void RecordingRenderer::rectangle(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) {
    DrawCall d;
    d.kind = DrawCall::Kind::Rectangle;
    d.x = x1, d.y = y1, d.x2 = x2, d.y2 = y2;
    d.color = c;
    d.alpha = alpha;
    // For shapes count is a flag, not a number of quads: 1 for an outline, 0 for a filled shape.
    d.count = outline ? 1 : 0;
    push(std::move(d));
}

void RecordingRenderer::circle(float x, float y, float r, int segments, Color c, float alpha, bool outline) {
    DrawCall d;
    d.kind = DrawCall::Kind::Circle;
    // The radius goes into x2, and the segment count into frame below.
    d.x = x, d.y = y, d.x2 = r;
    d.frame = segments;
    d.color = c;
    d.alpha = alpha;
    d.count = outline ? 1 : 0;
    push(std::move(d));
}

// Records the first two corners and the first colour; the third corner and the other colours are
// dropped.
void RecordingRenderer::triangle(float x1, float y1, float x2, float y2, float, float, Color c1, Color, Color,
                                 float alpha, bool outline) {
    DrawCall d;
    d.kind = DrawCall::Kind::Triangle;
    d.x = x1, d.y = y1, d.x2 = x2, d.y2 = y2;
    d.color = c1;
    d.alpha = alpha;
    d.count = outline ? 1 : 0;
    push(std::move(d));
}

void RecordingRenderer::text(const TextDraw& t) {
    DrawCall d;
    d.kind = DrawCall::Kind::Text;
    d.font = t.font;
    d.x = t.x, d.y = t.y;
    d.xscale = t.xscale, d.yscale = t.yscale, d.angle = t.angle;
    d.color = t.color;
    d.alpha = t.alpha;
    d.text = std::string(t.text);
    d.halign = t.halign, d.valign = t.valign;
    d.sep = t.sep, d.wrap = t.width;
    push(std::move(d));
}

namespace {

// An index outside the catalogue, kNoAsset included, measures as size 0 instead of reading past
// the list.
float font_px(const AssetCatalog& a, FontIndex f) {
    return f >= 0 && static_cast<std::size_t>(f) < a.fonts.size()
               ? static_cast<float>(a.fonts[static_cast<std::size_t>(f)].size)
               : 0.0f;
}

}  // namespace

float RecordingRenderer::text_width(FontIndex f, std::string_view text) {
    if (metrics) return metrics->text_width(f, text);
    std::size_t widest = 0, line = 0;
    for (char c : text) {
        if (c == '\n') {
            line = 0;
            continue;
        }
        widest = std::max(widest, ++line);
    }
    return static_cast<float>(widest) * font_px(*assets_, f) * glyph_width;
}

float RecordingRenderer::text_height(FontIndex f, std::string_view text) {
    if (metrics) return metrics->text_height(f, text);
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return static_cast<float>(lines) * font_px(*assets_, f);
}

std::vector<std::string> RecordingRenderer::text_lines(FontIndex f, std::string_view text, float wrap) {
    return metrics ? metrics->text_lines(f, text, wrap) : Renderer::text_lines(f, text, wrap);
}

// The index is the slot's position. Freed slots are not reused, so an old index can't come to mean
// a newer surface.
SurfaceIndex RecordingRenderer::surface_create(int w, int h) {
    surfaces_.push_back({w, h, true});
    return static_cast<SurfaceIndex>(surfaces_.size() - 1);
}

bool RecordingRenderer::surface_exists(SurfaceIndex s) const {
    return s >= 0 && static_cast<std::size_t>(s) < surfaces_.size() && surfaces_[static_cast<std::size_t>(s)].alive;
}

void RecordingRenderer::surface_free(SurfaceIndex s) {
    if (!surface_exists(s)) return;
    surfaces_[static_cast<std::size_t>(s)].alive = false;
    // Freeing the current target sends the following draws back to the screen, so no record names
    // a dead target.
    if (target_ == s) target_ = kNoAsset;
}

// A refused surface leaves the previous target in force.
bool RecordingRenderer::surface_set_target(SurfaceIndex s) {
    if (s != kNoAsset && !surface_exists(s)) return false;
    target_ = s;
    return true;
}

void RecordingRenderer::surface_draw(SurfaceIndex s, float x, float y, float xscale, float yscale, Color c,
                                     float alpha) {
    DrawCall d;
    d.kind = DrawCall::Kind::Surface;
    d.sprite = s;
    d.x = x, d.y = y;
    d.xscale = xscale, d.yscale = yscale;
    d.color = c;
    d.alpha = alpha;
    push(std::move(d));
}

void RecordingRenderer::surface_draw_composed(SurfaceIndex s, float left, float top, float w, float h, float x,
                                              float y) {
    // Keeps the Renderer contract: a back end that answers no to composes_surfaces draws nothing
    // here, so nothing is recorded.
    if (!composes) return;
    DrawCall d;
    d.kind = DrawCall::Kind::Surface;
    d.sprite = s;
    d.x = x, d.y = y;
    d.composed = true;
    // Stored as corners, not as a size: left 10 with w 30 gives a right edge of 40.
    d.part = Rect{left, top, left + w, top + h};
    push(std::move(d));
}

// Adds a catalogue entry with the requested size and origin, and a bounding box over the whole
// sprite. The position in the surface and the two flags have no effect here.
SpriteIndex RecordingRenderer::sprite_from_surface(SurfaceIndex s, int, int, int w, int h, bool, bool, int xorig,
                                                   int yorig) {
    if (!surface_exists(s)) return kNoAsset;
    SpriteInfo info;
    info.name = "surface_sprite_" + std::to_string(assets_->sprites.size());
    info.width = w;
    info.height = h;
    info.xorig = static_cast<float>(xorig);
    info.yorig = static_cast<float>(yorig);
    info.bbox = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    return assets_->add_sprite(std::move(info));
}

void RecordingRenderer::sprite_delete(SpriteIndex s) {
    assets_->remove_sprite(s);
}

void RecordingRenderer::lose_surfaces() {
    // The slots stay in the list, so indices held by the game report false from surface_exists, as
    // after a real loss.
    for (auto& s : surfaces_) s.alive = false;
    target_ = kNoAsset;
}

std::pair<int, int> RecordingRenderer::surface_size(SurfaceIndex s) const {
    if (!surface_exists(s)) return {0, 0};
    const Surf& f = surfaces_[static_cast<std::size_t>(s)];
    return {f.w, f.h};
}

std::vector<std::string> RecordingRenderer::texts() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.kind == DrawCall::Kind::Text) out.push_back(c.text);
    return out;
}

std::size_t RecordingRenderer::count(DrawCall::Kind k) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [k](const DrawCall& c) { return c.kind == k; }));
}

}  // namespace zv
