#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zv {

struct DisplaySize {
    int w = 0, h = 0;
    bool operator==(const DisplaySize&) const = default;
};

// A box on the game's logical screen.
struct ScreenBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};

// A desktop window's place on the screen, in screen pixels.
struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

class Device {
public:
    virtual ~Device() = default;
    virtual bool network_connected() = 0;
    // Opens the address in the browser without a shell; false when it could not.
    virtual bool open_url(const std::string& url) = 0;
    // The display the game fills when it owns the whole screen, as on a phone. None on
    // a desktop, where the game has a window of its own size.
    virtual std::optional<DisplaySize> fullscreen_display() const { return std::nullopt; }
    // Typed-text input for a name field: on a phone this shows or hides the on-screen keyboard.
    virtual void set_text_input(bool /*on*/) {}
    // Where a touch would open a text field, offered every frame it is on screen. A phone's
    // browser brings up its keyboard only for a focus made inside the touch itself, which
    // comes before the game's next frame could ask for text.
    virtual void offer_text_field(const ScreenBox& /*box*/) {}
    // A short buzz, where the device has a motor for it.
    virtual bool can_vibrate() const { return false; }
    virtual void vibrate(int /*ms*/) {}
    // A desktop window: where it is, and full screen on or off. None where the game owns
    // the whole display.
    virtual std::optional<WindowPlace> window_place() const { return std::nullopt; }
    virtual void set_fullscreen(bool /*on*/) {}
};

// The display the logical screen is computed from: the device's own where the game
// fills it, else the window (--window on a desktop stands in for a phone's display).
inline DisplaySize screen_display(const Device& device, DisplaySize window) {
    if (const auto d = device.fullscreen_display(); d && d->w > 0 && d->h > 0) return *d;
    // A desktop window wider than tall is not a phone turned at boot: it shows the whole
    // portrait game with bars beside it, computed as for the largest 9:16 shape inside it.
    if (window.w > window.h && window.h >= 16) return {window.h / 16 * 9, window.h / 16 * 16};
    return window;
}

class NullDevice final : public Device {
public:
    bool network_connected() override {
        ++network_queries;
        return connected;
    }
    bool open_url(const std::string& url) override {
        opened = url;
        return true;
    }
    std::optional<DisplaySize> fullscreen_display() const override { return display; }
    void set_text_input(bool on) override {
        text_input = on;
        ++text_input_calls;
    }
    void offer_text_field(const ScreenBox& box) override { text_field = box; }
    bool can_vibrate() const override { return motor; }
    void vibrate(int ms) override { vibrations.push_back(ms); }
    std::optional<WindowPlace> window_place() const override { return window; }
    void set_fullscreen(bool on) override {
        if (window) window->fullscreen = on;
    }
    bool motor = false;
    std::vector<int> vibrations;
    std::optional<WindowPlace> window;  // set to play a desktop window
    bool connected = false;
    bool text_input = false;
    int text_input_calls = 0;
    std::optional<ScreenBox> text_field;  // the last offered
    int network_queries = 0;
    std::string opened;
    std::optional<DisplaySize> display;  // set to play a phone
};

}  // namespace zv
