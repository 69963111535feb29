#pragma once
// What a soak checks after every frame: no currency below zero, no item above its
// level cap, every save the game writes loads back equal (in a second game booted on
// a copy of it), and no screen that cannot be left.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "core/gamestate.hpp"
#include "harness/test_game.hpp"
#include "persistence/savegame.hpp"

namespace zv::test {

inline constexpr const char* kSaveFile = "savedgame1.save";

// Frames a screen may stay the same under a busy finger before it counts as stuck:
// ZV_SOAK_STUCK, else the default.
inline int stuck_limit(int fallback) {
    if (const char* env = std::getenv("ZV_SOAK_STUCK"))
        if (const long n = std::strtol(env, nullptr, 10); n > 0) return static_cast<int>(n);
    return fallback;
}

class SoakWatch {
public:
    SoakWatch(std::uint64_t seed, int stuck_frames) : seed_(seed), stuck_frames_(stuck_frames) {}

    // Everything a frame must leave intact; the failure names the seed and the frame.
    ::testing::AssertionResult after_frame(TestGame& t, int frame) {
        const Globals& G = t.g();
        auto fail = [&]() {
            return ::testing::AssertionFailure()
                   << "seed " << seed_ << ", frame " << frame << ", state " << G.Gamestate << ": ";
        };
        if (G.Coin < 0 || G.Scrap < 0 || G.Iron < 0 || G.Gem < 0)
            return fail() << "negative currency: Coin " << G.Coin << " Scrap " << G.Scrap << " Iron " << G.Iron
                          << " Gem " << G.Gem;
        for (int s = 0; s < kEquipSlots; ++s)
            for (int i = 0; i < kEquipRows; ++i) {
                const auto& row = G.ARY_Equip[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
                if (row[kEquipOwned] < 0 || row[kEquipOwned] > 1)
                    return fail() << "item " << s << "/" << i << " owned flag " << row[kEquipOwned];
                for (int v = 1; v <= 2; ++v)
                    if (row[static_cast<std::size_t>(v)] < 0 || row[static_cast<std::size_t>(v)] > kEquipMaxLevel)
                        return fail() << "item " << s << "/" << i << " stat " << v << " at level "
                                      << row[static_cast<std::size_t>(v)];
            }
        if (G.HULL > G.HULLMAX) return fail() << "hull " << G.HULL << " above " << G.HULLMAX;
        if (const int s = static_cast<int>(G.Gamestate); s < 0 || s >= kStateCount) return fail() << "no such state";

        // A save is written as a state is left; the next state's entry may change what was
        // saved (the equipment screen sorts the owned lists) in the same frame. The game then
        // matches its save only when the frame ended in Idle, whose entry saves last, or
        // changed no state.
        const bool settled = G.Gamestate == Idle || G.Gamestate == prev_state_;
        prev_state_ = G.Gamestate;
        if (auto r = check_save(t, settled); !r) return fail() << r.message();

        // The pause state shows only in the pause room: anywhere else nothing leads out of it.
        const World& w = t.world();
        if (!w.pending_room() && w.room() != rm_load_sys && (G.Gamestate == Pause) != (w.room() == rm_pause))
            return fail() << "state " << G.Gamestate << " in room " << w.room();
        // Every state, the pause menu too, is a screen that must be left in time.
        const std::string now = screen_of(t);
        if (now != screen_) {
            screen_ = now;
            since_ = frame;
            ++screens_seen_;
        } else if (frame - since_ > stuck_frames_) {
            return fail() << "stuck on screen " << now << " since frame " << since_;
        }
        return ::testing::AssertionSuccess();
    }

    // The save the way onto the screen left behind is not the soak's to check.
    void start(TestGame& t) {
        prev_state_ = t.g().Gamestate;
        std::error_code ec;
        last_time_ = std::filesystem::last_write_time(t.storage().dir() / kSaveFile, ec);
    }

    int saves_checked() const { return saves_; }
    int screen_changes() const { return screens_seen_; }

private:
    // The state and what sets one screen of that state apart from another. Pages and
    // tabs within a screen do not count: flipping them is not leaving it.
    static std::string screen_of(TestGame& t) {
        std::ostringstream s;
        s << t.g().Gamestate << " room " << t.world().room();
        for (const char* o : {"o_devintro", "holo_Contact", "sys_Reward", "sys_Death"})
            if (t.count(o)) s << ' ' << o;
        return s.str();
    }

    ::testing::AssertionResult check_save(TestGame& t, bool settled) {
        // A save with the same bytes as the last one is still a save: the file's time tells.
        std::error_code ec;
        const auto when = std::filesystem::last_write_time(t.storage().dir() / kSaveFile, ec);
        if (ec || when == last_time_) return ::testing::AssertionSuccess();
        last_time_ = when;
        std::optional<std::string> bytes = t.storage().read(kSaveFile);
        if (!bytes) return ::testing::AssertionSuccess();
        ++saves_;
        const std::string text = bytes->substr(0, bytes->find('\0'));
        // The file as the game has it now: what was saved is what the game holds.
        if (const std::string now = savegame_text(t.g()); settled && now != text)
            return ::testing::AssertionFailure() << "the save differs from the game" << where_they_part(text, now);
        // A second game booted on a copy of the file holds the same.
        TestGame second(TestGameOptions{.seed = seed_ + 1000, .boot = true, .save_dir = copy_dir(*bytes)});
        second.step(4);
        const std::string reloaded = savegame_text(second.g());
        std::filesystem::remove_all(second.save_dir(), ec);
        if (const char* field = settled ? first_difference(t.g(), second.g()) : nullptr)
            return ::testing::AssertionFailure() << "the save does not load back equal: " << field << " differs";
        if (reloaded != text)
            return ::testing::AssertionFailure()
                   << "the save does not load back equal:\n  saved  " << text << "\n  loaded " << reloaded;
        return ::testing::AssertionSuccess();
    }

    static std::string where_they_part(const std::string& a, const std::string& b) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        const std::size_t from = i < 40 ? 0 : i - 40;
        return "\n  saved ..." + a.substr(from, 100) + "\n  game  ..." + b.substr(from, 100);
    }

    // Field by field, apart from the file's own encoding, so a key written wrong shows.
    static const char* first_difference(const Globals& a, const Globals& b) {
#define ZV_SAME(f) \
    if (!(a.f == b.f)) return #f;
        ZV_SAME(Coin)
        ZV_SAME(Scrap)
        ZV_SAME(Gem)
        ZV_SAME(Boss)
        ZV_SAME(Milestone) ZV_SAME(Faction) ZV_SAME(Biome) ZV_SAME(LIST_Equip) ZV_SAME(Equip) ZV_SAME(ARY_Equip)
            ZV_SAME(CompanyName) ZV_SAME(CompanyLogo) ZV_SAME(Ship) ZV_SAME(Captain) ZV_SAME(Engineer)
                ZV_SAME(LIST_logos) ZV_SAME(LIST_ships) ZV_SAME(LIST_crew) ZV_SAME(LIST_Overworld)
                    ZV_SAME(GRID_Overworld) ZV_SAME(Overworld_Location)
#undef ZV_SAME
                        return nullptr;
    }

    std::filesystem::path copy_dir(const std::string& bytes) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("zorvane-soak-" + std::to_string(seed_) + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        Storage(dir).write(kSaveFile, bytes);
        return dir;
    }

    std::uint64_t seed_;
    int stuck_frames_;
    std::filesystem::file_time_type last_time_{};
    std::string screen_;
    int since_ = 0, saves_ = 0, screens_seen_ = 0;
    std::optional<GameState> prev_state_;
};

}  // namespace zv::test
