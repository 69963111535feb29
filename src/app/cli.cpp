#include "app/cli.hpp"

#include <charconv>
#include <set>

#include "app/touch_script.hpp"
#include "core/screen.hpp"
#include "platform/excerpt.hpp"

namespace zv {
namespace {

// The whole string has to be digits: from_chars takes no sign or leading space for an unsigned
// type, and "12x" is refused because p stops before end. A number above 64 bits gives an error
// code. On false, out may still have been written, as 12 in that example.
bool parse_u64(const std::string& s, std::uint64_t& out) {
    if (s.empty()) return false;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end;
}

// The side limit follows kMaxWindowSide, but the shape limits are plain text and must be kept in
// step with the display aspects by hand.
std::string window_range() {
    return "each side 1 to " + std::to_string(kMaxWindowSide) +
           " pixels, width over height from 9:32 to 32:9 (e.g. 540x960, 1080x2400, 1920x1080)";
}

// Empty when the size is usable, else why not.
std::string parse_window(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    std::uint64_t a = 0, b = 0;
    // The npos test has to come first, since the substr calls rely on a real position. "540x960x2"
    // fails here because "960x2" is not a number.
    if (x == std::string::npos || !parse_u64(s.substr(0, x), a) || !parse_u64(s.substr(x + 1), b))
        return "--window needs WxH, got " + excerpt(s) + "; accepted: " + window_range();
    const auto side = static_cast<std::uint64_t>(kMaxWindowSide);
    // A zero height gives infinity or NaN in floating point, not a trap, and the b == 0 test below
    // then refuses it. For 540x960 the aspect is 0.5625.
    const double aspect = static_cast<double>(a) / static_cast<double>(b);
    if (a == 0 || b == 0 || a > side || b > side || aspect < kMinDisplayAspect || aspect > kMaxDisplayAspect)
        return "--window " + excerpt(s) + " is outside the accepted range: " + window_range();
    // Both sides are at most kMaxWindowSide by now, so the casts lose nothing. On an error w and h
    // keep their earlier values.
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return {};
}

// The first screenshot the run ends before, or empty.
std::string unreachable_screenshot(const CommandLine& c, bool frames_from_script = false) {
    const auto limit = c.frame_limit();
    if (!limit) return {};
    for (const Screenshot& s : c.screenshots) {
        if (s.frame < *limit) continue;
        const std::string n = std::to_string(*limit);
        return "--screenshot " + excerpt(std::to_string(s.frame) + ":" + s.file) +
               " asks for a frame past the last one, " +
               (*limit ? std::to_string(*limit - 1) : std::string("none (no frame runs)")) +
               (frames_from_script ? " (the script's # frames: " + n + ")"
                : c.frames         ? " (--frames " + n + ")"
                                   : " (headless runs " + n + " frames unless --frames)");
    }
    return {};
}

}  // namespace

std::string apply_script_header(CommandLine& c, const ScriptHeader& h) {
    if (!c.seed) c.seed = h.seed;
    const bool frames_from_script = !c.frames && h.frames;
    if (!c.frames) c.frames = h.frames;
    if (std::string why = unreachable_screenshot(c, frames_from_script); !why.empty()) return why;
    if (h.flags.empty()) return {};
    const CliResult flags = parse_command_line(h.flags);
    if (!flags.line) return "# flags: " + flags.error;
    const CommandLine& f = *flags.line;
    if (f.seed || f.frames || !f.input.empty() || !f.save_dir.empty() || !f.screenshots.empty() ||
        !f.dump_state.empty() || !f.frame_hashes.empty() || f.headless || f.help)
        return "# flags: only --dev and --draw-twice belong in a script";
    c.dev = c.dev || f.dev;
    c.draw_twice = c.draw_twice || f.draw_twice;
    return {};
}

const char* usage() {
    return "usage: zorvane [--headless] [--seed N] [--frames N] [--input FILE] [--save-dir DIR]\n"
           "               [--window WxH] [--screenshot FRAME:FILE.png]... [--dump-state FILE]\n"
           "               [--frame-hashes FILE] [--dev] [--draw-twice] [--help] [--version]\n"
           "  --headless         no window and no audio device; runs as fast as it can (600 frames unless --frames)\n"
           "  --seed N           seed the random engine (the same seed replays the same game)\n"
           "  --frames N         stop after N frames (frames 0 to N-1)\n"
           "  --input FILE       touch script, one event a line: FRAME down X Y | move X Y | up | key NAME |\n"
           "                     back | text STRING | quit   (# starts a comment; at most 16 MiB)\n"
           "  --save-dir DIR     save folder (default: the per-user data folder)\n"
           "  --window WxH       display size the screen is computed from on a desktop (default 540x960, the\n"
           "                     window then fitted to the screen); each side 1 to 16384, width over height from\n"
           "                     9:32 to 32:9; a landscape size shows the portrait game whole, bars beside it\n"
           "  --screenshot F:P   write the screen to P after frame F is drawn (repeatable)\n"
           "  --dump-state FILE  at exit, write the game's main state as JSON\n"
           "  --frame-hashes FILE  write the state's hash after every frame, one a line\n"
           "  --dev              developer tools present\n"
           "  --draw-twice       call every draw handler twice a frame (the game must play the same)\n"
           "  --help, --version  this text; the game's version\n"
           "Exit status: 0 done, 1 the run failed (no display, assets, a file not written), 2 bad command line\n";
}

CliResult parse_command_line(const std::vector<std::string>& args) {
    CommandLine c;
    auto fail = [](std::string msg) { return CliResult{std::nullopt, std::move(msg)}; };
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            c.headless = true;
            continue;
        }
        if (a == "--dev") {
            c.dev = true;
            continue;
        }
        if (a == "--draw-twice") {
            c.draw_twice = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            c.help = true;
            continue;
        }
        if (a == "--version") {
            c.version = true;
            continue;
        }
        if (a != "--seed" && a != "--frames" && a != "--input" && a != "--save-dir" && a != "--dump-state" &&
            a != "--frame-hashes" && a != "--window" && a != "--screenshot")
            return fail("unknown option: " + excerpt(a));
        // Every other option takes one value. Given twice, one of them would be dropped
        // without a word; --screenshot alone is meant to repeat.
        if (a != "--screenshot" && !seen.insert(a).second) return fail(a + " is given twice");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (v.empty()) return fail(a + " needs a value, got an empty one");
        if (a == "--seed") {
            std::uint64_t n = 0;
            if (!parse_u64(v, n)) return fail("--seed needs a whole number, got " + excerpt(v));
            c.seed = n;
        } else if (a == "--frames") {
            std::uint64_t n = 0;
            if (!parse_u64(v, n)) return fail("--frames needs a whole number, got " + excerpt(v));
            c.frames = n;
        } else if (a == "--input") {
            c.input = v;
        } else if (a == "--save-dir") {
            c.save_dir = v;
        } else if (a == "--dump-state") {
            c.dump_state = v;
        } else if (a == "--frame-hashes") {
            c.frame_hashes = v;
        } else if (a == "--window") {
            if (auto why = parse_window(v, c.window_w, c.window_h); !why.empty()) return fail(why);
            c.window_given = true;
        } else {
            const auto colon = v.find(':');
            Screenshot s;
            if (colon == std::string::npos || !parse_u64(v.substr(0, colon), s.frame) || colon + 1 >= v.size())
                return fail("--screenshot needs FRAME:FILE.png, got " + excerpt(v));
            s.file = v.substr(colon + 1);
            c.screenshots.push_back(s);
        }
    }
    // A script's header may still set the frames: its screenshots are checked once it is read.
    if (c.input.empty())
        if (std::string why = unreachable_screenshot(c); !why.empty()) return fail(why);
    return {c, {}};
}

}  // namespace zv
