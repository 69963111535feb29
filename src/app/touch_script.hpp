#pragma once
// Touch scripts: one event a line, "FRAME EVENT ARGS", # comments. They drive a
// headless run and the scenario tests; a recorded script is a replay.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/finger_latch.hpp"
#include "platform/input.hpp"

namespace zv {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, Back, Text, Quit };
    std::uint64_t frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;
    Key key = Key::Enter;
    std::string text;
};

// Reads a script's events one at a time, so a run holds the script's text and never a
// list of all its events (several times the text's size).
class ScriptReader {
public:
    // The next event of text (the same text on every call), nothing at the end or at a
    // malformed line; error() then says which line and why.
    std::optional<ScriptEvent> next(std::string_view text);
    const std::string& error() const { return error_; }

private:
    std::size_t pos_ = 0;
    int line_ = 0;
    std::uint64_t last_frame_ = 0;
    std::string error_;
};

// What a recorded script says about its own run, in "# name: value" comment lines:
// "# seed: 3", "# frames: 4300", "# flags: --dev", "# save: fixtures/x.json" (a save
// beside the script that the game finds on start).
struct ScriptHeader {
    std::optional<std::uint64_t> seed, frames;
    std::vector<std::string> flags;
    std::string save;
};

struct ScriptParse {
    std::vector<ScriptEvent> events;  // in file order, frames ascending
    ScriptHeader header;
    std::string error;  // "line 7: ..." when the script is malformed
};

// The header alone; error says which line is wrong and why.
struct ScriptHeaderParse {
    ScriptHeader header;
    std::string error;
};
ScriptHeaderParse parse_script_header(std::string_view text);

ScriptParse parse_touch_script(std::string_view text);
// The same check without keeping the events: empty when the script is well formed.
std::string check_touch_script(std::string_view text);

// Turns a well-formed script into one InputFrame per frame, reading its events as their
// frames come; the finger stays down between "down" and "up", by the same rule as the
// window host (FingerLatch).
class TouchScriptPlayer {
public:
    explicit TouchScriptPlayer(std::string text = {}) : text_(std::move(text)) { pending_ = reader_.next(text_); }
    // Adds this frame's scripted events to in.
    void apply(std::uint64_t frame, InputFrame& in);
    // A later line of script, for a player that decides as it goes (frames never run
    // backwards): read as a script file's lines are.
    void add(std::string_view line) {
        text_.append(line).push_back('\n');
        if (!pending_) pending_ = reader_.next(text_);
    }
    bool finger_down() const { return finger_.finger_down(); }

private:
    std::string text_;
    ScriptReader reader_;
    std::optional<ScriptEvent> pending_;  // the next event not yet played
    FingerLatch finger_;
    float x_ = 0, y_ = 0;
    bool active_ = false;  // the script has touched at least once
};

}  // namespace zv
