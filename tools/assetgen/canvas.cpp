#include "canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

std::uint32_t to_byte(float v) {
    // Clamping first lets callers pass overbright colours; 0.5 becomes 128.
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// t is not clamped, so values outside 0..1 extrapolate.
RGBA mix(RGBA x, RGBA y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

RGBA scaled(RGBA c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Canvas::Canvas(int width, int height, bool opaque)
    : width_(width),
      height_(height),
      opaque_(opaque),
      surface_(cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height)) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " surface");
    cr_.reset(cairo_create(surface_.get()));
    if (opaque) {
        cairo_set_source_rgb(cr_.get(), 0, 0, 0);
        cairo_paint(cr_.get());
    }
}

void Canvas::begin_pixels() {
    cairo_surface_flush(surface_.get());
}
void Canvas::end_pixels() {
    cairo_surface_mark_dirty(surface_.get());
}

std::uint32_t* Canvas::row(int y) {
    auto* base = cairo_image_surface_get_data(surface_.get());
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface_.get()));
    // The stride is in bytes and may include padding, so the offset is applied before the cast to
    // pixels.
    return reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(y) * stride);
}

const std::uint32_t* Canvas::row(int y) const {
    const auto* base = cairo_image_surface_get_data(surface_.get());
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface_.get()));
    return reinterpret_cast<const std::uint32_t*>(base + static_cast<std::size_t>(y) * stride);
}

void Canvas::put(int x, int y, RGBA c) {
    float a = opaque_ ? 1.0f : std::clamp(c.a, 0.0f, 1.0f);
    // Full red at alpha 0.5 is stored as 0x80800000.
    row(y)[x] = (to_byte(a) << 24) | (to_byte(c.r * a) << 16) | (to_byte(c.g * a) << 8) | to_byte(c.b * a);
}

RGBA Canvas::get(int x, int y) const {
    std::uint32_t p = row(y)[x];
    float a = opaque_ ? 1.0f : static_cast<float>(p >> 24) / 255.0f;
    // Nothing can be recovered at zero alpha, and the division below would fail. At low alpha the
    // byte rounding makes the returned colour coarse.
    if (a <= 0.0f) return {0, 0, 0, 0};
    auto ch = [&](int shift) { return static_cast<float>((p >> shift) & 0xFFU) / 255.0f / a; };
    return {ch(16), ch(8), ch(0), a};
}

float Canvas::alpha(int x, int y) const {
    // The top byte of an RGB24 pixel carries no alpha, so it isn't read.
    return opaque_ ? 1.0f : static_cast<float>(row(y)[x] >> 24) / 255.0f;
}

void Canvas::shade(const std::function<RGBA(float, float)>& fn) {
    // Flushes and marks dirty around the whole pass, so callers can draw with Cairo before and
    // after without doing it themselves.
    begin_pixels();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) put(x, y, fn(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    end_pixels();
}

}  // namespace assetgen
