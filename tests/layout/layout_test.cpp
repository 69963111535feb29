// Every screen at the three shapes a phone comes in: nothing a player reads is cut,
// covered or crossing a button's edge.
#include <gtest/gtest.h>

#include "equipment/sys_equipment.hpp"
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
