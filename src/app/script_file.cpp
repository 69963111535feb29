#include "app/script_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/excerpt.hpp"

namespace zv {
namespace {

struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

ScriptFile read_script_file(const std::filesystem::path& path, std::size_t max_bytes) {
    ScriptFile r;
    const std::string name = shown(path);
    auto fail = [&](const std::string& why) {
        r.text.clear();
        r.error = "cannot read the input script " + name + ": " + why;
        return r;
    };
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return fail("it is a folder");
    errno = 0;
    const std::unique_ptr<std::FILE, CloseFile> f(std::fopen(path.c_str(), "rb"));
    if (!f) return fail(std::strerror(errno));
    // Grown in doubling steps the text would end up to twice its size.
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        r.text.reserve(std::min<std::uintmax_t>(size, max_bytes));
    char chunk[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
        if (n == 0) break;
        if (r.text.size() + n > max_bytes)
            return fail("larger than " +
                        (max_bytes % (1u << 20) ? std::to_string(max_bytes) + " bytes"
                                                : std::to_string(max_bytes >> 20) + " MiB") +
                        ", more than any script needs");
        r.text.append(chunk, n);
    }
    if (std::ferror(f.get())) return fail(errno ? std::strerror(errno) : "read error");
    return r;
}

}  // namespace zv
