#include "persistence/savegame.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "save_fixture.hpp"

namespace zv {
namespace {

using test::expect_saved_globals_equal;
using test::played_game;

class Savegame : public test::SaveFolder {};

TEST_F(Savegame, RoundTripGivesBackEveryKeyAndEveryRecordInOrder) {
    const CampaignGlobals saved = played_game();
    ASSERT_TRUE(savegame_save(saved, storage()));
    CampaignGlobals loaded;
    const SaveLoadReport report = savegame_load(loaded, storage());
    EXPECT_EQ(report.result, SaveLoad::Loaded);
    EXPECT_TRUE(report.skipped.empty());
    expect_saved_globals_equal(loaded, saved);
    ASSERT_FALSE(loaded.LIST_Overworld[0]) << "the cleared marker keeps its place";
    EXPECT_EQ(files(), std::vector<std::string>{save_name()});
}

TEST_F(Savegame, RoundTripAcrossManyMaps) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const CampaignGlobals saved = played_game(seed);
        ASSERT_TRUE(savegame_save(saved, storage()));
        CampaignGlobals loaded;
        ASSERT_EQ(savegame_load(loaded, storage()).result, SaveLoad::Loaded);
        ASSERT_EQ(loaded.LIST_Overworld, saved.LIST_Overworld) << "seed " << seed;
    }
}

TEST_F(Savegame, FileIsOneMapOfTwentyFiveKeysInOrderThenAZeroByte) {
    const CampaignGlobals g = played_game();
    ASSERT_TRUE(savegame_save(g, storage()));
    const std::string bytes = read_raw(save_name());
    const std::string text = savegame_text(g);
    ASSERT_EQ(bytes.size(), text.size() + 1);
    EXPECT_EQ(bytes.back(), '\0');
    EXPECT_EQ(bytes.find('\0'), text.size());

    const auto map = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items()) keys.push_back(key);
    const std::vector<std::string> expected = {"Boss",           "Faction",
                                               "Biome",          "Coin",
                                               "Scrap",          "Gem",
                                               "LIST_Equip[0]",  "LIST_Equip[1]",
                                               "LIST_Equip[2]",  "Equip[0]",
                                               "Equip[1]",       "Equip[2]",
                                               "Company",        "Logo",
                                               "LIST_logos",     "Ship",
                                               "LIST_ships",     "Captain",
                                               "Engineer",       "LIST_crew",
                                               "Milestone",      "Overworld_Location",
                                               "GRID_Overworld", "LIST_Overworld",
                                               "Array_Equip"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(std::vector<std::string>(savegame_keys().begin(), savegame_keys().end()), expected);

    // The star map is a JSON array inside a text: -1 for a cleared place, else a record by field name.
    ASSERT_TRUE(map["LIST_Overworld"].is_string());
    const auto list = nlohmann::ordered_json::parse(map["LIST_Overworld"].get<std::string>());
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), g.LIST_Overworld.size());
    EXPECT_EQ(list[0], -1);
    std::vector<std::string> fields;
    for (const auto& [key, value] : list[1].items()) fields.push_back(key);
    EXPECT_EQ(fields, (std::vector<std::string>{"x", "y", "type", "faction", "name", "description", "namenum", "threat",
                                                "coin", "waves", "mine", "planet", "ambience", "boss"}));
    EXPECT_EQ(list[1]["name"], g.LIST_Overworld[1]->name);
    EXPECT_TRUE(map["Array_Equip"].is_array()) << "the table is a nested array, not a text";
    EXPECT_EQ(map["Coin"], 12345);
}

TEST_F(Savegame, MissingKeysKeepTheirDefaults) {
    write_raw(save_name(), std::string(R"({"Gem":5,"Unknown":[1,2]})") + '\0');
    CampaignGlobals g;
    const SaveLoadReport report = savegame_load(g, storage());
    EXPECT_EQ(report.result, SaveLoad::Loaded);
    EXPECT_TRUE(report.skipped.empty());
    CampaignGlobals expected;
    expected.Gem = 5;
    expect_saved_globals_equal(g, expected);
    EXPECT_EQ(g.Coin, 0) << "a file without currencies does not hand out a new game's 200";
    EXPECT_TRUE(g.LIST_Overworld.empty()) << "loading never generates a map";
    EXPECT_EQ(files(), std::vector<std::string>{save_name()});
}

TEST_F(Savegame, NoFileIsANewGameAndTouchesNothing) {
    CampaignGlobals g;
    EXPECT_FALSE(savegame_exists(storage()));
    EXPECT_EQ(savegame_load(g, storage()).result, SaveLoad::Missing);
    expect_saved_globals_equal(g, CampaignGlobals{});
    EXPECT_TRUE(files().empty());
}

TEST_F(Savegame, SavingTwiceLeavesOneFileWithTheNewerContent) {
    CampaignGlobals g = played_game();
    ASSERT_TRUE(savegame_save(g, storage()));
    g.Coin = 1;
    g.LIST_Overworld.pop_back();
    ASSERT_TRUE(savegame_save(g, storage()));
    EXPECT_EQ(files(), std::vector<std::string>{save_name()});
    CampaignGlobals loaded;
    savegame_load(loaded, storage());
    expect_saved_globals_equal(loaded, g);
}

TEST_F(Savegame, ANameThatIsNotUtf8IsSavedRepairedNotLost) {
    CampaignGlobals g = played_game();
    g.CompanyName = "Bad\xFF\xFEName";
    ASSERT_TRUE(savegame_save(g, storage()));
    CampaignGlobals loaded;
    ASSERT_EQ(savegame_load(loaded, storage()).result, SaveLoad::Loaded);
    EXPECT_EQ(loaded.CompanyName.rfind("Bad", 0), 0u);
    EXPECT_NE(loaded.CompanyName.find("Name"), std::string::npos);
    EXPECT_EQ(loaded.Coin, g.Coin);
}

}  // namespace
}  // namespace zv
