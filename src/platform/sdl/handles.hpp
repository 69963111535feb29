#pragma once
// Owning handles for SDL objects: each releases its object with the matching SDL call.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace zv::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SdlFreeDeleter {
    void operator()(void* p) const { SDL_free(p); }
};
struct WavDeleter {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};
struct AudioStreamDeleter {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

using Window = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using Font = std::unique_ptr<TTF_Font, FontDeleter>;
using SdlString = std::unique_ptr<char, SdlFreeDeleter>;
using WavBuffer = std::unique_ptr<Uint8, WavDeleter>;
using AudioStream = std::unique_ptr<SDL_AudioStream, AudioStreamDeleter>;

// An RGBA32 surface (bytes R, G, B, A in memory), the one layout the renderer works in on the CPU.
inline Surface make_rgba_surface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// Converts any surface to RGBA32 (nullptr on failure); the source is left alone.
inline Surface to_rgba(SDL_Surface* s) {
    return Surface(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

}  // namespace zv::sdl
