#include "platform/storage.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include "fixtures.hpp"

namespace zv {
namespace {

TEST(StorageNames, OnlyPlainFileNamesAreValid) {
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
    // A directory where the temporary file must go makes the write fail (even as root).
    std::filesystem::create_directory(tmp / ("savedgame1.save.tmp-" + std::to_string(::getpid())));
    EXPECT_FALSE(s.write("savedgame1.save", "new save"));
    EXPECT_EQ(s.read("savedgame1.save"), "old save");
}

TEST(Storage, FailedRenameLeavesNoTemporaryFile) {
    test::TempDir tmp;
    Storage s(tmp.path());
    // The target is a non-empty folder: the rename step fails after the data was written.
    tmp.write("savedgame1.save/inner", "x");
    EXPECT_FALSE(s.write("savedgame1.save", "new save"));
    EXPECT_EQ(tmp.read("savedgame1.save/inner"), "x");
    // ... and the temporary file is cleaned up.
    EXPECT_FALSE(std::filesystem::exists(tmp / ("savedgame1.save.tmp-" + std::to_string(::getpid()))));
}

}  // namespace
}  // namespace zv
