#include "app/cli.hpp"

#include <charconv>

namespace zv {
namespace {

bool parse_u64(const std::string& s, std::uint64_t& out) {
    if (s.empty()) return false;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end;
}

bool parse_size(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    std::uint64_t a = 0, b = 0;
    if (x == std::string::npos || !parse_u64(s.substr(0, x), a) || !parse_u64(s.substr(x + 1), b)) return false;
    if (a == 0 || b == 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

const char* usage() {
    return "usage: zorvane [--headless] [--seed N] [--frames N] [--input FILE] [--save-dir DIR]\n"
           "               [--window WxH] [--screenshot FRAME:FILE.png]... [--dump-state FILE] [--dev]\n"
           "  --headless         no window and no audio device; runs as fast as it can (600 frames unless --frames)\n"
           "  --seed N           seed the random engine (the same seed replays the same game)\n"
           "  --frames N         stop after N frames\n"
           "  --input FILE       touch script, one event a line: FRAME down X Y | move X Y | up | key NAME |\n"
           "                     back | text STRING | quit   (# starts a comment)\n"
           "  --save-dir DIR     save folder (default: the per-user data folder)\n"
           "  --window WxH       display size the screen is computed from (default 540x960)\n"
           "  --screenshot F:P   write the screen to P after frame F is drawn (repeatable)\n"
           "  --dump-state FILE  at exit, write the game's main state as JSON\n"
           "  --dev              developer tools present\n";
}

CliResult parse_command_line(const std::vector<std::string>& args) {
    CommandLine c;
    auto fail = [](std::string msg) { return CliResult{std::nullopt, std::move(msg)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--dev") {
            c.dev = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !parse_u64(v, n)) return fail("--seed needs a whole number");
            c.seed = n;
        } else if (a == "--frames") {
            std::uint64_t n = 0;
            if (!value(v) || !parse_u64(v, n)) return fail("--frames needs a whole number");
            c.frames = n;
        } else if (a == "--input") {
            if (!value(c.input)) return fail("--input needs a file");
        } else if (a == "--save-dir") {
            if (!value(c.save_dir)) return fail("--save-dir needs a folder");
        } else if (a == "--dump-state") {
            if (!value(c.dump_state)) return fail("--dump-state needs a file");
        } else if (a == "--window") {
            if (!value(v) || !parse_size(v, c.window_w, c.window_h)) return fail("--window needs WxH, e.g. 1080x2400");
        } else if (a == "--screenshot") {
            const auto colon = value(v) ? v.find(':') : std::string::npos;
            Screenshot s;
            if (colon == std::string::npos || !parse_u64(v.substr(0, colon), s.frame) || colon + 1 >= v.size())
                return fail("--screenshot needs FRAME:FILE.png");
            s.file = v.substr(colon + 1);
            c.screenshots.push_back(s);
        } else {
            return fail("unknown option: " + a);
        }
    }
    return {c, {}};
}

}  // namespace zv
