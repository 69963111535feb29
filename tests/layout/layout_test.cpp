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
            EXPECT_FALSE(t.renderer().calls.empty()) << "nothing drawn: the screen was not reached";
            for (const std::string& f : t.faults()) ADD_FAILURE() << f;
        }
}

}  // namespace
}  // namespace zv::test
