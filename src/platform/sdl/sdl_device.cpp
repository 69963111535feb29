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
#ifdef __EMSCRIPTEN__
    web::show_keyboard(on);
#endif
}

void SdlDevice::offer_text_field(const ScreenBox& box) {
    field_offered_ = field_shown_ = true;
    if (on_text_field) on_text_field(&box);
}

void SdlDevice::begin_frame() {
    if (field_shown_ && !field_offered_) {
        field_shown_ = false;
        if (on_text_field) on_text_field(nullptr);
    }
    field_offered_ = false;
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

#ifdef __EMSCRIPTEN__
// The page's keyboard field hands its text over as typed text and Backspaces, as SDL would from
// a desktop keyboard; both are dropped while the game takes no text.
extern "C" EMSCRIPTEN_KEEPALIVE void zv_web_text(const char* utf8) {
    const std::string text(utf8);
    SDL_Event e{};
    constexpr std::size_t room = sizeof e.text.text - 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = std::min(room, text.size() - at);
        // Whole characters only: a continuation byte is never the first of a piece.
        while (n < text.size() - at && n > 0 && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        text.copy(e.text.text, n, at);
        SDL_PushEvent(&e);
        at += n;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void zv_web_backspace(int count) {
    if (!SDL_IsTextInputActive()) return;
    for (int i = 0; i < count; ++i) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
            e.key.keysym.sym = SDLK_BACKSPACE;
            SDL_PushEvent(&e);
        }
    }
}
#endif
