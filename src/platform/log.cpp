#include "platform/log.hpp"

#include <cstdio>
#include <string>

namespace zv::log {
namespace {

Level g_level = Level::Info;

const char* tag(Level l) {
    switch (l) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void set_level(Level l) {
    g_level = l;
}
Level level() {
    return g_level;
}

void write(Level l, std::string_view message) {
    if (l < g_level) return;
    // fwrite rather than iostreams: one call per line keeps lines whole when stderr is shared.
    std::string line;
    line.reserve(message.size() + 10);
    line += '[';
    line += tag(l);
    line += "] ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace zv::log
