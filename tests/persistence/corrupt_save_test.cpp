#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "persistence/savegame.hpp"
#include "save_fixture.hpp"

namespace zv {
namespace {

using test::expect_saved_globals_equal;
using test::played_game;

class CorruptSave : public test::SaveFolder {
protected:
    std::string good_text() { return savegame_text(played_game()); }
    std::string aside(int n) const { return save_name() + ".unreadable-" + std::to_string(n); }
};

struct Unreadable {
    const char* what;
    std::function<std::string(const std::string& good)> bytes;
    friend void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.what; }
};

class UnreadableSave : public CorruptSave, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSave, IsMovedAsideUntouchedAndTheGameStartsFresh) {
    const std::string bytes = GetParam().bytes(good_text());
    write_raw(save_name(), bytes);
    CampaignGlobals g;
    const SaveLoadReport report = savegame_load(g, storage());
    EXPECT_EQ(report.result, SaveLoad::Unreadable);
    EXPECT_EQ(report.kept_as, aside(1));
    EXPECT_FALSE(savegame_exists(storage())) << "the controller now starts a new game";
    EXPECT_EQ(files(), std::vector<std::string>{aside(1)});
    EXPECT_EQ(read_raw(aside(1)), bytes) << "kept byte for byte";
    expect_saved_globals_equal(g, CampaignGlobals{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSave,
    ::testing::Values(
        Unreadable{"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        Unreadable{"last brace lost", [](const std::string& good) { return good.substr(0, good.size() - 1); }},
        Unreadable{"not JSON", [](const std::string&) { return std::string("Coin=200;Scrap=200\n") + '\0'; }},
        Unreadable{"empty", [](const std::string&) { return std::string(); }},
        Unreadable{"only the zero byte", [](const std::string&) { return std::string(1, '\0'); }},
        Unreadable{"zero byte first", [](const std::string& good) { return '\0' + good; }},
        Unreadable{"a list, not a map", [](const std::string&) { return std::string("[1,2,3]") + '\0'; }},
        Unreadable{"a bare number", [](const std::string&) { return std::string("200") + '\0'; }},
        Unreadable{"nested too deep", [](const std::string&) { return std::string(100000, '[') + '\0'; }},
        Unreadable{"huge", [](const std::string& good) { return good + std::string(2 << 20, ' ') + '\0'; }},
        Unreadable{"binary noise",
                   [](const std::string&) {
                       std::string s;
                       for (int i = 0; i < 4096; ++i) s.push_back(static_cast<char>((i * 131 + 7) % 251 + 1));
                       return s;
                   }}),
    [](const auto& p) {
        std::string name = p.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(CorruptSave, EveryUnreadableFileIsKeptUnderItsOwnNumber) {
    for (int n = 1; n <= 3; ++n) {
        write_raw(save_name(), "garbage " + std::to_string(n));
        CampaignGlobals g;
        EXPECT_EQ(savegame_load(g, storage()).kept_as, aside(n));
    }
    EXPECT_EQ(read_raw(aside(1)), "garbage 1");
    EXPECT_EQ(read_raw(aside(3)), "garbage 3");
}

// One key of a good save replaced with a value the game cannot take.
struct BadValue {
    const char* key;
    nlohmann::json value;
    std::function<void(CampaignGlobals&)> restore_default;  // what the key falls back to
    friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.key << " = " << c.value.dump().substr(0, 60); }
};

class BadValueInSave : public CorruptSave, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueInSave, OnlyThatKeyKeepsItsDefaultAndACopyIsKept) {
    const BadValue& c = GetParam();
    auto map = nlohmann::ordered_json::parse(good_text());
    ASSERT_TRUE(map.contains(c.key));
    map[c.key] = c.value;
    const std::string bytes = map.dump() + '\0';
    write_raw(save_name(), bytes);

    CampaignGlobals g;
    const SaveLoadReport report = savegame_load(g, storage());
    EXPECT_EQ(report.result, SaveLoad::Loaded);
    EXPECT_EQ(report.skipped, std::vector<std::string>{c.key});

    CampaignGlobals expected = played_game();
    c.restore_default(expected);
    expect_saved_globals_equal(g, expected);

    // The next save replaces the file, so what it held is kept beside it.
    EXPECT_TRUE(savegame_exists(storage()));
    EXPECT_EQ(report.kept_as, save_name() + ".damaged-1");
    EXPECT_EQ(read_raw(report.kept_as), bytes);
}

const CampaignGlobals kDefaults{};

std::string many_ones(int n) {
    std::string s = "[1";
    for (int i = 1; i < n; ++i) s += ",1";
    return s + "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadValueInSave,
    ::testing::Values(
        BadValue{"Boss", "yes", [](CampaignGlobals& g) { g.Boss = kDefaults.Boss; }},
        BadValue{"Faction", 2, [](CampaignGlobals& g) { g.Faction = kDefaults.Faction; }},
        BadValue{"Biome", nullptr, [](CampaignGlobals& g) { g.Biome = kDefaults.Biome; }},
        BadValue{"Coin", -5, [](CampaignGlobals& g) { g.Coin = 0; }},
        BadValue{"Scrap", 1e300, [](CampaignGlobals& g) { g.Scrap = 0; }},
        BadValue{"Gem", 2.5, [](CampaignGlobals& g) { g.Gem = 0; }},
        BadValue{"LIST_Equip[0]", "[5]", [](CampaignGlobals& g) { g.LIST_Equip[0].clear(); }},
        BadValue{"LIST_Equip[1]", "[0,0]", [](CampaignGlobals& g) { g.LIST_Equip[1].clear(); }},
        BadValue{"LIST_Equip[2]", nlohmann::json::array({0}), [](CampaignGlobals& g) { g.LIST_Equip[2].clear(); }},
        BadValue{"Equip[0]", 7, [](CampaignGlobals& g) { g.Equip[0] = -1; }},
        BadValue{"Equip[1]", "1", [](CampaignGlobals& g) { g.Equip[1] = -1; }},
        BadValue{"Equip[2]", -2, [](CampaignGlobals& g) { g.Equip[2] = -1; }},
        BadValue{"Company", std::string(5000, 'A'), [](CampaignGlobals& g) { g.CompanyName = kDefaults.CompanyName; }},
        BadValue{"Logo", "4", [](CampaignGlobals& g) { g.CompanyLogo = 0; }},
        BadValue{"LIST_logos", "[1,\"a\"]", [](CampaignGlobals& g) { g.LIST_logos.clear(); }},
        BadValue{"Ship", nlohmann::json::object(), [](CampaignGlobals& g) { g.Ship = 0; }},
        BadValue{"LIST_ships", many_ones(1000),
                 [](CampaignGlobals& g) { g.LIST_ships.clear(); }},
        BadValue{"Captain", true, [](CampaignGlobals& g) { g.Captain = 0; }},
        BadValue{"Engineer", 1e9, [](CampaignGlobals& g) { g.Engineer = 0; }},
        BadValue{"LIST_crew", "not json", [](CampaignGlobals& g) { g.LIST_crew.clear(); }},
        BadValue{"Milestone", "9", [](CampaignGlobals& g) { g.Milestone = 0; }},
        BadValue{"Overworld_Location", 500, [](CampaignGlobals& g) { g.Overworld_Location = -1; }},
        BadValue{"GRID_Overworld", R"({"width":6,"height":6,"cells":[1,2,3]})",
                 [](CampaignGlobals& g) {
                     g.GRID_Overworld = kDefaults.GRID_Overworld;
                 }},
        BadValue{"LIST_Overworld", R"([-1,{"x":0.5}])",
                 [](CampaignGlobals& g) {
                     g.LIST_Overworld.clear();
                     g.Overworld_Location = -1;  // it pointed into the list that is gone
                 }},
        BadValue{"Array_Equip", nlohmann::json::array({1, 2, 3}),
                 [](CampaignGlobals& g) { g.ARY_Equip = kDefaults.ARY_Equip; }}),
    [](const auto& p) {
        std::string name = p.param.key;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Values of the right type that would still break a reader: each is refused.
TEST_F(CorruptSave, ValuesOutsideTheGameAreRefused) {
    struct Case {
        const char* what;
        const char* key;
        std::function<void(nlohmann::json&)> spoil;  // applied to the parsed inner value
    };
    const Case cases[] = {
        {"record beyond the grid", "LIST_Overworld", [](nlohmann::json& j) { j[1]["x"] = 40.5; }},
        {"record at NaN-like huge x", "LIST_Overworld", [](nlohmann::json& j) { j[1]["x"] = 1e308; }},
        {"threat 9", "LIST_Overworld", [](nlohmann::json& j) { j[1]["threat"] = 9; }},
        {"a field missing", "LIST_Overworld", [](nlohmann::json& j) { j[1].erase("waves"); }},
        {"a name of 10000 bytes", "LIST_Overworld", [](nlohmann::json& j) { j[1]["name"] = std::string(10000, 'n'); }},
        {"a grid of 1000 columns", "GRID_Overworld", [](nlohmann::json& j) { j["width"] = 1000; }},
        {"a grid cell code 7", "GRID_Overworld", [](nlohmann::json& j) { j["cells"][0] = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = nlohmann::ordered_json::parse(good_text());
        auto inner = nlohmann::json::parse(map[c.key].get<std::string>());
        c.spoil(inner);
        map[c.key] = inner.dump();
        write_raw(save_name(), map.dump() + '\0');
        CampaignGlobals g;
        const SaveLoadReport report = savegame_load(g, storage());
        EXPECT_EQ(report.result, SaveLoad::Loaded);
        EXPECT_EQ(report.skipped, std::vector<std::string>{c.key});
        EXPECT_EQ(g.Coin, 12345) << "the rest still loads";
    }
}

TEST_F(CorruptSave, LevelsAboveTheCapAreRefused) {
    auto map = nlohmann::ordered_json::parse(good_text());
    map["Array_Equip"][0][0][1] = 6;
    write_raw(save_name(), map.dump() + '\0');
    CampaignGlobals g;
    EXPECT_EQ(savegame_load(g, storage()).skipped, std::vector<std::string>{"Array_Equip"});
    EXPECT_EQ(g.ARY_Equip, CampaignGlobals{}.ARY_Equip);
}

TEST_F(CorruptSave, ALocationPastAShortListIsCleared) {
    CampaignGlobals saved = played_game();
    saved.Overworld_Location = static_cast<int>(saved.LIST_Overworld.size());
    ASSERT_TRUE(savegame_save(saved, storage()));
    CampaignGlobals g;
    const SaveLoadReport report = savegame_load(g, storage());
    EXPECT_EQ(g.Overworld_Location, -1);
    EXPECT_EQ(g.LIST_Overworld, saved.LIST_Overworld);
    EXPECT_TRUE(report.kept_as.empty());
}

}  // namespace
}  // namespace zv
