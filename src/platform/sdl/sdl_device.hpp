#pragma once
#include <functional>

#include "platform/device.hpp"

struct SDL_Window;

namespace zv::sdl {

class SdlDevice final : public Device {
public:
    // True when any interface other than loopback is up and has an address.
    bool network_connected() override;
    // Only http and https addresses, handed to SDL_OpenURL (no shell involved).
    bool open_url(const std::string& url) override;
    // On a phone the current mode of its display (once SDL's video is up); none on a desktop.
    std::optional<DisplaySize> fullscreen_display() const override;
    // SDL's text input, which brings up a phone's keyboard.
    void set_text_input(bool on) override;
    // Handed on to on_text_field at once; a frame that offers none takes it back (nullptr).
    void offer_text_field(const ScreenBox& box) override;
    void begin_frame();
    std::function<void(const ScreenBox*)> on_text_field;
    // The desktop window, once the host has one (not owned); none headless and on a phone.
    void attach(SDL_Window* window) { window_ = window; }
    std::optional<WindowPlace> window_place() const override;
    void set_fullscreen(bool on) override;

    // In a browser the page is the phone's display, unless the run is headless or scripted: a
    // replay's screen is then the desktop's, as on the command line.
    bool page_is_display = true;

private:
    SDL_Window* window_ = nullptr;
    bool field_offered_ = false, field_shown_ = false;
    // The last place in a window: full screen covers the display, and the player
    // expects the window back where it was.
    mutable std::optional<WindowPlace> windowed_;
};

bool is_web_url(const std::string& url);

}  // namespace zv::sdl
