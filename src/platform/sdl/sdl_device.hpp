#pragma once
#include "platform/device.hpp"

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

    // In a browser the page is the phone's display, unless the run is headless or scripted: a
    // replay's screen is then the desktop's, as on the command line.
    bool page_is_display = true;
};

bool is_web_url(const std::string& url);

}  // namespace zv::sdl
