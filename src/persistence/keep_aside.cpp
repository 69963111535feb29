#include "persistence/keep_aside.hpp"

#include <charconv>
#include <functional>
#include <limits>

#include "platform/excerpt.hpp"
#include "platform/log.hpp"

namespace zv {

namespace {

// The n of "<base><n>", or 0 for any other name.
int kept_number(const std::string& name, const std::string& base) {
    if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) return 0;
    const char* first = name.data() + base.size();
    const char* last = name.data() + name.size();
    // std::to_string writes no leading zero, so "<base>07" is not a name made here, and neither is
    // number 0.
    if (*first == '0') return 0;
    int n = 0;
    const auto [end, error] = std::from_chars(first, last, n);
    // The whole rest of the name must be digits: "3x" stops early, a number too large for int sets
    // error, and "-5" parses but fails n > 0.
    return error == std::errc() && end == last && n > 0 ? n : 0;
}

struct Existing {
    std::string same;  // a kept copy with the same bytes, if any
    int highest = 0;
};

Existing scan(const Storage& storage, const std::string& base, const std::function<bool(const std::string&)>& same) {
    Existing found;
    for (const std::string& name : storage.names()) {
        const int n = kept_number(name, base);
        if (n == 0) continue;
        if (n > found.highest) found.highest = n;
        if (!storage.exists(name)) {
            log::warn(shown(storage.dir() / name) + ": not a regular file; skipped");
            continue;
        }
        if (found.same.empty() && same(name)) found.same = name;
    }
    return found;
}

// Tries "<base><n>" for n past the highest in use until one is free; a name taken
// meanwhile (a file, a folder, a link) is skipped, never replaced.
std::string place(const std::string& base, int highest, const std::function<Storage::Placed(const std::string&)>& put) {
    // Starting past the highest leaves gaps unfilled: with 1 and 3 in use, the next is 4.
    for (int n = highest + 1; n > 0 && n < std::numeric_limits<int>::max(); ++n) {
        const std::string name = base + std::to_string(n);
        switch (put(name)) {
            case Storage::Placed::Done:
                return name;
            case Storage::Placed::Failed:
                // Only a taken name is worth another number; any other failure ends the search
                // with an empty name.
                return {};
            case Storage::Placed::Taken:
                break;
        }
    }
    return {};
}

}  // namespace

std::string keep_aside(Storage& storage, const std::string& file, std::string_view suffix) {
    const std::string base = file + std::string(suffix);
    const Existing existing =
        scan(storage, base, [&](const std::string& name) { return storage.same_content(file, name); });
    if (!existing.same.empty()) {
        if (!storage.remove(file)) log::error(shown(storage.dir() / file) + ": could not be removed");
        return existing.same;
    }
    const std::string kept =
        place(base, existing.highest, [&](const std::string& name) { return storage.move_new(file, name); });
    if (kept.empty()) log::error(shown(storage.dir() / file) + ": could not be moved aside");
    return kept;
}

std::string keep_copy_aside(Storage& storage, const std::string& file, std::string_view suffix,
                            std::string_view copy_of) {
    const std::string base = file + std::string(suffix);
    const Existing existing =
        scan(storage, base, [&](const std::string& name) { return storage.holds(name, copy_of); });
    if (!existing.same.empty()) return existing.same;
    const std::string data(copy_of);
    const std::string kept =
        place(base, existing.highest, [&](const std::string& name) { return storage.write_new(name, data); });
    if (kept.empty()) log::error(shown(storage.dir() / file) + ": could not keep a copy of its damaged content");
    return kept;
}

}  // namespace zv
