#pragma once
#include "platform/device.hpp"

namespace zv::sdl {

class SdlDevice final : public Device {
public:
    // True when any interface other than loopback is up and has an address.
    bool network_connected() override;
    // Only http and https addresses, handed to SDL_OpenURL (no shell involved).
    bool open_url(const std::string& url) override;
};

bool is_web_url(const std::string& url);

}  // namespace zv::sdl
