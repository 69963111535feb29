// Every screen at the three shapes a phone comes in: nothing a player reads is cut,
// covered or crossing a button's edge.
#include <gtest/gtest.h>

#include "equipment/sys_equipment.hpp"
#include "data/mission_texts.hpp"
#include "layout_game.hpp"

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
