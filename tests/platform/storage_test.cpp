/*
 * Exercises Storage against real folders, each test in its own test::TempDir. The plain tests
 * cover name checks, round trips, renames and removal. The failure tests break a write at two
 * stages and expect the previous content back with no extra file beside it. The PlantedLinks tests
 * put symbolic links inside the save folder and check that a file outside it keeps its content,
 * while write replaces an entry and write_new and move_new refuse one.
 */
#include "platform/storage.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "fixtures.hpp"

namespace zv {
namespace {

std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives entries in no set order, so they are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StorageNames, OnlyPlainFileNamesAreValid) {
    // The name is a std::string built with an explicit length in the last case, so the zero byte
    // reaches valid_name; a plain C string would end at "a" and count as valid.
    const struct {
        std::string name;
        bool ok;
    } cases[] = {{"savedgame1.save", true},
                 {"a", true},
                 {"name with spaces.txt", true},
                 {".hidden", true},
                 {"", false},
                 {".", false},
                 {"..", false},
                 {"../x", false},
                 {"a/b", false},
                 {"a\\b", false},
                 {"x..y", false},
                 {"/etc/passwd", false},
                 {std::string("a\0b", 3), false}};
    for (const auto& c : cases) EXPECT_EQ(Storage::valid_name(c.name), c.ok) << '"' << c.name << '"';
}

TEST(Storage, CreatesItsFolderAndRoundTripsFiles) {
    test::TempDir tmp;
    Storage s(tmp / "deep/er");
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "deep/er"));
    EXPECT_FALSE(s.exists("savedgame1.save"));
    EXPECT_EQ(s.read("savedgame1.save"), std::nullopt);

    const std::string binary("line 1\nline 2\0\xff", 15);
    ASSERT_TRUE(s.write("savedgame1.save", binary));
    EXPECT_TRUE(s.exists("savedgame1.save"));
    EXPECT_EQ(s.read("savedgame1.save"), binary);
    ASSERT_TRUE(s.write("savedgame1.save", "second"));
    EXPECT_EQ(s.read("savedgame1.save"), "second");

    // Nothing but the file itself is left behind by the atomic write.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.dir())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "savedgame1.save");
    }
    EXPECT_EQ(entries, 1);

    ASSERT_TRUE(s.rename("savedgame1.save", "backup.save"));
    EXPECT_FALSE(s.exists("savedgame1.save"));
    EXPECT_EQ(s.read("backup.save"), "second");
    EXPECT_FALSE(s.rename("missing", "other"));
    EXPECT_TRUE(s.remove("backup.save"));
    EXPECT_FALSE(s.remove("backup.save"));
}

TEST(Storage, RefusesNamesThatLeaveTheFolder) {
    test::TempDir tmp;
    Storage s(tmp / "data");
    // The file sits beside the data folder, so "../outside" names something that exists. The
    // refusals below therefore come from the name, not from a missing file.
    tmp.write("outside", "keep");
    EXPECT_FALSE(s.write("../outside", "overwritten"));
    EXPECT_FALSE(s.remove("../outside"));
    EXPECT_FALSE(s.rename("../outside", "inside"));
    EXPECT_EQ(s.read("../outside"), std::nullopt);
    EXPECT_EQ(tmp.read("outside"), "keep");
}

TEST(Storage, FailedWriteLeavesTheOldFileIntact) {
    test::TempDir tmp;
    Storage s(tmp.path());
    ASSERT_TRUE(s.write("savedgame1.save", "old save"));
    // A file size limit makes the write itself fail, as a full disk would (even as root).
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
    // the write return an error that Storage can handle.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered, so the process may raise it again afterwards without
    // privileges. The 4096 bytes written below exceed 1024, while the existing 8-byte save fits.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and handler are restored, so a failed
    // expectation cannot leave them in force for later tests.
    const bool written = s.write("savedgame1.save", std::string(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(s.read("savedgame1.save"), "old save");
    EXPECT_EQ(entries(tmp.path()), std::vector<std::string>{"savedgame1.save"}) << "no temporary file left";
}

// Links planted in the save folder, pointing out of it: nothing is written through them.
class PlantedLinks : public ::testing::Test {
protected:
    // tmp is declared before s because s is built from its path; building s also creates the data
    // folder that plant needs. The destructor body runs before the members are destroyed, so the
    // victim can still be read after each test.
    PlantedLinks() : s(tmp / "data") { tmp.write("victim", "not yours"); }
    ~PlantedLinks() override { EXPECT_EQ(tmp.read("victim"), "not yours"); }
    void plant(const std::string& name) { std::filesystem::create_symlink(tmp / "victim", tmp / "data" / name); }
    bool is_link(const std::string& name) { return std::filesystem::is_symlink(tmp / "data" / name); }

    test::TempDir tmp;
    Storage s;
};

TEST_F(PlantedLinks, AtTheOldPredictableTemporaryName) {
    // The link occupies a name made from the save's name and the process id. The write must
    // succeed anyway, and the fixture's destructor confirms that the victim was not touched.
    plant("savedgame1.save.tmp-" + std::to_string(::getpid()));
    ASSERT_TRUE(s.write("savedgame1.save", "new save"));
    EXPECT_EQ(s.read("savedgame1.save"), "new save");
}

TEST_F(PlantedLinks, AtTheFileItselfTheLinkIsNeitherReadNorWrittenThrough) {
    plant("savedgame1.save");
    // The link's target does exist, so a check that follows links would answer true here.
    EXPECT_FALSE(s.exists("savedgame1.save"));
    EXPECT_EQ(s.read("savedgame1.save"), std::nullopt);
    ASSERT_TRUE(s.write("savedgame1.save", "new save"));
    EXPECT_FALSE(is_link("savedgame1.save")) << "the link is replaced by the file";
    EXPECT_EQ(s.read("savedgame1.save"), "new save");
}

TEST_F(PlantedLinks, NewFilesNeverReplaceWhatIsThere) {
    plant("link");
    // A dangling link counts as taken too; a check that follows links would find no target and
    // treat the name as free.
    std::filesystem::create_symlink(tmp / "nowhere", tmp / "data" / "dangling");
    std::filesystem::create_directory(tmp / "data" / "folder");
    tmp.write("data/file", "kept");
    tmp.write("data/source", "moved");
    for (const char* name : {"link", "dangling", "folder", "file"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(s.taken(name));
        EXPECT_EQ(s.write_new(name, "new"), Storage::Placed::Taken);
        // A refused move must leave the source in place, since the next pass uses it again and its
        // content is checked after the loop.
        EXPECT_EQ(s.move_new("source", name), Storage::Placed::Taken);
    }
    EXPECT_TRUE(is_link("link"));
    EXPECT_TRUE(is_link("dangling"));
    EXPECT_EQ(tmp.read("data/file"), "kept");
    EXPECT_EQ(tmp.read("data/source"), "moved");

    EXPECT_EQ(s.write_new("fresh", "new"), Storage::Placed::Done);
    EXPECT_EQ(s.read("fresh"), "new");
    EXPECT_EQ(s.move_new("source", "moved"), Storage::Placed::Done);
    EXPECT_FALSE(s.taken("source"));
    EXPECT_EQ(s.read("moved"), "moved");
    EXPECT_EQ(entries(tmp / "data"), (std::vector<std::string>{"dangling", "file", "folder", "fresh", "link", "moved"}))
        << "no temporary file left";
}

TEST_F(PlantedLinks, ContentIsNotComparedThroughALink) {
    // The copy holds the same bytes as the victim, so a comparison that followed the link would
    // report a match. The false results below thus show that the link itself is refused.
    tmp.write("data/copy", "not yours");
    plant("link");
    EXPECT_FALSE(s.same_content("copy", "link"));
    EXPECT_FALSE(s.holds("link", "not yours"));
    EXPECT_TRUE(s.holds("copy", "not yours"));
    tmp.write("data/twin", "not yours");
    EXPECT_TRUE(s.same_content("copy", "twin"));
    // This differs only in the last byte and has the same length, so comparing sizes would not be
    // enough.
    tmp.write("data/other", "not yourz");
    EXPECT_FALSE(s.same_content("copy", "other"));
}

// Complements the size limit test: there the data cannot be written, here it is written but cannot
// be put in place, so cleanup is checked after both kinds of failure.
TEST(Storage, FailedRenameLeavesNoTemporaryFile) {
    test::TempDir tmp;
    Storage s(tmp.path());
    // The target is a non-empty folder: the rename step fails after the data was written.
    tmp.write("savedgame1.save/inner", "x");
    EXPECT_FALSE(s.write("savedgame1.save", "new save"));
    EXPECT_EQ(tmp.read("savedgame1.save/inner"), "x");
    // ... and the temporary file is cleaned up.
    EXPECT_EQ(entries(tmp.path()), std::vector<std::string>{"savedgame1.save"});
}

}  // namespace
}  // namespace zv
