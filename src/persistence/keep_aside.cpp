#include "persistence/keep_aside.hpp"

#include "persistence/save_settings.hpp"
#include "platform/log.hpp"

namespace zv {

namespace {

std::string free_name(const Storage& storage, const std::string& file, std::string_view suffix) {
    const std::string base = file + std::string(suffix);
    std::string name;
    for (int n = 1; n <= save_settings::kMaxAsideFiles; ++n) {
        name = base + std::to_string(n);
        if (!storage.exists(name)) break;
    }
    return name;
}

}  // namespace

std::string keep_aside(Storage& storage, const std::string& file, std::string_view suffix) {
    const std::string name = free_name(storage, file, suffix);
    if (!storage.rename(file, name)) {
        log::error(file + ": could not be moved aside to " + name);
        return {};
    }
    return name;
}

std::string keep_copy_aside(Storage& storage, const std::string& file, std::string_view suffix,
                            std::string_view copy_of) {
    const std::string name = free_name(storage, file, suffix);
    if (!storage.write(name, std::string(copy_of))) {
        log::error(file + ": could not keep a copy as " + name);
        return {};
    }
    return name;
}

}  // namespace zv
