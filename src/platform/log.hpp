#pragma once
// One logger with levels. Developer print lines go out at debug level.
#include <string_view>

namespace zv::log {

enum class Level { Debug, Info, Warn, Error };

void set_level(Level l);
Level level();
void write(Level l, std::string_view message);

inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warn(std::string_view m) {
    write(Level::Warn, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

}  // namespace zv::log
