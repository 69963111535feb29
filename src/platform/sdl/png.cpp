#include "platform/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/excerpt.hpp"
#include "platform/sdl/handles.hpp"

namespace zv {
namespace {

// An SDL_RWops that appends to a byte vector: the PNG is made in memory first, so a
// file is only opened once there is something whole to put in it.
size_t append_bytes(SDL_RWops* rw, const void* data, size_t size, size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), p, p + size * n);
    return n;
}
Sint64 no_seek(SDL_RWops*, Sint64, int) {
    return -1;
}
Sint64 no_size(SDL_RWops*) {
    return -1;
}
size_t no_read(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int free_rw(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Every step checked, the flush and close included: a full disk shows only there.
std::string write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::strerror(errno);
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int write_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (wrote && closed) return {};
    const int e = wrote ? errno : write_errno;
    // A cut-off picture is worse than none; only a plain file of ours is removed, never a device.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return e ? std::strerror(e) : "write error";
}

}  // namespace

bool write_png(const RgbaImage& image, const std::filesystem::path& path, std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error) *error = shown(path) + ": " + what;
        return false;
    };
    if (image.w <= 0 || image.h <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.w) * static_cast<std::size_t>(image.h) * 4)
        return fail("the image is empty or its pixel data does not match its size");
    // SDL only reads the pixels here, the const_cast never leads to a write.
    sdl::Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.w, image.h,
                                                      32, image.w * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) return fail(std::string("cannot wrap the pixels: ") + SDL_GetError());
    std::vector<std::uint8_t> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return fail(std::string("out of memory: ") + SDL_GetError());
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = append_bytes;
    rw->seek = no_seek;
    rw->size = no_size;
    rw->read = no_read;
    rw->close = free_rw;
    rw->hidden.unknown.data1 = &bytes;
    if (IMG_SavePNG_RW(s.get(), rw, 1) != 0) return fail(std::string("cannot encode: ") + SDL_GetError());
    if (const std::string why = write_file(path, bytes); !why.empty()) return fail("cannot write: " + why);
    return true;
}

}  // namespace zv
