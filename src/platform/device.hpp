#pragma once
#include <string>

namespace zv {

class Device {
public:
    virtual ~Device() = default;
    virtual bool network_connected() = 0;
    // Opens the address in the browser without a shell; false when it could not.
    virtual bool open_url(const std::string& url) = 0;
};

class NullDevice final : public Device {
public:
    bool network_connected() override { return connected; }
    bool open_url(const std::string& url) override {
        opened = url;
        return true;
    }
    bool connected = false;
    std::string opened;
};

}  // namespace zv
