#pragma once
// A Cairo image surface with its drawing context, owned together, plus direct
// pixel access for the per-pixel "shader" passes (noise, spheres, fireballs).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace assetgen {

struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, CairoContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;

// Straight (not premultiplied) colour, components 0..1.
struct RGBA {
    float r = 0, g = 0, b = 0, a = 1;
};
inline RGBA rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}
RGBA mix(RGBA x, RGBA y, float t);
RGBA scaled(RGBA c, float k);  // brightness, alpha kept

class Canvas {
public:
    // opaque: RGB24, for full-screen backdrops (smaller PNGs, no alpha to track).
    Canvas(int width, int height, bool opaque = false);
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool opaque() const { return opaque_; }
    cairo_t* cr() const { return cr_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }

    // Pixel access: call begin_pixels() after Cairo drawing and end_pixels() before the
    // next Cairo call so both sides see each other's writes.
    void begin_pixels();
    void end_pixels();
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;
    void put(int x, int y, RGBA c);  // straight colour in, premultiplied stored
    RGBA get(int x, int y) const;    // straight colour out
    float alpha(int x, int y) const;

    // Runs fn for every pixel centre and stores its straight colour.
    void shade(const std::function<RGBA(float x, float y)>& fn);

private:
    int width_, height_;
    bool opaque_;
    SurfacePtr surface_;
    ContextPtr cr_;
};

// A sprite of a single frame.
inline std::vector<Canvas> one(Canvas c) {
    std::vector<Canvas> v;
    v.push_back(std::move(c));
    return v;
}

}  // namespace assetgen
