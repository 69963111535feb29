// Every screen at the three shapes a phone comes in: nothing a player reads is cut,
// covered or crossing a button's edge.
#include <gtest/gtest.h>

#include "equipment/sys_equipment.hpp"
#include "platform/host.hpp"
#include "data/mission_texts.hpp"
#include "layout_game.hpp"
#include "tutorial/dialog.hpp"
#include "tutorial/sys_tutorial.hpp"

namespace zv::test {
namespace {

std::string shape_name(Shape s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

TEST(Layout, EveryScreenReadsWholeAtEveryShape) {
    for (const Shape shape : kShapes)
        for (const ScreenCase& c : every_screen()) {
            SCOPED_TRACE(std::string(c.name) + " at " + shape_name(shape));
            LayoutGame t(shape);
            c.reach(t);
            t.g().Debug = false;  // its outlines and values are no part of the screen
            if (auto* e = t.find<sys_Equipment>()) e->UpdateScreen_ = 1;  // its panel drawn in the frame read
            t.step();
            EXPECT_FALSE(t.renderer().calls.empty()) << "nothing drawn: the screen was not reached";
            for (const std::string& f : t.faults()) ADD_FAILURE() << f;
        }
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// Every objective sentence ends on the WANTED poster, its last word inside the display art.
TEST(Layout, EveryObjectiveShowsWholeOnThePoster) {
    LayoutGame t(kShapes[0]);
    t.start_play();
    t.key(Key::N);
    t.step(30);
    for (const std::string& objective : mission_descriptions_table()) {
        SCOPED_TRACE(objective);
        show_record(t, 2, false, 0, objective);
        const Frame f = t.frame();
        Drawn text, poster;
        ASSERT_TRUE(find_text(f, objective, text));
        for (const Drawn& s : f.sprites)
            if (s.what == "s_bounty_display") poster = s;
        ASSERT_GT(poster.box.w(), 0) << "no poster drawn";
        EXPECT_LE(text.box.b, poster.box.b);
        EXPECT_GE(text.box.t, poster.box.t);
        EXPECT_GT(text.box.h(), 100) << "shrunk past reading";
    }
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

class Talker final : public o_dialogPar {
    ZV_OBJECT(Talker, o_dialogPar)
};

// A line being typed breaks where the whole line will: every frame, each typed line is the
// start of the finished text's line of the same number, and all but the last are whole.
TEST(Layout, TypedDialogWrapsWhereTheWholeLineWill) {
    LayoutGame t(kShapes[0]);
    t.start_play();
    t.world().registry().add<Talker>();
    auto& source = *t.world().find<Talker>(t.world().create<Talker>(0, 0));
    scr_add_dialog(source, "Contact", contact_warning_text());
    scr_start_dialog(source, 0);
    std::vector<DrawCall> typed;
    for (int frame = 0; frame < 700; ++frame) {
        t.step();
        for (const DrawCall& c : t.renderer().calls)
            if (c.kind == DrawCall::Kind::Text && c.text.rfind("Contact: ", 0) == 0) typed.push_back(c);
    }
    ASSERT_GT(typed.size(), 100u);
    const DrawCall& done = typed.back();
    const std::vector<std::string> whole = t.renderer().text_lines(done.font, done.text, done.wrap);
    ASSERT_GT(whole.size(), 2u) << "a line long enough to wrap";
    for (const DrawCall& c : typed) {
        const std::vector<std::string> lines = t.renderer().text_lines(c.font, c.text, c.wrap);
        ASSERT_LE(lines.size(), whole.size()) << c.text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + 1 < lines.size())
                EXPECT_EQ(lines[i], whole[i]) << "typed so far: " << c.text;
            else
                EXPECT_EQ(whole[i].rfind(lines[i], 0), 0u) << "typed so far: " << c.text;
        }
    }
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// Rows between top and bottom (in the middle of the panel's width) where img differs from
// what the screen showed before the panel: the rows the hologram has drawn.
int rows_drawn(const RgbaImage& img, const RgbaImage& before, int left, int right, int top, int bottom) {
    int rows = 0;
    for (int y = std::max(0, top); y < std::min(img.h, bottom); ++y)
        for (int x = left; x < right; ++x) {
            const auto i = static_cast<std::size_t>((y * img.w + x) * 4);
            if (std::abs(img.pixels[i] - before.pixels[i]) + std::abs(img.pixels[i + 1] - before.pixels[i + 1]) +
                    std::abs(img.pixels[i + 2] - before.pixels[i + 2]) > 6) {
                ++rows;
                break;
            }
        }
    return rows;
}

// The star map's panel rises from its base: every frame shows more rows, about forty more,
// until the panel stands whole (a few rows above it change with the star map's opening).
TEST(HologramReveal, APanelRisesFromItsBaseFortyRowsAFrameInRealPixels) {
    HostConfig config;
    config.headless = true;
    const std::unique_ptr<Host> host = make_sdl_host(config, assets());
    LayoutGame t(kShapes[0], 1, &host->renderer());
    t.start_play();
    if (Instance* hero = t.world().find(t.g().Hero)) hero->visible = false;  // as the star map hides it
    t.step();
    const auto before = host->renderer().read_screen();
    ASSERT_TRUE(before.has_value());
    t.key(Key::N);
    const int base = static_cast<int>(t.g().TerminalDrawData.terminaly), mid = static_cast<int>(t.g().ScreenW / 2);
    std::vector<int> rows;
    std::string seen;
    for (int frame = 0; frame < 24; ++frame) {
        t.step();
        const auto img = host->renderer().read_screen();
        ASSERT_TRUE(img.has_value());
        rows.push_back(rows_drawn(*img, *before, mid - 250, mid + 250, base - 800, base));
        seen += std::to_string(rows.back()) + " ";
    }
    SCOPED_TRACE("rows per frame: " + seen);
    for (std::size_t k = 2; k < 18; ++k) {
        EXPECT_GT(rows[k], rows[k - 1]) << "frame " << k;
        EXPECT_LE(rows[k] - rows[k - 1], 60) << "frame " << k;
    }
    EXPECT_GE(rows.back(), 760) << "the panel stands whole";
}

}  // namespace
}  // namespace zv::test
