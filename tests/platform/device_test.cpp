#include <gtest/gtest.h>

#include "platform/sdl/sdl_device.hpp"

namespace zv::sdl {
namespace {

TEST(Device, OnlyWebAddressesAreOpened) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.org/feedback", true},
                 {"http://example.org", true},
                 {"HTTPS://EXAMPLE.ORG", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"ftp://example.org", false},
                 {"https://", false},
                 {"example.org", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\n--flag", false}};
    for (const auto& c : cases) EXPECT_EQ(is_web_url(c.url), c.ok) << c.url;
    // Refused before anything is handed to the system.
    EXPECT_FALSE(SdlDevice().open_url("file:///etc/passwd"));
}

TEST(Device, PhoneDisplaySizesTheScreenAndADesktopUsesTheWindow) {
    const DisplaySize window{540, 960};
    const struct {
        std::optional<DisplaySize> display;
        DisplaySize want;
    } cases[] = {
        {std::nullopt, window},                   // a desktop
        {DisplaySize{1080, 2400}, {1080, 2400}},  // a phone: its display, whatever the window
        {DisplaySize{2400, 1080}, {2400, 1080}},  // held sideways
        {DisplaySize{0, 1920}, window},           // a display that reports no size
    };
    for (const auto& c : cases) {
        NullDevice phone;
        phone.display = c.display;
        EXPECT_EQ(screen_display(phone, window), c.want);
    }
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
    EXPECT_FALSE(SdlDevice().fullscreen_display());  // this machine is a desktop
#endif
}

}  // namespace
}  // namespace zv::sdl
