// The notes panel's button sits on the terminal screen's bottom edge; the terminal
// frame is drawn over it, so its opening must leave the button's outline whole.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "harness/test_game.hpp"
#include "menus/sys_devnotes.hpp"

namespace zv::test {
namespace {

struct Image {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s{nullptr, cairo_surface_destroy};
    // Opacity of a pixel, 0..1 (ARGB32 is premultiplied with alpha in the top byte).
    double alpha(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
        std::uint32_t p = 0;
        std::memcpy(&p, row + 4 * x, 4);
        return static_cast<double>(p >> 24) / 255.0;
    }
};

TEST(NotesButton, EveryPagesButtonOutlineShowsThroughTheTerminalsOpening) {
    TestGame t;
    t.step(4);
    World& w = t.world();
    const SpriteInfo* frame = w.assets().sprite_info(w.sprite("s_Terminal"));
    ASSERT_NE(frame, nullptr);
    Image art;
    art.s.reset(cairo_image_surface_create_from_png((w.assets().dir / frame->file).string().c_str()));
    ASSERT_EQ(cairo_surface_status(art.s.get()), CAIRO_STATUS_SUCCESS) << frame->file;
    cairo_surface_flush(art.s.get());

    const TerminalDrawData& d = t.g().TerminalDrawData;
    for (int page : {sys_Devnotes::PageNotes, sys_Devnotes::PageCredits, sys_Devnotes::PageSkip}) {
        SCOPED_TRACE(page);
        ASSERT_NE(t.find<sys_Devnotes>(), nullptr);
        t.find<sys_Devnotes>()->Page_ = page;
        t.step();
        const DrawCall* button = nullptr;
        for (const DrawCall& c : t.renderer().calls)
            if (c.kind == DrawCall::Kind::Rectangle && c.count == 1 && c.x > d.screenx &&
                c.x2 < d.screenx + d.screenw && c.y > d.screeny + d.screenh / 2)
                button = &c;
        ASSERT_NE(button, nullptr) << "the button's outline is drawn";
        // Every pixel of the outline, in the frame image's own coordinates.
        int covered = 0, seen = 0;
        const auto at = [&](double sx, double sy) {
            const int x = static_cast<int>(sx - d.terminalx), y = static_cast<int>(sy - d.terminaly);
            ++seen;
            if (art.alpha(x, y) > 0.5) ++covered;
        };
        for (double x = button->x; x <= button->x2; ++x) at(x, button->y), at(x, button->y2);
        for (double y = button->y; y <= button->y2; ++y) at(button->x, y), at(button->x2, y);
        EXPECT_GT(seen, 0);
        EXPECT_EQ(covered, 0) << "of " << seen << " outline pixels";
    }
}

}  // namespace
}  // namespace zv::test
