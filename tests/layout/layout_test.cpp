// Every screen at the three shapes a phone comes in: nothing a player reads is cut,
// covered or crossing a button's edge.
#include <gtest/gtest.h>

#include "equipment/sys_equipment.hpp"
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
            EXPECT_FALSE(t.frame().texts.empty()) << "nothing to read: the screen was not reached";
            for (const std::string& f : t.faults()) ADD_FAILURE() << f;
        }
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
TEST(Layout, DISABLED_Print) {
    const char* want = std::getenv("ZV_SCREEN");
    for (const ScreenCase& c : every_screen()) {
        if (want && std::string(want) != c.name) continue;
        LayoutGame t(kShapes[0]);
        c.reach(t);
        t.g().Debug = false;
        t.step();
        std::printf("== %s state %d\n", c.name, t.g().Gamestate);
        for (const Drawn& d : t.frame().texts)
            std::printf("  %.0f,%.0f-%.0f,%.0f t%d %s\n", d.box.l, d.box.t, d.box.r, d.box.b, d.target, d.what.substr(0, 30).c_str());
    }
}
}  // namespace zv::test
