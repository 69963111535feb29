#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>

#include "persistence/save_codec.hpp"
#include "persistence/savegame.hpp"
#include "platform/excerpt.hpp"
#include "save_fixture.hpp"
#include "starmap/overworld.hpp"

namespace zv {
namespace {

using test::expect_saved_globals_equal;
using test::played_game;

class CorruptSave : public test::SaveFolder {
protected:
    std::string good_text() { return savegame_text(played_game()); }
    // Numbers start at 1, and this series is counted apart from the one for damaged copies.
    std::string aside(int n) const { return save_name() + ".unreadable-" + std::to_string(n); }
};

// The file's content is a function because the good text comes from the fixture and exists only
// once a test runs. Cases that need no good text ignore the argument.
struct Unreadable {
    const char* what;
    std::function<std::string(const std::string& good)> bytes;
    friend void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.what; }
};

// The fixture already derives from a GoogleTest test class, so the parameter is added through
// WithParamInterface rather than TestWithParam.
class UnreadableSave : public CorruptSave, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSave, IsMovedAsideUntouchedAndTheGameStartsFresh) {
    const std::string bytes = GetParam().bytes(good_text());
    write_raw(save_name(), bytes);
    CampaignGlobals g;
    const SaveLoadReport report = load(g);
    EXPECT_EQ(report.result, SaveLoad::Unreadable);
    EXPECT_EQ(report.kept_as, aside(1));
    EXPECT_FALSE(savegame_exists(storage())) << "the controller now starts a new game";
    // The folder holds nothing but the renamed file, which shows a move and not a copy.
    EXPECT_EQ(files(), std::vector<std::string>{aside(1)});
    EXPECT_EQ(read_raw(aside(1)), bytes) << "kept byte for byte";
    // Nothing read before the failure may leak into the globals.
    expect_saved_globals_equal(g, CampaignGlobals{});
}

// Besides broken syntax, the cases cover valid JSON that is not an object, a zero byte in the
// wrong place, extreme nesting and size. The huge one puts 2 << 20, or 2,097,152, spaces after the
// good text, which JSON grammar itself permits after a value.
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
                       // The formula gives 1 to 251, never 0, so no zero byte ends the noise
                       // early. It starts 8, 139, 19 and is the same on each run, so a failure can
                       // be repeated.
                       for (int i = 0; i < 4096; ++i) s.push_back(static_cast<char>((i * 131 + 7) % 251 + 1));
                       return s;
                   }}),
    [](const auto& p) {
        // Everything but letters and digits becomes an underscore, as GoogleTest requires: "a
        // list, not a map" turns into a_list__not_a_map. Labels must still differ after this,
        // since duplicate test names are rejected.
        std::string name = p.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(CorruptSave, EveryUnreadableFileIsKeptUnderItsOwnNumber) {
    for (int n = 1; n <= 3; ++n) {
        // The text differs each round on purpose: identical content would be matched to the copy
        // already kept and get no new number.
        write_raw(save_name(), "garbage " + std::to_string(n));
        CampaignGlobals g;
        EXPECT_EQ(load(g).kept_as, aside(n));
    }
    EXPECT_EQ(read_raw(aside(1)), "garbage 1");
    EXPECT_EQ(read_raw(aside(3)), "garbage 3");
}

// One key of a good save replaced with a value the game cannot take.
struct BadValue {
    const char* key;
    nlohmann::json value;
    // Applied to the played game, not to empty globals, so the expected result differs from the
    // good save in this one key.
    std::function<void(CampaignGlobals&)> restore_default;  // what the key falls back to
    friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.key << " = " << c.value.dump().substr(0, 60); }
};

class BadValueInSave : public CorruptSave, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueInSave, OnlyThatKeyKeepsItsDefaultAndACopyIsKept) {
    const BadValue& c = GetParam();
    auto map = nlohmann::ordered_json::parse(good_text());
    // Without this check, a misspelled key would be added to the map by the assignment below
    // instead of replacing a value.
    ASSERT_TRUE(map.contains(c.key));
    map[c.key] = c.value;
    // The zero byte is added as a char, so it really becomes part of the string; adding the
    // literal "\0" would append nothing.
    const std::string bytes = map.dump() + '\0';
    write_raw(save_name(), bytes);

    CampaignGlobals g;
    const SaveLoadReport report = load(g);
    EXPECT_EQ(report.result, SaveLoad::Loaded);
    // Exactly one key is reported, so a bad value must not drag its neighbours along.
    EXPECT_EQ(report.skipped, std::vector<std::string>{c.key});

    CampaignGlobals expected = played_game();
    c.restore_default(expected);
    expect_saved_globals_equal(g, expected);

    // The next save replaces the file, so what it held is kept beside it.
    EXPECT_TRUE(savegame_exists(storage()));
    EXPECT_EQ(report.kept_as, save_name() + ".damaged-1");
    EXPECT_EQ(read_raw(report.kept_as), bytes);
}

// A stored name loads as typing it would have left it: no longer than the field takes,
// cut on a whole character, never swapped for the default; a copy of the file is kept.
TEST_F(CorruptSave, ACompanyNameLoadsAsTypingWouldHaveLeftIt) {
    const std::string e_acute = "\xC3\xA9", rocket = "\xF0\x9F\x9A\x80";
    std::string twenty_accents;
    for (int i = 0; i < 20; ++i) twenty_accents += e_acute;
    struct Case {
        std::string stored, loaded;
    };
    const Case cases[] = {
        {std::string(900 * 1024, 'A'), std::string(16, 'A')},
        {twenty_accents, twenty_accents.substr(0, 32)},
        {std::string(15, 'x') + rocket + "tail", std::string(15, 'x') + rocket},
        {"Line\nBreak\x01", "LineBreak"},
        {"Sixteen chars ok", "Sixteen chars ok"},
    };
    for (const Case& c : cases) {
        auto map = nlohmann::ordered_json::parse(good_text());
        map["Company"] = c.stored;
        write_raw(save_name(), map.dump() + '\0');
        CampaignGlobals g;
        const SaveLoadReport report = load(g);
        ASSERT_EQ(report.result, SaveLoad::Loaded);
        EXPECT_EQ(g.CompanyName, c.loaded) << c.stored.substr(0, 40);
        EXPECT_TRUE(report.skipped.empty());
        EXPECT_EQ(report.kept_as.empty(), c.loaded == c.stored) << c.stored.substr(0, 40);
    }
}

// Used by the cases whose fallback is not simply 0, -1 or empty. At namespace scope, the lambdas
// can read it without a capture.
const CampaignGlobals kDefaults{};

// Builds list text: many_ones(3) gives [1,1,1]. The first 1 is written before the loop, so the
// result has at least one element even for n below 1.
std::string many_ones(int n) {
    std::string s = "[1";
    for (int i = 1; i < n; ++i) s += ",1";
    return s + "]";
}

// The values fail in different ways: wrong type, out of range, a fraction, or text that does not
// parse. LIST_Equip[2] gets a real array where the key holds its list as text, while Array_Equip
// is a real nested array and gets a flat one.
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
        BadValue{"Company", 42, [](CampaignGlobals& g) { g.CompanyName = kDefaults.CompanyName; }},
        BadValue{"Logo", "4", [](CampaignGlobals& g) { g.CompanyLogo = 0; }},
        BadValue{"LIST_logos", "[1,\"a\"]", [](CampaignGlobals& g) { g.LIST_logos.clear(); }},
        BadValue{"Ship", nlohmann::json::object(), [](CampaignGlobals& g) { g.Ship = 0; }},
        BadValue{"LIST_ships", many_ones(1000), [](CampaignGlobals& g) { g.LIST_ships.clear(); }},
        BadValue{"Captain", true, [](CampaignGlobals& g) { g.Captain = 0; }},
        BadValue{"Engineer", 1e9, [](CampaignGlobals& g) { g.Engineer = 0; }},
        BadValue{"LIST_crew", "not json", [](CampaignGlobals& g) { g.LIST_crew.clear(); }},
        BadValue{"Milestone", "9", [](CampaignGlobals& g) { g.Milestone = 0; }},
        BadValue{"Overworld_Location", -5, [](CampaignGlobals& g) { g.Overworld_Location = -1; }},
        // Without both of its keys the star map is made afresh.
        BadValue{"GRID_Overworld", R"({"width":6,"height":6,"cells":[1,2,3]})", test::make_fresh_star_map},
        BadValue{"LIST_Overworld", R"([-1,{"x":0.5}])", test::make_fresh_star_map},
        BadValue{"Array_Equip", nlohmann::json::array({1, 2, 3}),
                 [](CampaignGlobals& g) { g.ARY_Equip = kDefaults.ARY_Equip; }}),
    [](const auto& p) {
        // The name comes from the key alone, so LIST_Equip[0] becomes LIST_Equip_0_. A second case
        // for the same key would clash with the first.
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
    // Index 1 is the second record, so the played game must have a live place there and not a
    // cleared one. A misspelled field name would be inserted as an extra field, not reported, so
    // new cases need names that exist.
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
        // These keys hold JSON as text inside the JSON, so the value is parsed a second time,
        // spoiled, and dumped back to text. That leaves the spoiled field as the only thing wrong
        // with it.
        auto inner = nlohmann::json::parse(map[c.key].get<std::string>());
        c.spoil(inner);
        map[c.key] = inner.dump();
        write_raw(save_name(), map.dump() + '\0');
        CampaignGlobals g;
        const SaveLoadReport report = load(g);
        EXPECT_EQ(report.result, SaveLoad::Loaded);
        // One bad record or cell costs the whole key; the rest of that list or grid is not
        // salvaged.
        EXPECT_EQ(report.skipped, std::vector<std::string>{c.key});
        EXPECT_EQ(g.Coin, 12345) << "the rest still loads";
    }
}

TEST_F(CorruptSave, LevelsAboveTheCapAreRefused) {
    auto map = nlohmann::ordered_json::parse(good_text());
    // A single level of 6 sends the whole table back to its defaults; it is not cut down to the
    // cap.
    map["Array_Equip"][0][0][1] = 6;
    write_raw(save_name(), map.dump() + '\0');
    CampaignGlobals g;
    EXPECT_EQ(load(g).skipped, std::vector<std::string>{"Array_Equip"});
    EXPECT_EQ(g.ARY_Equip, CampaignGlobals{}.ARY_Equip);
}

TEST_F(CorruptSave, ALocationPastAShortListIsCleared) {
    CampaignGlobals saved = played_game();
    // The size is one past the last valid index: with 22 places the indexes run from 0 to 21, and
    // 22 points at nothing.
    saved.Overworld_Location = static_cast<int>(saved.LIST_Overworld.size());
    ASSERT_TRUE(savegame_save(saved, storage()));
    CampaignGlobals g;
    const SaveLoadReport report = load(g);
    EXPECT_EQ(g.Overworld_Location, -1);
    EXPECT_EQ(g.LIST_Overworld, saved.LIST_Overworld);
    // The number is wrong only in relation to the list, so it is reset to -1, the list stays, and
    // no copy is kept.
    EXPECT_TRUE(report.kept_as.empty());
}

// Saves whose star map no location can be chosen from: a fresh map as for a new game,
// and every other key as read.
TEST_F(CorruptSave, WithoutAUsableStarMapAFreshOneIsMade) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> spoil;
    };
    // The star map needs its list and its grid together, so losing either one is enough. In the
    // list text, -1 stands for a cleared place, so a list of nothing else has no place to go to.
    const Case cases[] = {
        {"no star map keys",
         [](auto& m) {
             for (const char* key : {"LIST_Overworld", "GRID_Overworld", "Overworld_Location"}) m.erase(key);
         }},
        {"no list", [](auto& m) { m.erase("LIST_Overworld"); }},
        {"no grid", [](auto& m) { m.erase("GRID_Overworld"); }},
        {"an empty list", [](auto& m) { m["LIST_Overworld"] = "[]"; }},
        {"every place cleared", [](auto& m) { m["LIST_Overworld"] = "[-1,-1,-1]"; }},
        {"a grid of the size before any map",
         [](auto& m) { m["GRID_Overworld"] = grid_to_text(Grid<int>(10, 10, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = nlohmann::ordered_json::parse(good_text());
        c.spoil(map);
        write_raw(save_name(), map.dump() + '\0');
        CampaignGlobals g;
        const SaveLoadReport report = load(g);
        EXPECT_EQ(report.result, SaveLoad::Loaded);
        EXPECT_TRUE(report.fresh_star_map);
        CampaignGlobals expected = played_game();
        test::make_fresh_star_map(expected);
        expect_saved_globals_equal(g, expected);
        EXPECT_GE(live_location_count(g.LIST_Overworld), 22);
        // The old location was an index into the old list, so it is not carried over to the new
        // map.
        EXPECT_EQ(g.Overworld_Location, 0);
    }
}

TEST_F(CorruptSave, OnlyCoinsGivesAFreshStarMap) {
    // Keys that are absent simply keep their defaults, apart from the star map, which is built.
    write_raw(save_name(), std::string(R"({"Coin":5})") + '\0');
    CampaignGlobals g;
    EXPECT_TRUE(load(g).fresh_star_map);
    EXPECT_EQ(g.Coin, 5);
    EXPECT_EQ(g.GRID_Overworld.width(), 6);
    // In a fresh map no place is cleared yet, so the live count equals the list's size.
    EXPECT_EQ(live_location_count(g.LIST_Overworld), static_cast<int>(g.LIST_Overworld.size()));
    EXPECT_GE(g.LIST_Overworld.size(), 22u);
}

// A kept copy is never replaced, never doubled, and never reached through a link.
class KeptCopies : public CorruptSave {
protected:
    // Still valid JSON, with only Coin of the wrong type, so loading succeeds and leaves a damaged
    // copy rather than moving the file.
    std::string damaged_bytes() {
        auto map = nlohmann::ordered_json::parse(good_text());
        map["Coin"] = "lots";
        return map.dump() + '\0';
    }
    std::string damaged(int n) const { return save_name() + ".damaged-" + std::to_string(n); }
    // A file outside the save folder that a planted link points at.
    std::filesystem::path victim(const std::string& name) {
        // The += operator joins text without a separator, unlike /=, so a folder tmp/saves and the
        // name a give tmp/saves-a, a sibling of the folder.
        std::filesystem::path p = path(name).parent_path();  // beside the save folder, not in it
        p += "-" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a link points at it.
        std::ofstream(p) << "not yours";
        outside_.push_back(p);
        return p;
    }
    // Runs after each test of this group: a write that went through a link would show here as
    // changed text. The files lie outside the save folder, so they are removed one by one before
    // the base class finishes.
    void TearDown() override {
        for (const auto& p : outside_) {
            EXPECT_EQ(read_file(p), "not yours") << p;
            std::filesystem::remove(p);
        }
        CorruptSave::TearDown();
    }
    static std::string read_file(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::vector<std::filesystem::path> outside_;
};

TEST_F(KeptCopies, LinksAtKeptNamesAreSkippedNotWrittenThrough) {
    std::filesystem::create_symlink(victim("a"), path(damaged(1)));
    // An existence check that follows links reports a dangling one as absent, so the name would
    // look free and a write would create the link's target.
    std::filesystem::create_symlink(path("nowhere"), path(damaged(2)));  // dangling
    std::filesystem::create_symlink(victim("b"), path(aside(1)));
    const std::string bytes = damaged_bytes();
    write_raw(save_name(), bytes);
    CampaignGlobals g;
    // Numbers 1 and 2 are taken by links, so 3 is the first free name.
    EXPECT_EQ(load(g).kept_as, damaged(3));
    EXPECT_EQ(read_raw(damaged(3)), bytes);
    EXPECT_TRUE(std::filesystem::is_symlink(path(damaged(1))));

    write_raw(save_name(), "garbage");
    // The unreadable series has only its first name blocked, so it goes on at 2 whatever the
    // damaged series has used.
    EXPECT_EQ(load(g).kept_as, aside(2));
    EXPECT_EQ(read_raw(aside(2)), "garbage");
    EXPECT_TRUE(std::filesystem::is_symlink(path(aside(1))));
}

TEST_F(KeptCopies, PastAHundredNothingIsOverwritten) {
    // Each old file has its own text, so none matches the new garbage and the search has to pass
    // all 120 names.
    for (int n = 1; n <= 120; ++n) write_raw(aside(n), "old " + std::to_string(n));
    write_raw(save_name(), "garbage");
    CampaignGlobals g;
    EXPECT_EQ(load(g).kept_as, aside(121));
    EXPECT_EQ(read_raw(aside(100)), "old 100");
    EXPECT_EQ(read_raw(aside(120)), "old 120");
    EXPECT_EQ(read_raw(aside(121)), "garbage");
}

TEST_F(KeptCopies, TheSameBadFileIsKeptOnce) {
    const std::string bytes = damaged_bytes();
    write_raw(save_name(), bytes);
    // A damaged save stays where it is, so each launch reads the same file again and must find the
    // copy it already made.
    for (int launch = 0; launch < 3; ++launch) {
        CampaignGlobals g;
        EXPECT_EQ(load(g).kept_as, damaged(1)) << "launch " << launch;
    }
    for (int launch = 0; launch < 3; ++launch) {
        // An unreadable save is taken away by each load, so it has to be written anew. It must go
        // even when an equal copy is already kept, or the next launch would meet it again.
        write_raw(save_name(), "garbage");
        CampaignGlobals g;
        EXPECT_EQ(load(g).kept_as, aside(1)) << "launch " << launch;
        EXPECT_FALSE(savegame_exists(storage()));
    }
    // Six loads leave two files, and the save itself is gone after the last one. The comparison
    // also fixes the order, damaged before unreadable.
    EXPECT_EQ(files(), (std::vector<std::string>{damaged(1), aside(1)}));
}

TEST_F(KeptCopies, AFolderInTheWayIsSkippedAndTheMessageNamesTheRealFile) {
    std::filesystem::create_directories(path(aside(1)) / "inner");
    write_raw(save_name(), "garbage");
    CampaignGlobals g;
    ::testing::internal::CaptureStderr();
    const SaveLoadReport report = load(g);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(report.kept_as, aside(2));
    EXPECT_EQ(read_raw(aside(2)), "garbage");
    EXPECT_NE(log.find("kept as " + shown(path(aside(2))) + ";"), std::string::npos) << log;
}

// A FIFO opened for reading waits for a writer: reading one at a kept name hung the boot.
TEST_F(KeptCopies, OnlyRegularFilesAreReadAndAnythingElseIsSkippedWithAMessage) {
    const std::vector<std::string> fifos = {aside(1), damaged(1)};
    for (const std::string& name : fifos) ASSERT_EQ(::mkfifo(path(name).c_str(), 0600), 0) << name;
    const auto load_in_time = [&](const std::string& bytes) {
        write_raw(save_name(), bytes);
        ::testing::internal::CaptureStderr();
        auto done = std::async(std::launch::async, [&] {
            CampaignGlobals g;
            return load(g);
        });
        if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the stuck open go on, so the test ends and says why.
            for (const std::string& name : fifos) ::close(::open(path(name).c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "the load blocked on a FIFO";
        }
        const SaveLoadReport report = done.get();
        return std::pair{report, ::testing::internal::GetCapturedStderr()};
    };
    const auto [unreadable, log1] = load_in_time("garbage");
    EXPECT_EQ(unreadable.kept_as, aside(2));
    EXPECT_EQ(read_raw(aside(2)), "garbage");
    EXPECT_NE(log1.find(shown(path(aside(1))) + ": not a regular file; skipped"), std::string::npos) << log1;

    const std::string bytes = damaged_bytes();
    const auto [damaged_load, log2] = load_in_time(bytes);
    EXPECT_EQ(damaged_load.kept_as, damaged(2));
    EXPECT_EQ(read_raw(damaged(2)), bytes);
    EXPECT_NE(log2.find(shown(path(damaged(1))) + ": not a regular file; skipped"), std::string::npos) << log2;
}

TEST_F(KeptCopies, ALinkAtTheSaveIsNotFollowedAndTheLogSaysSoOnce) {
    std::filesystem::create_symlink(victim("save"), path(save_name()));
    CampaignGlobals g;
    ::testing::internal::CaptureStderr();
    const SaveLoadReport report = load(g);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(report.result, SaveLoad::Missing);
    const std::string said = shown(path(save_name())) + ": a symbolic link, not followed";
    const auto first = log.find(said);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(said, first + 1), std::string::npos) << log;

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(savegame_save(g, storage()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("symbolic"), std::string::npos);
    EXPECT_FALSE(std::filesystem::is_symlink(path(save_name())));  // the victim is checked on tear-down
}

// A save killed between writing its temporary file and renaming it leaves that file.
TEST_F(KeptCopies, TheLoadRemovesOnlyTheSavesOwnStaleTemporaryFiles) {
    const std::string mine = save_name() + ".tmp-0123456789abcdef";
    write_raw(mine, "half a save");
    write_raw(save_name() + ".tmp-fedcba9876543210", "another");
    const std::vector<std::string> kept = {
        save_name() + ".tmp-0123456789abcde",    // one digit short
        save_name() + ".tmp-0123456789ABCDEF",   // not the writer's digits
        save_name() + ".tmp-0123456789abcdef0",  // one too many
        "other.save.tmp-0123456789abcdef",       // another file's
        save_name() + ".tmp-link000000000000",   // not hex
    };
    for (const std::string& name : kept) write_raw(name, "not the save's");
    const std::string link = save_name() + ".tmp-1111111111111111", folder = save_name() + ".tmp-2222222222222222";
    std::filesystem::create_symlink(victim("tmp"), path(link));
    std::filesystem::create_directory(path(folder));
    write_raw(save_name(), good_text() + '\0');

    CampaignGlobals g;
    EXPECT_EQ(load(g).result, SaveLoad::Loaded);
    EXPECT_FALSE(std::filesystem::exists(path(mine)));
    EXPECT_FALSE(std::filesystem::exists(path(save_name() + ".tmp-fedcba9876543210")));
    for (const std::string& name : kept) EXPECT_EQ(read_raw(name), "not the save's") << name;
    EXPECT_TRUE(std::filesystem::is_symlink(path(link)));
    EXPECT_TRUE(std::filesystem::is_directory(path(folder)));
}

}  // namespace
}  // namespace zv
