#include <gtest/gtest.h>

#include "app/cli.hpp"
#include "app/touch_script.hpp"

namespace zv::test {
namespace {

TEST(CommandLine, ParsesEveryOption) {
    const auto r = parse_command_line({"--headless", "--seed", "42", "--frames", "120", "--input", "s.txt",
                                       "--save-dir", "D", "--window", "1080x2400", "--screenshot", "60:a.png",
                                       "--screenshot", "90:b.png", "--dump-state", "s.json", "--dev"});
    ASSERT_TRUE(r.line) << r.error;
    const CommandLine& c = *r.line;
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.dev);
    EXPECT_EQ(*c.seed, 42u);
    EXPECT_EQ(*c.frames, 120u);
    EXPECT_EQ(c.input, "s.txt");
    EXPECT_EQ(c.save_dir, "D");
    EXPECT_EQ(c.window_w, 1080);
    EXPECT_EQ(c.window_h, 2400);
    ASSERT_EQ(c.screenshots.size(), 2u);
    EXPECT_EQ(c.screenshots[1].frame, 90u);
    EXPECT_EQ(c.screenshots[1].file, "b.png");
    EXPECT_EQ(c.dump_state, "s.json");
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--fullscreen"},     {"--seed"},          {"--seed", "x"},           {"--frames", "-3"},
        {"--window", "1080"}, {"--window", "0x5"}, {"--screenshot", "a.png"}, {"--screenshot", "10:"},
        {"--input"},          {"extra"},
    };
    for (const auto& args : bad) {
        const auto r = parse_command_line(args);
        EXPECT_FALSE(r.line) << args[0];
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_NE(std::string(usage()).find("--dump-state"), std::string::npos);
}

TEST(TouchScript, ParsesEventsAndComments) {
    const auto r = parse_touch_script(
        "# a tap and a drag\n"
        "120 down 540 1200\n"
        "121 move 540 1100   # drag up\n"
        "\n"
        "200 up\n"
        "300 key F12\n"
        "301 key 7\n"
        "310 back\n"
        "320 text ACME Corp\n"
        "900 quit\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.events.size(), 8u);
    EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(r.events[1].y, 1100);
    EXPECT_EQ(r.events[3].key, Key::F12);
    EXPECT_EQ(r.events[4].key, Key::D7);
    EXPECT_EQ(r.events[6].text, "ACME Corp");
    EXPECT_EQ(r.events[7].frame, 900u);
}

TEST(TouchScript, MalformedLineIsNamedByItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c : {Case{"10 down 5\n", "line 1:"}, Case{"10 up\n# ok\nbanana down 1 2\n", "line 3:"},
                         Case{"10 up\n5 up\n", "line 2:"}, Case{"10 key F13\n", "line 1: unknown key"},
                         Case{"10 jump\n", "line 1: unknown event"}, Case{"10 move 1 nan\n", "line 1:"},
                         Case{"10 up now\n", "line 1:"}}) {
        const auto r = parse_touch_script(c.text);
        EXPECT_TRUE(r.events.empty());
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " -> " << r.error;
    }
}

TEST(TouchScript, PlayerHoldsTheFingerBetweenDownAndUp) {
    TouchScriptPlayer p(parse_touch_script("2 down 10 20\n4 move 30 40\n5 up\n7 down 1 1\n7 up\n").events);
    struct Want {
        bool pressed, held, released;
        float x;
    };
    const Want want[] = {{false, false, false, 0},  {false, false, false, 0}, {true, true, false, 10},
                         {false, true, false, 10},  {false, true, false, 30}, {false, false, true, 30},
                         {false, false, false, 30}, {true, false, true, 1}};
    for (std::uint64_t f = 0; f < 8; ++f) {
        InputFrame in;
        p.apply(f, in);
        EXPECT_EQ(in.pressed, want[f].pressed) << f;
        EXPECT_EQ(in.held, want[f].held) << f;
        EXPECT_EQ(in.released, want[f].released) << f;
        EXPECT_FLOAT_EQ(in.x, want[f].x) << f;
    }
}

}  // namespace
}  // namespace zv::test
