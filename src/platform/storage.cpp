#include "platform/storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log.hpp"

namespace zv {
namespace fs = std::filesystem;

namespace {

std::string errno_text() {
    return std::strerror(errno);
}

// Writes all of data to fd, retrying short writes.
bool write_all(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the directory entry itself reaches the disk.
void sync_dir(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Storage::Storage(fs::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) log::warn("storage: cannot create " + dir_.string() + ": " + ec.message());
}

bool Storage::valid_name(const std::string& name) {
    if (name.empty() || name == ".") return false;
    if (name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

bool Storage::exists(const std::string& name) const {
    if (!valid_name(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(dir_ / name, ec);
}

std::optional<std::string> Storage::read(const std::string& name) const {
    if (!exists(name)) return std::nullopt;
    std::ifstream in(dir_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(s).str();
}

bool Storage::write(const std::string& name, const std::string& data) {
    if (!valid_name(name)) {
        log::error("storage: refusing to write bad file name '" + name + "'");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const fs::path target = dir_ / name;
    const fs::path tmp = dir_ / (name + ".tmp-" + std::to_string(::getpid()));
    const auto fail = [&](const std::string& what) {
        log::error("storage: cannot write " + target.string() + ": " + what);
        ::unlink(tmp.c_str());
        return false;
    };

    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(tmp.filename().string() + ": " + errno_text());
    const bool written = write_all(fd, data);
    const std::string write_error = written ? "" : errno_text();
    const bool synced = written && ::fsync(fd) == 0;
    const std::string sync_error = synced ? "" : errno_text();
    if (::close(fd) != 0 && written && synced) return fail("close: " + errno_text());
    if (!written) return fail(write_error);
    if (!synced) return fail("fsync: " + sync_error);
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename: " + errno_text());
    sync_dir(dir_);
    return true;
}

bool Storage::remove(const std::string& name) {
    if (!valid_name(name)) return false;
    std::error_code ec;
    return fs::remove(dir_ / name, ec);
}

bool Storage::rename(const std::string& from, const std::string& to) {
    if (!valid_name(from) || !valid_name(to) || !exists(from)) return false;
    std::error_code ec;
    fs::rename(dir_ / from, dir_ / to, ec);
    if (ec) log::error("storage: cannot rename " + from + " to " + to + ": " + ec.message());
    return !ec;
}

}  // namespace zv
