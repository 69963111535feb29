// The print routines: where the lines and cells land, the drawing state they
// leave behind, and that nothing is drawn while Debug is off.
#include "devtools/debug_print.hpp"

#include <gtest/gtest.h>

#include "harness/test_game.hpp"

namespace zv::test {
namespace {

// A game stepped three frames before each test, with shortcuts to its recorded drawing. texts()
// returns copies in drawing order, so a result stays valid after clear() empties the recording.
struct Printing : TestGame {
    Printing() { step(3); }
    Draw& d() { return world().draw(); }
    std::vector<DrawCall> texts() {
        std::vector<DrawCall> out;
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Text) out.push_back(c);
        return out;
    }
    void clear() { renderer().calls.clear(); }
};

TEST(DebugPrint, IniAndUpdateSetThePrintLines) {
    Printing t;
    Globals& g = t.g();
    // Values that differ from the expected ones, so the checks below prove that scr_debug_ini
    // writes these fields.
    g.VAR_BAR_LENGTH = 7;
    g.VAR_BAR_ROW_DELTA = 30;
    scr_debug_ini(g);
    EXPECT_TRUE(g.Debug);
    EXPECT_EQ(g.VAR_BAR_LENGTH, 0);
    EXPECT_EQ(g.VAR_BAR_X, 0);
    EXPECT_EQ(g.VAR_BAR_Y, 0);
    EXPECT_EQ(g.VAR_BAR_ROW_DELTA, 20);
    // Stands for three lines already printed; the update must start the count again, or new lines
    // would continue below the old ones.
    g.VAR_BAR_LENGTH = 3;
    scr_debug_scripts_update(g);
    EXPECT_EQ(g.VAR_BAR_LENGTH, 0);
    EXPECT_EQ(g.VAR_BAR_X, 30);
    EXPECT_EQ(g.VAR_BAR_Y, 30);
    EXPECT_EQ(g.VAR_BAR_ROW_DELTA, 20);  // the row spacing stays as the caller set it
}

TEST(DebugPrint, ShowVarStacksLinesAndRestoresFontAndAlignment) {
    Printing t;
    scr_debug_ini(t.g());
    scr_debug_scripts_update(t.g());
    t.g().VAR_BAR_ROW_DELTA = 30;
    const FontIndex before = t.world().font("fnt_dialog");
    // The caller's own font and alignment, set before printing so that the checks at the end can
    // tell whether they were put back.
    t.d().set_font(before);
    t.d().set_halign(1);
    t.clear();
    scr_debug_show_var(t.game(), "Iron", 12);
    scr_debug_show_var(t.game(), "ast y", -3.25);
    scr_debug_show_var(t.game(), "Gem", std::string_view("none"));
    const auto texts = t.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Iron 12");
    EXPECT_EQ(texts[0].x, 30);
    EXPECT_EQ(texts[0].y, 60);  // the first line is already one row down
    EXPECT_EQ(texts[1].text, "ast y -3.25");
    // Line n lands at VAR_BAR_Y + n * VAR_BAR_ROW_DELTA, counting from 1: 30 + 2 * 30 = 90 here,
    // and 120 for the third.
    EXPECT_EQ(texts[1].y, 90);
    EXPECT_EQ(texts[2].text, "Gem none");
    EXPECT_EQ(texts[2].y, 120);
    for (const DrawCall& c : texts) EXPECT_EQ(c.font, t.world().font("fnt_debug"));
    EXPECT_EQ(t.g().VAR_BAR_LENGTH, 3);
    EXPECT_EQ(t.d().font, before);
    EXPECT_EQ(t.d().halign, 1);
}

TEST(DebugPrint, GridTableAndListLayOutTheirCells) {
    Printing t;
    t.g().Debug = true;
    Grid<int> grid(3, 2, 0);
    // The marked cell is the last one whether the grid is walked by rows or by columns, so
    // texts.back() finds it either way.
    grid.set(2, 1, 9);
    t.clear();
    // Cells lie 50 px apart across and 20 px down from the given origin: cell (2, 1) is at 10 + 2
    // * 50 = 110 and 40 + 20 = 60.
    scr_debug_show_grid(t.game(), grid, 10, 40);
    auto texts = t.texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts.back().text, "9");
    EXPECT_EQ(texts.back().x, 110);  // column 2
    EXPECT_EQ(texts.back().y, 60);   // row 1

    t.clear();
    scr_debug_show_array2d(t.game(), std::vector<std::vector<double>>{{1, 2}, {3, 4.5}}, 0, 0);
    texts = t.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3].text, "4.50");
    EXPECT_EQ(texts[3].x, 50);
    EXPECT_EQ(texts[3].y, 20);

    t.clear();
    scr_debug_show_list(t.game(), std::vector<std::string>{"a", "b", "c"}, 5, 5);
    texts = t.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].text, "c");
    EXPECT_EQ(texts[2].x, 5);
    // Entries run downwards at the same 20 px spacing: 5 + 2 * 20 = 45, with x unchanged.
    EXPECT_EQ(texts[2].y, 45);
}

TEST(DebugPrint, NothingIsDrawnOrCountedWhileDebugIsOff) {
    Printing t;
    ASSERT_FALSE(t.g().Debug);
    t.clear();
    scr_debug_show_var(t.game(), "Iron", 1);
    scr_debug_show_grid(t.game(), Grid<int>(2, 2, 1), 0, 0);
    scr_debug_show_array2d(t.game(), std::vector<std::vector<int>>{{1}}, 0, 0);
    scr_debug_show_list(t.game(), std::vector<int>{1, 2}, 0, 0);
    EXPECT_TRUE(t.texts().empty());
    // A line that is not drawn must not take up a row either.
    EXPECT_EQ(t.g().VAR_BAR_LENGTH, 0);
}

TEST(DebugPrint, ValuesPrintWholeOrWithTwoDecimals) {
    struct Case {
        double v;
        const char* text;
    };
    // As printf prints them: rounded on the value the double really holds, halves to even, the
    // sign kept on what rounds to zero.
    for (const Case c : {Case{0, "0"}, Case{-7, "-7"}, Case{1000, "1000"}, Case{0.5, "0.50"}, Case{-2.126, "-2.13"},
                         Case{1e300, "1e+300"}, Case{-0.0, "-0"}, Case{0.125, "0.12"}, Case{0.375, "0.38"},
                         Case{2.675, "2.67"}, Case{0.005, "0.01"}, Case{-0.004, "-0.00"}, Case{0.999, "1.00"},
                         Case{-99.995, "-100.00"}, Case{1e-300, "0.00"}, Case{123456789012.345, "123456789012.35"},
                         Case{999999999999999.9, "999999999999999.88"}, Case{999999999999999.0, "999999999999999"},
                         Case{1e15, "1e+15"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(debug_value_text(c.v), c.text);
    }
}

}  // namespace
}  // namespace zv::test
