#pragma once
// Touch scripts: one event a line, "FRAME EVENT ARGS", # comments. They drive a
// headless run and the scenario tests; a recorded script is a replay.
#include <cstdint>
#include <optional>
#include <string>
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

ScriptParse parse_touch_script(const std::string& text);

// Turns the events into one InputFrame per frame; the finger stays down between
// "down" and "up", by the same rule as the window host (FingerLatch).
class TouchScriptPlayer {
public:
    explicit TouchScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Adds this frame's scripted events to in.
    void apply(std::uint64_t frame, InputFrame& in);
    bool finger_down() const { return finger_.finger_down(); }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    FingerLatch finger_;
    float x_ = 0, y_ = 0;
    bool active_ = false;  // the script has touched at least once
};

}  // namespace zv
