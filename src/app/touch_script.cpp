#include "app/touch_script.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/excerpt.hpp"

namespace zv {
namespace {

bool parse_float(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && std::isfinite(out);
}

}  // namespace

namespace {

// One "# name: value" line into the header; other comments are left alone. Empty
// when fine, else what is wrong.
std::string read_header_line(const std::string& line, ScriptHeader& h) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) return {};
    const std::string name = line.substr(2, colon - 2);
    std::istringstream rest(line.substr(colon + 1));
    std::vector<std::string> words;
    for (std::string w; rest >> w;) words.push_back(w);
    if (name == "seed" || name == "frames") {
        std::uint64_t v = 0;
        const std::string& w = words.empty() ? std::string() : words[0];
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (words.size() != 1 || ec != std::errc{} || p != w.data() + w.size())
            return "# " + name + ": needs one whole number, found " + excerpt(line.substr(colon + 1));
        (name == "seed" ? h.seed : h.frames) = v;
    } else if (name == "flags") {
        h.flags = words;
    } else if (name == "save") {
        if (words.size() != 1) return "# save: needs one file name beside the script";
        h.save = words[0];
    }
    return {};
}

}  // namespace

ScriptParse parse_touch_script(const std::string& text) {
    ScriptParse r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::uint64_t last_frame = 0;
    auto fail = [&](const std::string& why) {
        r.events.clear();
        r.error = "line " + std::to_string(number) + ": " + why;
        return r;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("# ", 0) == 0) {
            if (const std::string why = read_header_line(line, r.header); !why.empty()) return fail(why);
            continue;
        }
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frame_s, kind;
        if (!(words >> frame_s)) continue;  // blank or comment
        ScriptEvent e;
        {
            const char* end = frame_s.data() + frame_s.size();
            auto [p, ec] = std::from_chars(frame_s.data(), end, e.frame);
            if (ec != std::errc{} || p != end) return fail("expected a frame number, found " + excerpt(frame_s));
        }
        if (e.frame < last_frame) return fail("frame " + excerpt(frame_s) + " comes before the previous line's frame");
        last_frame = e.frame;
        if (!(words >> kind)) return fail("missing event after frame " + excerpt(frame_s));
        std::vector<std::string> args;
        for (std::string a; words >> a;) args.push_back(a);
        auto want = [&](std::size_t n) { return args.size() == n; };
        if (kind == "down" || kind == "move") {
            e.kind = kind == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
            if (!want(2) || !parse_float(args[0], e.x) || !parse_float(args[1], e.y))
                return fail(kind + " needs two coordinates, e.g. \"" + kind + " 540 1200\"");
        } else if (kind == "up" || kind == "back" || kind == "quit") {
            e.kind = kind == "up"     ? ScriptEvent::Kind::Up
                     : kind == "back" ? ScriptEvent::Kind::Back
                                      : ScriptEvent::Kind::Quit;
            if (!want(0)) return fail(kind + " takes no arguments");
        } else if (kind == "key") {
            e.kind = ScriptEvent::Kind::Key;
            if (!want(1)) return fail("key needs one key name, e.g. \"key F12\"");
            const auto k = key_from_name(args[0]);
            if (!k) return fail("unknown key " + excerpt(args[0]));
            e.key = *k;
        } else if (kind == "text") {
            e.kind = ScriptEvent::Kind::Text;
            if (args.empty()) return fail("text needs the text to type");
            for (std::size_t i = 0; i < args.size(); ++i) e.text += (i ? " " : "") + args[i];
        } else {
            return fail("unknown event " + excerpt(kind));
        }
        r.events.push_back(std::move(e));
    }
    return r;
}

void TouchScriptPlayer::apply(std::uint64_t frame, InputFrame& in) {
    finger_.begin_frame();
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        if (e.frame < frame) continue;  // a frame that never ran (after a restart skipped ahead)
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                finger_.down();
                x_ = e.x, y_ = e.y;
                active_ = true;
                break;
            case ScriptEvent::Kind::Move:
                x_ = e.x, y_ = e.y;
                active_ = true;
                break;
            case ScriptEvent::Kind::Up:
                finger_.up();
                break;
            case ScriptEvent::Kind::Key:
                in.keys.push_back(e.key);
                break;
            case ScriptEvent::Kind::Back:
                in.back = true;
                break;
            case ScriptEvent::Kind::Text:
                in.text += e.text;
                break;
            case ScriptEvent::Kind::Quit:
                in.quit = true;
                break;
        }
    }
    if (!active_) return;
    InputFrame mine;
    finger_.write(mine);
    in.x = x_, in.y = y_;
    in.pressed = in.pressed || mine.pressed;
    in.released = in.released || mine.released;
    in.held = mine.held || (in.held && !mine.released);
}

}  // namespace zv
