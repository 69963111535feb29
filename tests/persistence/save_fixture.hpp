#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/campaign_globals.hpp"
#include "persistence/save_settings.hpp"
#include "persistence/savegame.hpp"
#include "platform/storage.hpp"
#include "starmap/overworld.hpp"

namespace zv::test {

// Every load in these tests draws from one seed, so a test can make the same fresh star map.
inline constexpr std::uint64_t kLoadSeed = 4242;

// What a load that finds no usable star map makes of g's.
inline void make_fresh_star_map(CampaignGlobals& g) {
    // Starts from the seed SaveFolder::load uses, so the two maps agree as long as the load draws
    // nothing before it generates.
    Random rng(kLoadSeed);
    // gen_Overworld also runs on maps that already hold records, so the list is emptied to start
    // from nothing.
    g.LIST_Overworld.clear();
    gen_Overworld(g, rng);
}

// A fresh save folder per test, removed afterwards.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        storage_ = std::make_unique<Storage>(dir_);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Storage& storage() { return *storage_; }
    SaveLoadReport load(CampaignGlobals& g) {
        // A new generator for each call, so a second load in one test draws the same numbers as
        // the first.
        Random rng(kLoadSeed);
        return savegame_load(g, storage(), rng);
    }
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    std::string save_name() const { return std::string(save_settings::kSaveFile); }

    void write_raw(const std::string& name, const std::string& bytes) {
        // Opening truncates an existing file, and binary mode keeps the bytes as given. The stream
        // closes on return, so a following load sees the whole content.
        std::ofstream out(path(name), std::ios::binary);
        out << bytes;
    }
    std::string read_raw(const std::string& name) const {
        std::error_code ec;
        std::string bytes(std::filesystem::file_size(path(name), ec), '\0');
        std::ifstream in(path(name), std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare the result with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Storage> storage_;
};

// A game in progress with every saved global away from its default.
inline CampaignGlobals played_game(std::uint64_t seed = 77) {
    CampaignGlobals g;
    g.TerminalDrawData = scr_set_Terminal_draw_data(kTerminalImageW, kTerminalImageH, 1760, 1080);
    g.Milestone = 9;
    Random rng(seed);
    gen_Overworld(g, rng);
    g.Overworld_Selected = 3;
    scr_update_loc(g);  // clears record 0, the ship is now at 3
    g.Boss = 0;
    g.Faction = 1;
    g.Biome = 1;
    g.Coin = 12345;
    g.Scrap = 678;
    g.Gem = 9;
    g.LIST_Equip = {std::vector<int>{1, 0}, std::vector<int>{0, 3, 2}, std::vector<int>{0}};
    g.Equip = {1, 2, 0};
    g.CompanyName = "Dust&\"Rust\" Co \xC3\xA9";  // 16 characters, the most a name can have
    g.CompanyLogo = 4;
    g.LIST_logos = {1, 3};
    g.Ship = 2;
    g.LIST_ships = {0};
    g.Captain = 5;
    g.Engineer = 6;
    g.LIST_crew = {2, 4, 6};
    g.ARY_Equip[0][1] = {1, 5, 3};
    g.ARY_Equip[1][3] = {1, 0, 2};
    g.ARY_Equip[2][0] = {1, 4, 4};
    return g;
}

// Every saved global, compared one by one so a failure names the key.
inline void expect_saved_globals_equal(const CampaignGlobals& a, const CampaignGlobals& b) {
    // EXPECT rather than ASSERT, so one run reports each key that differs. Overworld_Selected and
    // TerminalDrawData are set by played_game but left out, as they have no key in the save.
    EXPECT_EQ(a.Boss, b.Boss);
    EXPECT_EQ(a.Faction, b.Faction);
    EXPECT_EQ(a.Biome, b.Biome);
    EXPECT_EQ(a.Coin, b.Coin);
    EXPECT_EQ(a.Scrap, b.Scrap);
    EXPECT_EQ(a.Gem, b.Gem);
    EXPECT_EQ(a.LIST_Equip, b.LIST_Equip);
    EXPECT_EQ(a.Equip, b.Equip);
    EXPECT_EQ(a.CompanyName, b.CompanyName);
    EXPECT_EQ(a.CompanyLogo, b.CompanyLogo);
    EXPECT_EQ(a.LIST_logos, b.LIST_logos);
    EXPECT_EQ(a.Ship, b.Ship);
    EXPECT_EQ(a.LIST_ships, b.LIST_ships);
    EXPECT_EQ(a.Captain, b.Captain);
    EXPECT_EQ(a.Engineer, b.Engineer);
    EXPECT_EQ(a.LIST_crew, b.LIST_crew);
    EXPECT_EQ(a.Milestone, b.Milestone);
    EXPECT_EQ(a.Overworld_Location, b.Overworld_Location);
    EXPECT_EQ(a.GRID_Overworld, b.GRID_Overworld);
    EXPECT_EQ(a.LIST_Overworld, b.LIST_Overworld);
    EXPECT_EQ(a.ARY_Equip, b.ARY_Equip);
}

}  // namespace zv::test
