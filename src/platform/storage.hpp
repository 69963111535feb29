#pragma once
// Files in the per-user data folder. Names are plain file names: no folders, no
// "..", so nothing read from a save can point a write elsewhere. No operation
// follows a symbolic link at a name: a link is never read, written or replaced through.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Storage {
public:
    // An empty dir is no folder at all: nothing is found there and every write fails. Also
    // makes a write past the process's file-size limit fail instead of ending the process.
    explicit Storage(std::filesystem::path dir);

    // What an operation that must not replace anything did.
    enum class Placed {
        Done,
        Taken,   // something (a file, a folder, a link) already holds the name: nothing written
        Failed,  // an I/O error, already logged with the file's path
    };

    const std::filesystem::path& dir() const { return dir_; }
    // A regular file (not a link to one) lies at name.
    bool exists(const std::string& name) const;
    // Anything at all lies at name, even a dangling link.
    bool taken(const std::string& name) const;
    std::optional<std::string> read(const std::string& name) const;
    // Atomic: written to a fresh temporary file beside it, flushed, renamed over the old one.
    bool write(const std::string& name, const std::string& data);
    // The same, but only where nothing lies at name yet; an existing entry is never replaced.
    Placed write_new(const std::string& name, const std::string& data);
    // Renames from to a name nothing holds yet.
    Placed move_new(const std::string& from, const std::string& to);
    bool remove(const std::string& name);
    bool rename(const std::string& from, const std::string& to);
    // Both are regular files with the same bytes, or name holds exactly bytes.
    bool same_content(const std::string& a, const std::string& b) const;
    bool holds(const std::string& name, std::string_view bytes) const;
    // Names of the folder's entries, in no particular order.
    std::vector<std::string> names() const;
    // Removes the temporary files an interrupted write of name left behind: regular files
    // of the write's own pattern only, never a link or anything else. Returns how many.
    int remove_stale_temporaries(const std::string& name);

    static bool valid_name(const std::string& name);
    // Why the last write that failed did, in a few words for the player ("the disk is full");
    // empty while none has.
    std::string failure_in_words() const;
    bool a_write_failed() const { return failure_ != 0; }

    // Runs after every change that reached the disk, where the folder must also be carried
    // to longer-lived storage (a browser's).
    void set_after_change(std::function<void()> after) { after_change_ = std::move(after); }

private:
    void changed() const;
    bool named(const std::string& name) const;  // a valid name, in a folder there is

    std::filesystem::path dir_;
    int failure_ = 0;  // errno of the last failed write
    std::function<void()> after_change_;
};

}  // namespace zv
