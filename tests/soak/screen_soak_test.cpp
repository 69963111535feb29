// A random finger and random keys on every screen of the game, from a seed: each case
// starts on its screen and plays on wherever the input leads. ZV_SOAK_FRAMES sets the
// frames per case (72000 for twenty minutes of game time); scripts/soak.sh runs that
// under the sanitizer build.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "combat/families.hpp"
#include "core/gamestate.hpp"
#include "equipment/economy.hpp"
#include "equipment/sys_equipment.hpp"
#include "game/campaign_bridge.hpp"
#include "harness/random_finger.hpp"
#include "menus/holo_main_menu.hpp"
#include "menus/o_devintro.hpp"
#include "soak_watch.hpp"
#include "starmap/overworld.hpp"
#include "terminal/holo_contact.hpp"

namespace zv::test {
namespace {

void tap(TestGame& t, double x, double y) {
    t.touch_down(x, y);
    t.step();
    t.touch_up();
    t.step();
}

// Steps until the state is reached, doing `each` before every frame; false after max frames.
bool step_until(TestGame& t, GameState state, int max_frames, const std::function<void()>& each = {}) {
    for (int i = 0; i < max_frames && t.g().Gamestate != state; ++i) {
        if (each) each();
        t.step();
    }
    return t.g().Gamestate == state;
}

// --- the ways onto each screen, through the game's own controls where they are cheap
void title(TestGame& t) {
    t.step(4);
}
void devnote(TestGame& t) {
    title(t);
    auto* h = t.find<holo_Main_menu>();
    tap(t, h->button_x(), h->button_y());
}
void contact(TestGame& t) {
    devnote(t);
    tap(t, t.g().ScreenW / 2, t.g().ScreenH - o_devintro::kButtonFromBottom);
}
// A returning player (see returning_player) continues.
void idle(TestGame& t) {
    t.step(4);
    auto* h = t.find<holo_Main_menu>();
    tap(t, h->button_x(), h->button_y());
}
void navigation(TestGame& t) {
    idle(t);
    scr_Gamestate(t.game(), Navigation);
    t.step(2);
}
// Warps to the first live location, other than the one the ship is at, that is (or is
// not) a mining site.
void warp_to(TestGame& t, bool mine) {
    navigation(t);
    Globals& G = t.g();
    int pick = -1;
    for (int i = 0; i < static_cast<int>(G.LIST_Overworld.size()) && pick < 0; ++i) {
        const auto& b = G.LIST_Overworld[static_cast<std::size_t>(i)];
        if (b && i != G.Overworld_Location && b->threat != kThreatGateway && (b->mine == 1) == mine) pick = i;
    }
    if (pick < 0) {  // no such site on this map: the first live one becomes one
        for (int i = 0; i < static_cast<int>(G.LIST_Overworld.size()) && pick < 0; ++i)
            if (G.LIST_Overworld[static_cast<std::size_t>(i)] && i != G.Overworld_Location) pick = i;
        G.LIST_Overworld[static_cast<std::size_t>(pick)]->mine = mine ? 1 : 0;
    }
    G.Overworld_Selected = pick;
    scr_Gamestate(t.game(), Warp);
    t.step();
}
void warp(TestGame& t) {
    warp_to(t, false);
}
void fight(TestGame& t) {
    warp(t);
    step_until(t, Combat, 1000);
}
// Clears the field every frame until the fight is over.
void win(TestGame& t, GameState then) {
    step_until(t, then, 20000, [&] { t.world().destroy_all<o_enemyPar>(); });
}
void reward(TestGame& t) {
    fight(t);
    win(t, Reward);
}
void death(TestGame& t) {
    fight(t);
    t.step(60);
    t.g().HULL = 0;
    step_until(t, Death, 10);
}
void equipment(TestGame& t) {
    idle(t);
    scr_Gamestate(t.game(), Equipment);
    t.step(2);
}
void customize(TestGame& t) {
    equipment(t);
    t.find<sys_Equipment>()->State_ = 1;
    t.step(2);
}
void pause(TestGame& t) {
    fight(t);
    t.step(90);
    t.back();
    step_until(t, Pause, 10);
}
void mining(TestGame& t) {
    warp_to(t, true);
    step_until(t, Combat, 1000);
    win(t, MiningRun);
}
void hyperwarp(TestGame& t) {
    navigation(t);
    t.g().Biome = 1 - t.g().Biome;
    t.g().Faction = 1 - t.g().Faction;
    scr_Gamestate(t.game(), HyperWarp);
    t.step();
}

// Points of the game a soak starts from, each a save: a random finger alone never gets
// past the first tutorial fight.
enum class Point {
    Rich,           // well past the lessons, rich, most items owned and near their caps
    AfterTutorial,  // the lessons just over: starting money and the first gun
    OtherSystem,    // rich, in the second star system with its own faction
    Mining,         // rich, every place left on the star map a mining site
};
const char* point_name(Point p) {
    static constexpr const char* kNames[] = {"Rich", "AfterTutorial", "OtherSystem", "Mining"};
    return kNames[static_cast<int>(p)];
}

// The save of a player at that point, in dir.
void returning_player(const std::filesystem::path& dir, std::uint64_t seed, Point point) {
    TestGame first(TestGameOptions{.seed = seed, .display_w = 1080, .display_h = 1920, .save_dir = dir});
    first.step(4);
    Globals& G = first.g();
    if (point == Point::AfterTutorial) {
        G.Milestone = 7;
        scr_Equip(G, 0, 0, first.game().hooks());
        game_save(first.game());
        return;
    }
    G.Milestone = 10;
    // Rich, and owning all but the last item of each slot, a stat of each at or just
    // below its cap, so random holds on the upgrade controls meet the cap.
    G.Coin = 200000;
    G.Scrap = 200000;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        for (int item = equip_item_count(G.EquipmentData, slot) - 2; item >= 0; --item) {
            auto& row = G.ARY_Equip[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)];
            row[1] = kEquipMaxLevel - item % 2;
            row[2] = kEquipMaxLevel - 1;
            scr_Equip(G, slot, item, first.game().hooks());
        }
    }
    if (point == Point::OtherSystem) gen_Biome(G, first.world().random(), 1, 1, CampaignHooks{});
    if (point == Point::Mining)
        for (auto& place : G.LIST_Overworld)
            if (place && place->threat != kThreatGateway) place->mine = 1;
    game_save(first.game());
}

struct Screen {
    const char* name;
    void (*enter)(TestGame&);
    GameState state;  // where the way in lands
    bool new_game;    // the opening scene: no save yet
};

const Screen kScreens[] = {
    {"Title", title, MainMenu, true},
    {"DevNote", devnote, MainMenu, true},
    {"Contact", contact, MainMenu, true},
    {"Idle", idle, Idle, false},
    {"Navigation", navigation, Navigation, false},
    {"Warp", warp, Warp, false},
    {"Fight", fight, Combat, false},
    {"Reward", reward, Reward, false},
    {"Death", death, Death, false},
    {"Equipment", equipment, Equipment, false},
    {"Customize", customize, Equipment, false},
    {"Pause", pause, Pause, false},
    {"Mining", mining, MiningRun, false},
    {"HyperWarp", hyperwarp, HyperWarp, false},
};

struct SoakCase {
    Screen screen;
    Point point;
    std::uint64_t seed;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
    *os << c.screen.name << " from " << point_name(c.point) << ", seed " << c.seed;
}

class ScreenSoak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(ScreenSoak, RandomInputLeavesTheGameWhole) {
    const SoakCase& c = GetParam();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zorvane-screen-soak-" + std::string(c.screen.name) + std::to_string(std::random_device{}()));
    struct Cleanup {
        std::filesystem::path p;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(p, ec);
        }
    } cleanup{dir};
    if (!c.screen.new_game) returning_player(dir, c.seed, c.point);
    TestGame t(TestGameOptions{.seed = c.seed, .display_w = 1080, .display_h = 1920, .save_dir = dir});
    c.screen.enter(t);
    ASSERT_EQ(t.g().Gamestate, c.screen.state) << c.screen.name << " was not reached";
    if (c.screen.new_game) {
        ASSERT_FALSE(t.storage().exists(kSaveFile));
    }

    // Long enough for a fight with a finger that only sometimes steers well; no screen
    // waits that long for a tap in the right place.
    SoakWatch watch(c.seed, stuck_limit(30000));
    watch.start(t);
    RandomFinger finger(c.seed * 7919 + 17);
    const int frames = soak_frames(3000);
    std::set<GameState> states;
    int restarts = 0;
    NewGameWatch new_game(t);
    for (int f = 0; f < frames;) {
        const int gap = finger.next(t);
        for (int i = 0; i < gap && f < frames; ++i, ++f) {
            t.step();
            if (new_game.after_frame(t)) ++restarts;
            states.insert(t.g().Gamestate);
            ASSERT_TRUE(watch.after_frame(t, f)) << c.screen.name;
        }
    }
    EXPECT_LT(t.world().instance_count(), 5000u) << "the world piles up";
    std::cout << c.screen.name << " from " << point_name(c.point) << " seed " << c.seed << ": " << frames << " frames, "
              << states.size() << " states seen, " << watch.screen_changes() << " screen changes, "
              << watch.saves_checked() << " saves checked, " << restarts << " restarts\n";
}

std::vector<SoakCase> cases() {
    std::vector<SoakCase> out;
    for (const Screen& s : kScreens)
        for (std::uint64_t seed : {1u, 2u}) out.push_back({s, Point::Rich, seed});
    // From the other points the finger finds its own way on from the ship's two hubs.
    for (Point p : {Point::AfterTutorial, Point::OtherSystem, Point::Mining})
        for (const char* hub : {"Idle", "Navigation"})
            for (const Screen& s : kScreens)
                if (std::string(s.name) == hub)
                    for (std::uint64_t seed : {1u, 2u}) out.push_back({s, p, seed});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenSoak, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<SoakCase>& i) {
                             const std::string from = i.param.point == Point::Rich ? "" : point_name(i.param.point);
                             return std::string(i.param.screen.name) + from + "_seed" + std::to_string(i.param.seed);
                         });

}  // namespace
}  // namespace zv::test
