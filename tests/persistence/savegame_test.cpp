#include "persistence/savegame.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "customization/company_name.hpp"
#include "save_fixture.hpp"
#include "starmap/overworld.hpp"

namespace zv {
namespace {

using test::expect_saved_globals_equal;
using test::played_game;

class Savegame : public test::SaveFolder {};

TEST_F(Savegame, RoundTripGivesBackEveryKeyAndEveryRecordInOrder) {
    const CampaignGlobals saved = played_game();
    ASSERT_TRUE(savegame_save(saved, storage()));
    // Starts from defaults, which played_game moved away from, so a key the load forgets shows up
    // as a difference.
    CampaignGlobals loaded;
    const SaveLoadReport report = load(loaded);
    EXPECT_EQ(report.result, SaveLoad::Loaded);
    EXPECT_TRUE(report.skipped.empty());
    expect_saved_globals_equal(loaded, saved);
    ASSERT_FALSE(loaded.LIST_Overworld[0]) << "the cleared marker keeps its place";
    EXPECT_EQ(files(), std::vector<std::string>{save_name()});
}

TEST_F(Savegame, RoundTripAcrossManyMaps) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const CampaignGlobals saved = played_game(seed);
        // The thirty rounds share one file name, so each save must fully replace the one before.
        ASSERT_TRUE(savegame_save(saved, storage()));
        CampaignGlobals loaded;
        ASSERT_EQ(load(loaded).result, SaveLoad::Loaded);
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
    // The first zero byte sits right after the text, so none occurs inside it and a reader that
    // stops at a zero gets the whole JSON.
    EXPECT_EQ(bytes.find('\0'), text.size());

    // ordered_json keeps keys in file order; the plain json type would sort them, and the order
    // check below would mean nothing.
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
    // savegame_keys() must name the same 25 keys in the same order as the writer, so a new key has
    // to be added to both and to this list.
    EXPECT_EQ(std::vector<std::string>(savegame_keys().begin(), savegame_keys().end()), expected);

    // The star map is a JSON array inside a text: -1 for a cleared place, else a record by field name.
    ASSERT_TRUE(map["LIST_Overworld"].is_string());
    // A second parse is needed because the first one yields this value only as a string.
    const auto list = nlohmann::ordered_json::parse(map["LIST_Overworld"].get<std::string>());
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), g.LIST_Overworld.size());
    // played_game cleared record 0 when the ship left it, and the marker holds its place so that
    // indices such as Overworld_Location still point at the right record.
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
    // The zero byte is appended as a char because one inside the literal would cut the string
    // short. The unknown key must be ignored without being listed as skipped.
    write_raw(save_name(), std::string(R"({"Gem":5,"Unknown":[1,2]})") + '\0');
    CampaignGlobals g;
    const SaveLoadReport report = load(g);
    EXPECT_EQ(report.result, SaveLoad::Loaded);
    EXPECT_TRUE(report.skipped.empty());
    CampaignGlobals expected;
    expected.Gem = 5;
    // The file has no star map, so the load generates one; the expected game gets the same map
    // from the same seed.
    test::make_fresh_star_map(expected);
    expect_saved_globals_equal(g, expected);
    EXPECT_EQ(g.Coin, 0) << "a file without currencies does not hand out a new game's 200";
    EXPECT_EQ(files(), std::vector<std::string>{save_name()});
}

// Long play as the star map code makes it: the player takes mining sites first, so the
// regular places stay live, the map rarely regenerates and each top-up appends. The game
// kept is the one whose star map had grown longest.
CampaignGlobals long_played_game() {
    CampaignGlobals g = played_game();
    CampaignGlobals longest = g;
    Random rng(2024);
    for (int warp = 0; warp < 1500; ++warp) {
        gen_Overworld(g, rng);  // the navigation screen opens
        int pick = -1;
        for (int pass = 0; pass < 2 && pick < 0; ++pass) {
            for (int i = 0; i < static_cast<int>(g.LIST_Overworld.size()) && pick < 0; ++i) {
                const OverworldEntry& e = g.LIST_Overworld[static_cast<std::size_t>(i)];
                if (i != g.Overworld_Location && e && (pass == 1 || e->mine == 1)) pick = i;
            }
        }
        g.Overworld_Selected = pick;
        scr_update_loc(g);  // the warp arrives
        g.Milestone += 2;   // one for the warp, one for the won fight
        g.Coin += 500;
        if (g.LIST_Overworld.size() > longest.LIST_Overworld.size()) longest = g;
    }
    longest.Scrap = 1'500'000'000;  // a hoard far past any early-game figure
    // The longest name the field takes, in the widest characters.
    longest.CompanyName.clear();
    for (std::size_t i = 0; i < kCompanyNameMax; ++i)
        longest.CompanyName += i % 2 ? "\xF0\x9F\x9A\x80" : "\xE6\x98\x9F";
    return longest;
}

TEST_F(Savegame, LongPlayLoadsWithEveryKeyAsWritten) {
    const CampaignGlobals saved = long_played_game();
    ASSERT_GT(saved.LIST_Overworld.size(), 64u);
    ASSERT_GT(saved.Overworld_Location, 63);
    ASSERT_GT(saved.Milestone, 1000);
    ASSERT_EQ(utf8_length(saved.CompanyName), kCompanyNameMax);
    ASSERT_TRUE(savegame_save(saved, storage()));
    CampaignGlobals loaded;
    const SaveLoadReport report = load(loaded);
    EXPECT_EQ(report.result, SaveLoad::Loaded);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_FALSE(report.fresh_star_map);
    expect_saved_globals_equal(loaded, saved);
    EXPECT_EQ(files(), std::vector<std::string>{save_name()}) << "nothing kept aside: the file was good";
}

TEST_F(Savegame, ASaveTooBigToLoadIsNotWrittenAndTheLastOneStays) {
    CampaignGlobals g = played_game();
    ASSERT_TRUE(savegame_save(g, storage()));
    const std::string before = read_raw(save_name());
    // The name alone uses up the full limit, so the rest of the JSON pushes the save over it.
    g.CompanyName = std::string(save_settings::kMaxSaveBytes, 'n');
    EXPECT_FALSE(savegame_save(g, storage()));
    EXPECT_EQ(read_raw(save_name()), before);
}

TEST_F(Savegame, NoFileIsANewGameAndTouchesNothing) {
    CampaignGlobals g;
    EXPECT_FALSE(savegame_exists(storage()));
    EXPECT_EQ(load(g).result, SaveLoad::Missing);
    // Unlike a file that lacks a star map, a missing file must not even generate one: the globals
    // stay at their defaults.
    expect_saved_globals_equal(g, CampaignGlobals{});
    EXPECT_TRUE(files().empty());
}

TEST_F(Savegame, SavingTwiceLeavesOneFileWithTheNewerContent) {
    CampaignGlobals g = played_game();
    ASSERT_TRUE(savegame_save(g, storage()));
    g.Coin = 1;
    // With a shorter coin value and one record fewer, the second save is the smaller one, so bytes
    // left over from the first would be noticed.
    g.LIST_Overworld.pop_back();
    ASSERT_TRUE(savegame_save(g, storage()));
    EXPECT_EQ(files(), std::vector<std::string>{save_name()});
    CampaignGlobals loaded;
    load(loaded);
    expect_saved_globals_equal(loaded, g);
}

TEST_F(Savegame, ANameThatIsNotUtf8IsSavedRepairedNotLost) {
    CampaignGlobals g = played_game();
    // The bytes FF and FE cannot occur in valid UTF-8. The checks below fix only the text around
    // them, not what takes their place.
    g.CompanyName = "Bad\xFF\xFEName";
    ASSERT_TRUE(savegame_save(g, storage()));
    CampaignGlobals loaded;
    ASSERT_EQ(load(loaded).result, SaveLoad::Loaded);
    // rfind with position 0 tests only the start of the string, so this is a prefix check.
    EXPECT_EQ(loaded.CompanyName.rfind("Bad", 0), 0u);
    EXPECT_NE(loaded.CompanyName.find("Name"), std::string::npos);
    EXPECT_EQ(loaded.Coin, g.Coin);
}

}  // namespace
}  // namespace zv
