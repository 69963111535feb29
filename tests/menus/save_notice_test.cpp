// A save that fails is seen: once, with the reason in a few words, and play goes on.
#include "menus/save_notice.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "game/campaign_bridge.hpp"
#include "harness/test_game.hpp"

namespace zv::test {
namespace {

bool drawn(TestGame& t, const std::string& s) {
    for (const DrawCall& c : t.renderer().calls)
        if (c.kind == DrawCall::Kind::Text && c.text == s) return true;
    return false;
}

TEST(SaveNotice, AFailedSaveIsShownOnceWithItsReasonAndPlayGoesOn) {
    TestGame t;
    t.step(4);
    // The save folder replaced by a file: nothing can be written into it.
    std::filesystem::remove_all(t.save_dir());
    std::ofstream(t.save_dir()) << "not a folder";
    game_save(t.game());
    t.step();
    EXPECT_TRUE(drawn(t, "Progress not saved"));
    EXPECT_TRUE(drawn(t, "the save folder is not a folder"));
    EXPECT_TRUE(t.storage().a_write_failed());

    game_save(t.game());  // failing again: still the one notice
    t.step();
    EXPECT_EQ(t.count("o_save_notice"), 1U);
    t.step(o_save_notice::kFrames);
    EXPECT_FALSE(drawn(t, "Progress not saved")) << "the notice stays only a few seconds";
    game_save(t.game());
    t.step();
    EXPECT_FALSE(drawn(t, "Progress not saved")) << "told once is enough";
    std::filesystem::remove(t.save_dir());
}

TEST(SaveNotice, NoSaveFolderIsSaidSoAndNothingLandsInTheWorkingFolder) {
    Storage none{std::filesystem::path()};
    EXPECT_FALSE(none.write("savedgame1.save", "x"));
    EXPECT_EQ(none.failure_in_words(), "there is no save folder");
    EXPECT_FALSE(std::filesystem::exists("savedgame1.save"));
    EXPECT_FALSE(none.exists("savedgame1.save"));
}

}  // namespace
}  // namespace zv::test
