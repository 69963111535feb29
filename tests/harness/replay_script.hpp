#pragma once
// A replay's touch script played in the harness: its text, its "# name: N" header
// lines and its events handed to a TestGame.
#include <cstdint>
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

// The number on the script's "# name:" line, or fallback without one.
inline std::uint64_t script_header(const std::string& text, const std::string& name, std::uint64_t fallback = 0) {
    const auto at = text.find("# " + name + ":");
    return at == std::string::npos ? fallback : std::stoull(text.substr(at + name.size() + 3));
}

// The rest of the script's "# name:" line, or empty without one.
inline std::string script_header_text(const std::string& text, const std::string& name) {
    const std::string key = "# " + name + ":";
    const auto at = text.find(key);
    if (at == std::string::npos) return {};
    std::string value = text.substr(at + key.size(), text.find('\n', at) - at - key.size());
    value.erase(0, value.find_first_not_of(' '));
    return value;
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

}  // namespace zv::test
