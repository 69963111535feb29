#pragma once
// Reading a touch-script file for --input: bounded, so /dev/zero or a huge file is refused
// before it eats memory, and a folder or a read error is an error, never an empty script.
#include <cstddef>
#include <filesystem>
#include <string>

namespace zv {

// An hour of play with an event every frame is about 4 MB.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

struct ScriptFile {
    std::string text;
    std::string error;  // names the file and the problem; text is empty then
};

ScriptFile read_script_file(const std::filesystem::path& path, std::size_t max_bytes = kMaxScriptBytes);

}  // namespace zv
