#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/script_file.hpp"
#include "app/touch_script.hpp"
#include "platform/excerpt.hpp"
#include "platform/finger_cases.hpp"

namespace zv::test {
namespace {

TEST(CommandLine, ParsesEveryOption) {
    const auto r = parse_command_line({"--headless", "--seed", "42", "--frames", "120", "--input", "s.txt",
                                       "--save-dir", "D", "--window", "1080x2400", "--screenshot", "60:a.png",
                                       "--screenshot", "90:b.png", "--dump-state", "s.json", "--dev"});
    // ASSERT, not EXPECT: the lines below dereference r.line, which is empty when parsing fails.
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
    // Unlike the other options, --screenshot may be repeated, and the entries keep the order they
    // were given in. The size is asserted first because the next lines index the second entry.
    ASSERT_EQ(c.screenshots.size(), 2u);
    EXPECT_EQ(c.screenshots[1].frame, 90u);
    EXPECT_EQ(c.screenshots[1].file, "b.png");
    EXPECT_EQ(c.dump_state, "s.json");
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    // Each row fails for its own reason: an unknown flag, a value that is missing, not a number or
    // negative, a window with one side or a zero side, a screenshot without its frame or its file
    // name, and a bare word.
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
    // Ten lines give eight events: the comment line and the blank one produce nothing, and a
    // trailing comment, as on the move line, is cut off before its event is read.
    ASSERT_EQ(r.events.size(), 8u);
    EXPECT_EQ(r.events[0].kind, ScriptEvent::Kind::Down);
    EXPECT_FLOAT_EQ(r.events[1].y, 1100);
    EXPECT_EQ(r.events[3].key, Key::F12);
    // A digit names the key of the number row, so "7" becomes D7.
    EXPECT_EQ(r.events[4].key, Key::D7);
    // The text event takes the rest of the line, inner space included.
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
        // One bad line discards the whole script, including valid events before it, such as "10
        // up" in the second case.
        EXPECT_TRUE(r.events.empty());
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // has to open with the line number.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " -> " << r.error;
    }
}

// A script's header is read by the game itself, and what the command line gives wins.
TEST(TouchScript, TheHeaderGivesTheRunAndTheCommandLineWins) {
    const auto r = parse_touch_script(
        "# A fight.  # seed: 9 in prose is no header\n# seed: 3\n# frames: 4300\n# flags: --dev\n"
        "# save: fixtures/x.json\n10 down 1 2\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.header.seed, 3u);
    EXPECT_EQ(r.header.frames, 4300u);
    EXPECT_EQ(r.header.flags, std::vector<std::string>{"--dev"});
    EXPECT_EQ(r.header.save, "fixtures/x.json");
    ASSERT_EQ(r.events.size(), 1u);

    struct Case {
        std::vector<std::string> args;
        std::uint64_t seed, frames;
        bool dev;
    };
    for (const Case& c : {Case{{"--headless"}, 3, 4300, true}, Case{{"--seed", "5", "--frames", "10"}, 5, 10, true}}) {
        CommandLine line = *parse_command_line(c.args).line;
        EXPECT_EQ(apply_script_header(line, r.header), "");
        EXPECT_EQ(line.seed, c.seed);
        EXPECT_EQ(line.frames, c.frames);
        EXPECT_EQ(line.dev, c.dev);
    }

    struct Bad {
        const char* text;
        const char* error;
    };
    for (const Bad b : {Bad{"# seed: three\n", "line 1: # seed: needs one whole number"},
                        Bad{"10 up\n# frames: 1 2\n", "line 2: # frames: needs one whole number"},
                        Bad{"# save: a b\n", "line 1: # save: needs one file name"}}) {
        const auto bad = parse_touch_script(b.text);
        EXPECT_EQ(bad.error.rfind(b.error, 0), 0u) << b.text << " -> " << bad.error;
    }
    for (const char* flags : {"# flags: --seed 4\n", "# flags: --bogus\n"}) {
        CommandLine line = *parse_command_line({}).line;
        EXPECT_EQ(apply_script_header(line, parse_touch_script(flags).header).rfind("# flags: ", 0), 0u) << flags;
    }
}

// A script's own "# frames:" decides how far its screenshots may reach, not the headless default.
TEST(TouchScript, ScreenshotsAreCheckedAgainstTheFramesTheScriptRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* header;
        const char* says;  // empty: the run takes its screenshot
    };
    const Case cases[] = {
        {{"--headless", "--input", "s.txt", "--screenshot", "1000:a.png"}, "# frames: 2300\n", ""},
        {{"--headless", "--input", "s.txt", "--screenshot", "1000:a.png"},
         "# frames: 500\n",
         "past the last one, 499 (the script's # frames: 500)"},
        {{"--headless", "--input", "s.txt", "--screenshot", "1000:a.png"}, "", "past the last one, 599 (headless"},
        {{"--headless", "--input", "s.txt", "--frames", "900", "--screenshot", "1000:a.png"},
         "# frames: 2300\n",
         "past the last one, 899 (--frames 900)"},
    };
    for (const Case& c : cases) {
        const auto parsed = parse_command_line(c.args);
        ASSERT_TRUE(parsed.line) << parsed.error;
        CommandLine line = *parsed.line;
        const std::string error = apply_script_header(line, parse_touch_script(c.header).header);
        if (*c.says == 0)
            EXPECT_EQ(error, "") << c.header;
        else
            EXPECT_NE(error.find(c.says), std::string::npos) << c.header << " -> " << error;
    }
}

TEST(TouchScript, PlayerHoldsTheFingerBetweenDownAndUp) {
    TouchScriptPlayer p("2 down 10 20\n4 move 30 40\n5 up\n7 down 1 1\n8 move 2 2\n");
    struct Want {
        bool pressed, held, released;
        float x;
    };
    const Want want[] = {{false, false, false, 0},  {false, false, false, 0}, {true, true, false, 10},
                         {false, true, false, 10},  {false, true, false, 30}, {false, false, true, 30},
                         {false, false, false, 30}, {true, true, false, 1},   {false, true, false, 2}};
    for (std::uint64_t f = 0; f < std::size(want); ++f) {
        InputFrame in;
        p.apply(f, in);
        EXPECT_EQ(in.pressed, want[f].pressed) << f;
        EXPECT_EQ(in.held, want[f].held) << f;
        EXPECT_EQ(in.released, want[f].released) << f;
        EXPECT_FLOAT_EQ(in.x, want[f].x) << f;
    }
}

// The same table the window host is held to (window_host_test.cpp).
TEST(TouchScript, PlayerFollowsTheWindowHostsFingerRule) {
    for (const FingerCase& c : finger_cases()) {
        std::string text;
        for (std::size_t f = 0; f < c.events.size(); ++f)
            for (char e : c.events[f]) text += std::to_string(f) + (e == 'd' ? " down 5 5\n" : " up\n");
        const auto script = parse_touch_script(text);
        ASSERT_TRUE(script.error.empty()) << script.error;
        TouchScriptPlayer p(text);
        for (std::size_t f = 0; f < c.events.size(); ++f) {
            InputFrame in;
            p.apply(f, in);
            EXPECT_EQ(flags_of(in), c.flags[f]) << c.name << ", frame " << f;
        }
    }
}

TEST(CommandLine, RefusesRepeatsEmptiesAndUnreachableScreenshotsWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Screenshot frames count from 0, so a run of 10 frames ends at frame 9 and a run of 0 has
    // none. A headless run without --frames still has a limit: its last frame is 599. The window
    // is held to both side length and shape: 100x1600 has legal sides but is 1:16, narrower than
    // 9:32.
    const Case cases[] = {
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--frames", "1", "--frames", "1"}, "--frames is given twice"},
        {{"--input", "a", "--input", "b"}, "--input is given twice"},
        {{"--save-dir", "a", "--save-dir", "b"}, "--save-dir is given twice"},
        {{"--dump-state", "a", "--dump-state", "b"}, "--dump-state is given twice"},
        {{"--window", "540x960", "--window", "1080x1920"}, "--window is given twice"},
        {{"--seed", ""}, "--seed needs a value, got an empty one"},
        {{"--frames", ""}, "--frames needs a value, got an empty one"},
        {{"--input", ""}, "--input needs a value, got an empty one"},
        {{"--save-dir", ""}, "--save-dir needs a value, got an empty one"},
        {{"--dump-state", ""}, "--dump-state needs a value, got an empty one"},
        {{"--screenshot", ""}, "--screenshot needs a value, got an empty one"},
        {{"--frames", "10", "--screenshot", "10:a.png"}, "past the last one, 9"},
        {{"--frames", "0", "--screenshot", "0:a.png"}, "past the last one, none"},
        {{"--headless", "--screenshot", "600:a.png"}, "past the last one, 599"},
        {{"--window", "100x1600"}, "accepted range: each side 1 to 16384 pixels, width over height from 9:32 to 32:9"},
        {{"--headless", "--window", "16384x1"}, "outside the accepted range"},
        {{"--headless", "--window", "1x960"}, "outside the accepted range"},
        {{"--window", "16385x16385"}, "outside the accepted range"},
    };
    for (const Case& c : cases) {
        const auto r = parse_command_line(c.args);
        ASSERT_FALSE(r.line) << c.says;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
    // A window with no frame limit may take its screenshot at any frame; the extreme shapes pass.
    for (const std::vector<std::string>& ok : {std::vector<std::string>{"--screenshot", "100000:a.png"},
                                               {"--headless", "--frames", "601", "--screenshot", "600:a.png"},
                                               {"--window", "9x32"},
                                               {"--window", "32x9"},
                                               {"--window", "16384x16384"},
                                               {"--screenshot", "1:a", "--screenshot", "1:b"}})
        EXPECT_TRUE(parse_command_line(ok).line) << ok[0] << " " << ok[1];
}

TEST(CommandLine, OffendingBytesAreQuotedShortAndEscaped) {
    // 10 << 20 is 10485760 bytes. The message has to give that true length while showing just a
    // short piece of the argument.
    const auto huge = parse_command_line({std::string(10 << 20, 'x')});
    ASSERT_FALSE(huge.line);
    EXPECT_LT(huge.error.size(), 200u);
    EXPECT_NE(huge.error.find("(10485760 bytes)"), std::string::npos) << huge.error;

    // The value starts with a valid digit, so it is also refused only if the number parser insists
    // on consuming the whole string.
    const auto ctl = parse_command_line({"--seed", "4\x1b[2J\n\"\\"});
    ASSERT_FALSE(ctl.line);
    // The escape character and the newline come out as \x1b and \x0a, while the quote and the
    // backslash get a backslash in front. No raw control byte can then reach a terminal through
    // the message.
    EXPECT_NE(ctl.error.find("\"4\\x1b[2J\\x0a\\\"\\\\\""), std::string::npos) << ctl.error;
    EXPECT_EQ(ctl.error.find('\x1b'), std::string::npos);

    const auto script = parse_touch_script("1 " + std::string(1 << 20, '\x07') + "\n");
    EXPECT_LT(script.error.size(), 300u);  // 40 bytes, each shown as \xNN
    EXPECT_EQ(script.error.find('\x07'), std::string::npos) << script.error;
    // Bytes above ASCII are escaped one by one, so the two UTF-8 bytes of an accented letter show
    // as two codes.
    EXPECT_EQ(excerpt("caf\xc3\xa9"), "\"caf\\xc3\\xa9\"");
}

TEST(ScriptFile, FoldersUnreadableAndOversizedFilesAreRefused) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zv-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(dir / "ok.txt") << "10 down 1 2\n";
    {
        // The inner block closes this stream, and so flushes it, before the cases read the file.
        std::ofstream big(dir / "big.txt");
        big << std::string(1000, '#');
    }
    struct Case {
        std::filesystem::path path;
        std::size_t limit;
        const char* says;  // nullptr: read whole
    };
    // The limit is inclusive: 1000 bytes pass at 1000 and fail at 999. /dev/zero never ends, so
    // the reader has to stop by itself once past the limit instead of waiting for the end of the
    // file.
    const Case cases[] = {
        {dir / "ok.txt", kMaxScriptBytes, nullptr},
        {dir / "big.txt", 1000, nullptr},  // exactly at the limit
        {dir / "big.txt", 999, "larger than 999 bytes"},
        {dir, kMaxScriptBytes, "it is a folder"},
        {dir / "missing.txt", kMaxScriptBytes, "No such file"},
        {"/proc/self/mem", kMaxScriptBytes, "Input/output error"},  // opens, then every read fails
        {"/dev/zero", kMaxScriptBytes, "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        const ScriptFile f = read_script_file(c.path, c.limit);
        if (!c.says) {
            EXPECT_TRUE(f.error.empty()) << f.error;
            EXPECT_FALSE(f.text.empty());
            continue;
        }
        // After a failure no text is left behind, even where the file opened and some of it could
        // be read.
        EXPECT_TRUE(f.text.empty()) << c.path;
        EXPECT_NE(f.error.find(c.says), std::string::npos) << f.error;
        EXPECT_NE(f.error.find(c.path.string()), std::string::npos) << f.error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv::test
