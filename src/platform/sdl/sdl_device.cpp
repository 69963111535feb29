#include "platform/sdl/sdl_device.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/web.hpp"
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <algorithm>
#include <cctype>

#include "platform/log.hpp"

namespace zv::sdl {

bool is_web_url(const std::string& url) {
    std::string scheme;
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    if (colon + 3 >= url.size()) return false;  // no host
    // Spaces and control characters have no place in an address and could split it.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool SdlDevice::network_connected() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const unsigned flags = i->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
#endif
}

void SdlDevice::set_text_input(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool SdlDevice::open_url(const std::string& url) {
    if (!is_web_url(url)) {
        log::warn("device: not opening '" + url + "': only http and https addresses");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::warn("device: cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<WindowPlace> SdlDevice::window_place() const {
    if (!window_ || fullscreen_display()) return std::nullopt;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full || !windowed_) {
        WindowPlace now;
        SDL_GetWindowPosition(window_, &now.x, &now.y);
        SDL_GetWindowSize(window_, &now.w, &now.h);
        windowed_ = now;
    }
    WindowPlace p = *windowed_;
    p.fullscreen = full;
    return p;
}

void SdlDevice::set_fullscreen(bool on) {
    if (!window_) return;
    if (on) (void)window_place();  // remember the window before it covers the display
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::warn(std::string("device: cannot switch full screen: ") + SDL_GetError());
}

std::optional<DisplaySize> SdlDevice::fullscreen_display() const {
#ifdef __EMSCRIPTEN__
    if (page_is_display) return web::page_device_size();
    return std::nullopt;
#endif
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    SDL_DisplayMode mode{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentDisplayMode(0, &mode) == 0) return DisplaySize{mode.w, mode.h};
#endif
    return std::nullopt;
}

}  // namespace zv::sdl
