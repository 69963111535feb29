#include "platform/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/handles.hpp"

namespace zv {

bool write_png(const RgbaImage& image, const std::filesystem::path& path, std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error) *error = path.string() + ": " + what;
        return false;
    };
    if (image.w <= 0 || image.h <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4)
        return fail("the image is empty or its pixel data does not match its size");
    // SDL only reads the pixels here, the const_cast never leads to a write.
    sdl::Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.w, image.h,
                                                      32, image.w * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) return fail(std::string("cannot wrap the pixels: ") + SDL_GetError());
    if (IMG_SavePNG(s.get(), path.c_str()) != 0) return fail(std::string("cannot write: ") + SDL_GetError());
    return true;
}

}  // namespace zv
