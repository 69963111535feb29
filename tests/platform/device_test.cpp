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

}  // namespace
}  // namespace zv::sdl
