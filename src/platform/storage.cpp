#include "platform/storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/excerpt.hpp"
#include "platform/log.hpp"

namespace zv {
namespace fs = std::filesystem;

namespace {

std::string errno_text() {
    return std::strerror(errno);
}

// Closes on every path out.
class Fd {
public:
    // Takes ownership of fd. A negative value from a failed open is accepted; callers test get()
    // for it.
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by then it could belong to another open file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, so a failing close is seen (on some file systems it reports the write error).
    bool close() {
        const int fd = fd_;
        // Given up before the close, so the destructor doesn't close it again even when this close
        // fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes all of data to fd, retrying short writes.
bool write_all(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // May take only part: if 4 of 10 bytes go out, p moves on by 4 and the loop writes the
        // other 6. Empty data never gets here and counts as success.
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

// Up to size bytes; fewer only at the end of the file.
std::optional<std::string> read_some(int fd, std::size_t size) {
    std::string out(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out.data() + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Bytes already read are dropped, so a caller can't mistake part of a file for the
            // whole.
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

// Opens a regular file for reading without following a link at its name. Non-blocking
// at first: opening a FIFO waits for a writer that may never come.
int open_regular(const fs::path& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The rename is only durable once the directory entry itself reaches the disk.
void sync_dir(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // No failure is reported from here: callers come after the new name is already in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

constexpr std::string_view kTmpMark = ".tmp-";
constexpr std::size_t kTmpDigits = 16;
constexpr char kHex[] = "0123456789abcdef";

// A suffix nobody can guess ahead, so no link can be planted at the temporary name.
std::string unpredictable_suffix() {
    std::random_device device;
    const std::uint32_t high = device();
    const std::uint32_t low = device();
    const std::uint64_t bits = (std::uint64_t{high} << 32) | low;
    std::string s(kTmpMark);
    for (int shift = 60; shift >= 0; shift -= 4) s.push_back(kHex[(bits >> shift) & 0xF]);
    return s;
}

// entry is "<name>.tmp-" and the digits unpredictable_suffix gives.
bool is_temporary_of(std::string_view entry, std::string_view name) {
    if (entry.size() != name.size() + kTmpMark.size() + kTmpDigits || !entry.starts_with(name) ||
        entry.substr(name.size(), kTmpMark.size()) != kTmpMark)
        return false;
    return entry.find_first_not_of(kHex, name.size() + kTmpMark.size()) == std::string_view::npos;
}

// A temporary file in dir holding data, flushed to disk; created exclusively, so it is
// always a new file and never the target of a link. Empty on failure, with the reason.
std::optional<fs::path> stage(const fs::path& dir, const std::string& name, std::string_view data, std::string& problem,
                              int& error) {
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const fs::path tmp = dir / (name + unpredictable_suffix());
        Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            error = errno;
            problem = shown(tmp.filename()) + ": " + errno_text();
            return std::nullopt;
        }
        const auto give_up = [&](const std::string& what) {
            error = errno;
            problem = what;
            ::unlink(tmp.c_str());
            return std::nullopt;
        };
        if (!write_all(fd.get(), data)) return give_up(errno_text());
        if (::fsync(fd.get()) != 0) return give_up("fsync: " + errno_text());
        if (!fd.close()) return give_up("close: " + errno_text());
        return tmp;
    }
    problem = "no free temporary name after " + std::to_string(kAttempts) + " tries";
    error = EEXIST;
    return std::nullopt;
}

// A hard link cannot replace what is there; some file systems have none.
bool links_unsupported(int error) {
    // These errors send the callers to a fallback instead of failing; EEXIST is absent because it
    // means the name is taken.
    return error == EPERM || error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

}  // namespace

Storage::Storage(fs::path dir) : dir_(std::move(dir)) {
    // Past a file-size limit a write would raise SIGXFSZ, whose default ends the process:
    // ignored, the write fails with EFBIG and is reported like any other failed write.
    std::signal(SIGXFSZ, SIG_IGN);
    if (dir_.empty()) return;  // no folder: nothing is found, nothing is written
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) log::warn("storage: cannot create " + shown(dir_) + ": " + ec.message());
}

std::string Storage::failure_in_words() const {
    switch (failure_) {
        case 0:
            return "";
        case EROFS:
        case EACCES:
        case EPERM:
            return "the save folder is read-only";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EFBIG:
            return "the file is too large to write here";
        case ENOENT:
            return dir_.empty() ? "there is no save folder" : "the save folder is gone";
        case ENOTDIR:
            return "the save folder is not a folder";
        default:
            return std::strerror(failure_);
    }
}

bool Storage::named(const std::string& name) const {
    return !dir_.empty() && valid_name(name);
}

bool Storage::valid_name(const std::string& name) {
    if (name.empty() || name == ".") return false;
    // Refused anywhere in the name, so "a..b" is turned down too. A zero byte, caught below, would
    // cut the path short at c_str().
    if (name.find("..") != std::string::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

bool Storage::exists(const std::string& name) const {
    if (!named(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(dir_ / name, ec));
}

bool Storage::taken(const std::string& name) const {
    if (!named(name)) return false;
    std::error_code ec;
    return fs::exists(fs::symlink_status(dir_ / name, ec));
}

std::optional<std::string> Storage::read(const std::string& name) const {
    if (!named(name)) return std::nullopt;
    struct stat st {};
    Fd fd(open_regular(dir_ / name, st));
    if (fd.get() < 0) return std::nullopt;
    return read_some(fd.get(), static_cast<std::size_t>(st.st_size));
}

bool Storage::write(const std::string& name, const std::string& data) {
    if (!named(name)) {
        if (dir_.empty()) failure_ = ENOENT;
        log::error(dir_.empty() ? "storage: no save folder, " + excerpt(name) + " is not written"
                                : "storage: refusing to write bad file name " + excerpt(name));
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);
    const fs::path target = dir_ / name;
    std::string problem;
    const auto tmp = stage(dir_, name, data, problem, failure_);
    if (!tmp) {
        log::error("storage: cannot write " + shown(target) + ": " + problem);
        return false;
    }
    // A link at the target is replaced, not written through.
    if (::rename(tmp->c_str(), target.c_str()) != 0) {
        failure_ = errno;
        log::error("storage: cannot write " + shown(target) + ": rename: " + errno_text());
        ::unlink(tmp->c_str());
        return false;
    }
    changed();
    return true;
}

Storage::Placed Storage::write_new(const std::string& name, const std::string& data) {
    if (!named(name)) {
        log::error(dir_.empty() ? "storage: no save folder, " + excerpt(name) + " is not written"
                                : "storage: refusing to write bad file name " + excerpt(name));
        return Placed::Failed;
    }
    const fs::path target = dir_ / name;
    if (taken(name)) return Placed::Taken;
    std::string problem;
    const auto tmp = stage(dir_, name, data, problem, failure_);
    if (!tmp) {
        log::error("storage: cannot write " + shown(target) + ": " + problem);
        return Placed::Failed;
    }
    Placed placed = Placed::Done;
    if (::link(tmp->c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (error == EEXIST) {
            placed = Placed::Taken;
        } else if (links_unsupported(error)) {
            // Without links, exclusive creation of the target itself still never replaces anything.
            Fd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (fd.get() < 0) {
                placed = errno == EEXIST ? Placed::Taken : Placed::Failed;
                if (placed == Placed::Failed) problem = errno_text();
            } else if (!write_all(fd.get(), data) || ::fsync(fd.get()) != 0 || !fd.close()) {
                problem = errno_text();
                ::unlink(target.c_str());
                placed = Placed::Failed;
            }
        } else {
            problem = "link: " + std::string(std::strerror(error));
            placed = Placed::Failed;
        }
    }
    ::unlink(tmp->c_str());
    if (placed == Placed::Failed) log::error("storage: cannot write " + shown(target) + ": " + problem);
    if (placed == Placed::Done) changed();
    return placed;
}

Storage::Placed Storage::move_new(const std::string& from, const std::string& to) {
    if (!named(from) || !named(to) || !exists(from)) return Placed::Failed;
    if (taken(to)) return Placed::Taken;
    const fs::path source = dir_ / from, target = dir_ / to;
    const auto fail = [&](const std::string& what) {
        log::error("storage: cannot move " + shown(source) + " to " + shown(target) + ": " + what);
        return Placed::Failed;
    };
    if (::link(source.c_str(), target.c_str()) == 0) {
        if (::unlink(source.c_str()) != 0) {
            const std::string why = errno_text();
            ::unlink(target.c_str());
            return fail("unlink: " + why);
        }
    } else if (errno == EEXIST) {
        return Placed::Taken;
    } else if (links_unsupported(errno)) {
        // Checked just above; only a file created in this instant could be replaced.
        if (::rename(source.c_str(), target.c_str()) != 0) return fail("rename: " + errno_text());
    } else {
        return fail("link: " + errno_text());
    }
    changed();
    return Placed::Done;
}

bool Storage::remove(const std::string& name) {
    if (!named(name)) return false;
    std::error_code ec;
    const bool removed = fs::remove(dir_ / name, ec);
    if (removed) changed();
    return removed;
}

bool Storage::rename(const std::string& from, const std::string& to) {
    if (!named(from) || !named(to) || !exists(from)) return false;
    std::error_code ec;
    fs::rename(dir_ / from, dir_ / to, ec);
    if (ec)
        log::error("storage: cannot rename " + shown(dir_ / from) + " to " + shown(dir_ / to) + ": " + ec.message());
    if (!ec) changed();
    return !ec;
}

void Storage::changed() const {
    sync_dir(dir_);
    if (after_change_) after_change_();
}

bool Storage::same_content(const std::string& a, const std::string& b) const {
    if (!named(a) || !named(b)) return false;
    struct stat sa {
    }, sb{};
    Fd fa(open_regular(dir_ / a, sa));
    Fd fb(open_regular(dir_ / b, sb));
    if (fa.get() < 0 || fb.get() < 0 || sa.st_size != sb.st_size) return false;
    // In blocks: an unreadable file can be any size.
    constexpr std::size_t kBlock = 1 << 16;
    for (;;) {
        const auto ba = read_some(fa.get(), kBlock);
        const auto bb = read_some(fb.get(), kBlock);
        if (!ba || !bb || *ba != *bb) return false;
        if (ba->size() < kBlock) return true;
    }
}

bool Storage::holds(const std::string& name, std::string_view bytes) const {
    if (!named(name)) return false;
    struct stat st {};
    Fd fd(open_regular(dir_ / name, st));
    if (fd.get() < 0 || static_cast<std::size_t>(st.st_size) != bytes.size()) return false;
    const auto content = read_some(fd.get(), bytes.size() + 1);
    return content && *content == bytes;
}

std::vector<std::string> Storage::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms end the loop instead of throwing: a missing folder gives an empty list,
    // a later error the names found so far. Nothing is filtered, so subfolders and leftover
    // temporary files appear too.
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        out.push_back(it->path().filename().string());
    return out;
}

int Storage::remove_stale_temporaries(const std::string& name) {
    if (!named(name)) return 0;
    int removed = 0;
    for (const std::string& entry : names()) {
        if (!is_temporary_of(entry, name)) continue;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(dir_ / entry, ec))) continue;
        // unlink removes the entry itself, never what a link there would point at.
        if (::unlink((dir_ / entry).c_str()) == 0)
            ++removed;
        else
            log::warn("storage: cannot remove the stale " + shown(dir_ / entry) + ": " + errno_text());
    }
    if (removed > 0)
        log::info("storage: removed " + std::to_string(removed) + " temporary file(s) an interrupted save of " +
                  shown(dir_ / name) + " left");
    return removed;
}

}  // namespace zv
