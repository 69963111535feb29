#include "app/touch_script.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/excerpt.hpp"

namespace zv {
namespace {

// Plain decimal only ("-12.5", "3e2"): no sign '+', spaces, hexadecimal, "inf" or "nan".
// strtof rounds correctly, like from_chars, which not every standard library has for floats.
bool parse_float(std::string_view s, float& out) {
    if (s.empty() || s[0] == '+' || s.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
    const std::string text(s);
    char* end = nullptr;
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of a line in place, as a stream would split them.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}
    // The next word, or empty at the end.
    std::string_view next() {
        while (at_ < line_.size() && is_blank(line_[at_])) ++at_;
        const std::size_t from = at_;
        while (at_ < line_.size() && !is_blank(line_[at_])) ++at_;
        return line_.substr(from, at_ - from);
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<ScriptEvent> ScriptReader::next(std::string_view text) {
    auto fail = [&](const std::string& why) {
        error_ = "line " + std::to_string(line_) + ": " + why;
        pos_ = text.size();
        return std::nullopt;
    };
    while (pos_ < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos_), text.size());
        std::string_view line = text.substr(pos_, end - pos_);
        pos_ = end + 1;
        ++line_;
        line = line.substr(0, line.find('#'));
        Words words(line);
        const std::string_view frame_s = words.next();
        if (frame_s.empty()) continue;  // blank or comment
        ScriptEvent e;
        {
            const char* last = frame_s.data() + frame_s.size();
            auto [p, ec] = std::from_chars(frame_s.data(), last, e.frame);
            if (ec != std::errc{} || p != last) return fail("expected a frame number, found " + excerpt(frame_s));
        }
        if (e.frame < last_frame_) return fail("frame " + excerpt(frame_s) + " comes before the previous line's frame");
        last_frame_ = e.frame;
        const std::string kind(words.next());
        if (kind.empty()) return fail("missing event after frame " + excerpt(frame_s));
        if (kind == "text") {
            // Words joined by one space.
            e.kind = ScriptEvent::Kind::Text;
            e.text.reserve(line.size());
            for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
                if (!e.text.empty()) e.text += ' ';
                e.text += word;
            }
            if (e.text.empty()) return fail("text needs the text to type");
            e.text.shrink_to_fit();
            return e;
        }
        // One more than any event takes is enough to refuse the line.
        std::vector<std::string_view> args;
        for (std::string_view a = words.next(); !a.empty() && args.size() < 3; a = words.next()) args.push_back(a);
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
        } else {
            return fail("unknown event " + excerpt(kind));
        }
        return e;
    }
    return std::nullopt;
}

ScriptParse parse_touch_script(std::string_view text) {
    ScriptParse r;
    ScriptReader reader;
    while (auto e = reader.next(text)) r.events.push_back(std::move(*e));
    r.error = reader.error();
    if (!r.error.empty()) r.events.clear();
    return r;
}

std::string check_touch_script(std::string_view text) {
    ScriptReader reader;
    while (reader.next(text)) {
    }
    return reader.error();
}

void TouchScriptPlayer::apply(std::uint64_t frame, InputFrame& in) {
    finger_.begin_frame();
    for (; pending_ && pending_->frame <= frame; pending_ = reader_.next(text_)) {
        const ScriptEvent& e = *pending_;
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
