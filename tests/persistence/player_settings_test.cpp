// The settings file: defaults when it is missing, every field kept through a save and
// a load, and a damaged file kept aside whatever is wrong with it.
#include "persistence/player_settings.hpp"

#include <gtest/gtest.h>

#include "save_fixture.hpp"

namespace zv::test {
namespace {

const std::string kFile(kSettingsFile);

class SettingsFile : public SaveFolder {};

TEST_F(SettingsFile, MissingGivesTheDefaultsAndEveryFieldComesBack) {
    SettingsLoad none = load_player_settings(storage());
    EXPECT_EQ(none.settings, PlayerSettings{});
    EXPECT_TRUE(none.kept_as.empty());

    PlayerSettings s;
    s.music_volume = 0;
    s.sound_volume = 70;
    s.screen_shake = false;
    s.vibration = false;
    s.window = WindowPlace{-40, 12, 506, 900, true};
    ASSERT_TRUE(save_player_settings(storage(), s));
    EXPECT_EQ(load_player_settings(storage()).settings, s);
    EXPECT_FALSE(storage().exists(std::string(save_settings::kSaveFile))) << "the save file is not touched";
}

TEST_F(SettingsFile, ADamagedFileIsKeptAsideWithItsProblemNamedAndTheDefaultsUsed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"version\": 1, \"music_vol", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"version\": 2}", "unknown version"},
        {"{\"version\": 1, \"music_volume\": 101}", "\"music_volume\" must be a whole number from 0 to 100"},
        {"{\"version\": 1, \"sound_volume\": 50.5}", "\"sound_volume\" must be a whole number from 0 to 100"},
        {"{\"version\": 1, \"screen_shake\": \"no\"}", "\"screen_shake\" must be true or false"},
        {"{\"version\": 1, \"window\": {\"x\": 0, \"y\": 0, \"w\": 0, \"h\": 700}}", "\"window\" needs whole numbers"},
        {"{\"version\": 1, \"window\": {\"x\": 0, \"y\": 0, \"w\": 9, \"h\": 7, \"fullscreen\": 1}}",
         "\"fullscreen\" must be true or false"},
    };
    int n = 0;
    for (const Case& c : cases) {
        PlayerSettings parsed;
        EXPECT_NE(parse_player_settings(c.text, parsed).find(c.problem), std::string::npos) << c.text;
        ASSERT_TRUE(storage().write(kFile, c.text));
        const SettingsLoad r = load_player_settings(storage());
        EXPECT_EQ(r.settings, PlayerSettings{}) << c.text;
        EXPECT_EQ(r.kept_as, kFile + ".damaged-" + std::to_string(++n)) << c.text;
        EXPECT_EQ(storage().read(r.kept_as), std::string(c.text));
        EXPECT_FALSE(storage().exists(kFile)) << "the next load starts from the defaults again";
    }
}

TEST_F(SettingsFile, TheLoadRemovesTheTemporaryFileAnInterruptedWriteLeft) {
    const std::string left = kFile + ".tmp-00112233445566ff";
    write_raw(left, "half");
    load_player_settings(storage());
    EXPECT_FALSE(std::filesystem::exists(path(left)));
}

}  // namespace
}  // namespace zv::test
