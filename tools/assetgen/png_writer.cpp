#include "png_writer.hpp"

#include <libimagequant.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

// Below this libimagequant quality (0-100, its measure of the palette's error) a
// sprite stays in full colour. Every sprite but the planets reaches 75, where the
// dithered glows of the explosions look as in full colour; the six planets share one
// palette and fall short of 75, their dithering's grain seen only under a magnifier.
constexpr int kMinQuality = 50;

struct File {
    std::FILE* f;
    ~File() {
        if (f) std::fclose(f);
    }
};
struct Attr {
    liq_attr* p = liq_attr_create();
    ~Attr() {
        if (p) liq_attr_destroy(p);
    }
};
struct Image {
    liq_image* p;
    ~Image() {
        if (p) liq_image_destroy(p);
    }
};
struct Result {
    liq_result* p = nullptr;
    ~Result() {
        if (p) liq_result_destroy(p);  // declared non-null
    }
};

// Straight (not premultiplied) RGBA rows, as PNG stores them.
std::vector<unsigned char> straight_rgba(cairo_surface_t* s, int w, int h) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
            const unsigned a = px >> 24;
            unsigned char* o =
                &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            const auto un = [a](unsigned c) { return static_cast<unsigned char>(a ? (c * 255 + a / 2) / a : 0); };
            o[0] = un((px >> 16) & 0xFF);
            o[1] = un((px >> 8) & 0xFF);
            o[2] = un(px & 0xFF);
            o[3] = static_cast<unsigned char>(a);
        }
    return out;
}

}  // namespace

void write_png(const std::filesystem::path& path, cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<unsigned char> rgba = straight_rgba(surface, w, h);

    std::vector<unsigned char> indexed;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    {
        Attr attr;
        liq_set_quality(attr.p, kMinQuality, 100);
        liq_set_speed(attr.p, 3);
        Image image{liq_image_create_rgba(attr.p, rgba.data(), w, h, 0)};
        Result result;
        if (image.p && liq_image_quantize(image.p, attr.p, &result.p) == LIQ_OK) {
            liq_set_dithering_level(result.p, 1.0f);
            indexed.resize(rgba.size() / 4);
            if (liq_write_remapped_image(result.p, image.p, indexed.data(), indexed.size()) == LIQ_OK) {
                const liq_palette* pal = liq_get_palette(result.p);
                for (unsigned i = 0; i < pal->count; ++i) {
                    palette.push_back({pal->entries[i].r, pal->entries[i].g, pal->entries[i].b});
                    alphas.push_back(pal->entries[i].a);
                }
            } else {
                indexed.clear();
            }
        }
    }

    File file{std::fopen(path.c_str(), "wb")};
    if (!file.f) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot write " + path.string() + ": out of memory");
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path.string());
    }
    png_init_io(png, file.f);
    png_set_compression_level(png, 9);
    const bool paletted = !indexed.empty();
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (paletted) {
        // Palette images compress best unfiltered.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    }
    png_write_info(png, info);
    const std::size_t row_bytes = static_cast<std::size_t>(w) * (paletted ? 1 : 4);
    unsigned char* base = paletted ? indexed.data() : rgba.data();
    for (int y = 0; y < h; ++y) png_write_row(png, base + static_cast<std::size_t>(y) * row_bytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::ferror(file.f)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assetgen
