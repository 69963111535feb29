#pragma once
// Files in the per-user data folder. Names are plain file names: no folders, no
// "..", so nothing read from a save can point a write elsewhere.
#include <filesystem>
#include <optional>
#include <string>

namespace zv {

class Storage {
public:
    explicit Storage(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return dir_; }
    bool exists(const std::string& name) const;
    std::optional<std::string> read(const std::string& name) const;
    // Atomic: written to a temporary file beside it, flushed, renamed over the old one.
    bool write(const std::string& name, const std::string& data);
    bool remove(const std::string& name);
    bool rename(const std::string& from, const std::string& to);

    static bool valid_name(const std::string& name);

private:
    std::filesystem::path dir_;
};

}  // namespace zv
