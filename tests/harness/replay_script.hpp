#pragma once
// A replay's touch script played in the harness: its text, its header and its events
// handed to a TestGame.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/touch_script.hpp"
#include "harness/test_game.hpp"

namespace zv::test {

// The whole file; empty when it cannot be read.
inline std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The script's own header (seed, frames, flags, save), read as the game reads it.
inline ScriptHeader script_header(const std::string& text) {
    return parse_touch_script(text).header;
}

// A fresh save folder named after tag, holding the save the script's "# save:" line
// names (a file beside the script in dir), as the replay runner gives it to the game.
inline std::filesystem::path replay_save_folder(const std::string& dir, const std::string& text,
                                                const std::string& tag) {
    const auto saves = std::filesystem::temp_directory_path() / ("zorvane-replay-" + tag);
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    if (const std::string save = script_header(text).save; !save.empty())
        std::filesystem::copy_file(dir + "/" + save, saves / "savedgame1.save");
    return saves;
}

// Gives t a touch, a key or typed text; false for the kinds the harness does not play.
inline bool play_event(TestGame& t, const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Down:
            t.touch_down(e.x, e.y);
            return true;
        case ScriptEvent::Kind::Move:
            t.touch_move(e.x, e.y);
            return true;
        case ScriptEvent::Kind::Up:
            t.touch_up();
            return true;
        case ScriptEvent::Kind::Key:
            t.key(e.key);
            return true;
        case ScriptEvent::Kind::Text:
            t.text(e.text);
            return true;
        default:
            return false;
    }
}

// Plays the script's events of frame f, from events[next] on, moving next past them;
// false when one of them is of a kind the harness does not play.
inline bool play_frame(TestGame& t, const ScriptParse& script, std::size_t& next, std::uint64_t f) {
    bool all = true;
    for (; next < script.events.size() && script.events[next].frame == f; ++next)
        all = play_event(t, script.events[next]) && all;
    return all;
}

}  // namespace zv::test
