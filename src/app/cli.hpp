#pragma once
// The command line: zorvane [--headless] [--seed N] [--frames N] [--input FILE]
//   [--save-dir DIR] [--window WxH] [--screenshot FRAME:FILE.png]... [--dump-state FILE] [--dev]
//   [--frame-hashes FILE] [--draw-twice]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

inline constexpr std::uint64_t kHeadlessDefaultFrames = 600;
// Each side of --window; its shape must also lie within the display shapes of core/screen.hpp.
inline constexpr int kMaxWindowSide = 16384;

struct Screenshot {
    std::uint64_t frame = 0;
    std::string file;
};

struct CommandLine {
    bool headless = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> frames;
    std::string input;
    std::string save_dir;
    int window_w = 540, window_h = 960;
    bool window_given = false;  // else the desktop window is fitted to the screen
    std::vector<Screenshot> screenshots;
    std::string dump_state;
    std::string frame_hashes;  // a file for the state hash after every frame
    bool dev = false;
    bool draw_twice = false;
    bool help = false;
    bool version = false;

    // The frames the run lasts unless it ends sooner; none: until the window closes.
    std::optional<std::uint64_t> frame_limit() const {
        if (frames) return frames;
        if (headless) return kHeadlessDefaultFrames;
        return std::nullopt;
    }
};

struct CliResult {
    std::optional<CommandLine> line;
    std::string error;  // set when line is empty
};

CliResult parse_command_line(const std::vector<std::string>& args);

struct ScriptHeader;
// Fills in what the --input script's header says and the command line left open: the
// seed, the frames and the flags (the command line wins). Empty, or what is wrong.
std::string apply_script_header(CommandLine& c, const ScriptHeader& h);
const char* usage();

}  // namespace zv
