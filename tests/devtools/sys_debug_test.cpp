// The developer object's presence and its keys: what each key leaves in the
// globals and the state machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/families.hpp"
#include "devtools/dev_game.hpp"
#include "persistence/save_settings.hpp"

namespace zv::test {
namespace {

// An enemy with no behaviour of its own, made so that the D key can be tested against the parent
// type without a real enemy moving or firing.
class TestEnemy final : public o_enemyPar {
    ZV_OBJECT(o_enemy_test, o_enemyPar)
};

const std::string kSave(save_settings::kSaveFile);

TEST(DevtoolsPresence, OnlyADevRunHasTheDeveloperObject) {
    DevGame plain(false);
    // Further frames give an object created late the chance to show up before the count.
    plain.step(10);
    EXPECT_EQ(plain.world().count<sys_Debug>(), 0u);
    EXPECT_EQ(plain.world().registry().type("sys_Debug"), nullptr);  // not even creatable by name

    DevGame dev;
    ASSERT_EQ(dev.world().count<sys_Debug>(), 1u);
    const sys_Debug* d = dev.find<sys_Debug>();
    EXPECT_EQ(d->depth, -1000);
    EXPECT_TRUE(d->persistent);
    EXPECT_EQ(d->audio_, 1);
    EXPECT_EQ(dev.g().DebugColor, (Color{0, 128, 0}));
}

TEST(DevtoolsPresence, WithoutDevNoKeyDoesAnything) {
    DevGame plain(false);
    // Read before the keys are pressed, because the check is that they leave it alone, whatever
    // the start value is.
    const int milestone = plain.g().Milestone;
    // F12 goes first: if it did switch Debug on, the keys after it that depend on Debug would take
    // effect and be noticed.
    for (Key k : {Key::F12, Key::T, Key::D2, Key::C, Key::F1, Key::F10}) plain.press(k);
    EXPECT_FALSE(plain.g().Debug);
    EXPECT_EQ(plain.g().Gamestate, MainMenu);
    EXPECT_EQ(plain.g().Milestone, milestone);
    EXPECT_EQ(plain.world().audio().master(), 1);
}

TEST(DevtoolsGate, StateKeysNeedDebugWhichF12Toggles) {
    DevGame t;
    t.press(Key::C);
    t.press(Key::D3);
    EXPECT_EQ(t.g().Gamestate, MainMenu);
    // Both keys set Milestone to 1000 when they are accepted, so this shows that they had no side
    // effect besides leaving the state unchanged.
    EXPECT_NE(t.g().Milestone, 1000);
    t.press(Key::F12);
    EXPECT_TRUE(t.g().Debug);
    t.press(Key::F12);
    EXPECT_FALSE(t.g().Debug);
    // Debug has been switched on and off again, so N must be refused as if it had never been on;
    // the same key is accepted after the next F12.
    t.press(Key::N);
    EXPECT_EQ(t.g().Gamestate, MainMenu);
    t.press(Key::F12);
    t.press(Key::N);
    EXPECT_EQ(t.g().Gamestate, Navigation);
}

// A key that changes the state while the game is paused, or in the frame the pause
// is asked for, would leave the pause state in the game room with no way out.
TEST(DevtoolsGate, StateKeysWaitWhileTheGameIsPaused) {
    for (Key k : {Key::F1, Key::F2, Key::C, Key::W, Key::N, Key::M, Key::D0, Key::D4, Key::T}) {
        for (bool same_frame : {false, true}) {
            DevGame t;
            t.debug_and_play();
            const int milestone = t.g().Milestone = 7;
            t.back();
            if (!same_frame) t.step(2);
            t.press(k);
            t.step(2);
            const std::string what =
                std::string(key_name(k)) + (same_frame ? " with the back key" : " in the pause menu");
            ASSERT_EQ(t.g().Gamestate, Pause) << what;
            EXPECT_EQ(t.world().room(), rm_pause) << what;
            EXPECT_EQ(t.g().Milestone, milestone) << what;
            t.back();
            t.step(2);
            EXPECT_EQ(t.world().room(), rm_game) << what;
            EXPECT_EQ(t.g().Gamestate, Idle) << what << ": resumed where it paused";
        }
    }
}

// One row of the key table. The loop at the end of the test calls before, presses the key for one
// frame and then calls expect, each time on a game of its own.
struct KeyCase {
    const char* name;
    Key key;
    std::function<void(DevGame&)> before;  // from Idle with the test loadout
    std::function<void(DevGame&)> expect;  // one frame after the key
};

// Compares the whole bounty in slot 0 with one built here, so a field not set below must still
// hold its default. Threat 4 is the only one expected to carry boss = 1.
void expect_test_bounty(DevGame& t, int threat) {
    const Globals& g = t.g();
    EXPECT_EQ(g.Gamestate, Combat);
    EXPECT_EQ(g.Milestone, 1000);
    EXPECT_EQ(g.Overworld_Selected, 0);
    // These two stop the helper before it indexes an empty list or reads an empty slot. A fatal
    // check leaves only this function, so the calling test goes on.
    ASSERT_FALSE(g.LIST_Overworld.empty());
    ASSERT_TRUE(g.LIST_Overworld[0].has_value());
    Bounty want;
    want.type = "Test";
    // Taken from the game's current faction rather than fixed; the row for key 1 switches Faction
    // to 1 beforehand to prove that the bounty follows it.
    want.faction = g.Faction;
    want.name = want.description = "Test";
    want.threat = threat;
    want.coin = 100;
    want.waves = 10;
    want.boss = threat == 4 ? 1 : 0;
    EXPECT_EQ(*g.LIST_Overworld[0], want);
}

TEST(DevtoolsKeys, EachKeyDoesWhatItSays) {
    const auto nothing = [](DevGame&) {};
    // The keypad rows step Equip[slot] to the next entry of LIST_Equip[slot] and wrap at the end.
    // With {1, 0} owned, 0 wraps to 1; with {2, 1, 0} owned, 2 steps to 1. An equipped 7 is not in
    // the list, so the step lands on the first entry, 2.
    const std::vector<KeyCase> cases = {
        {"C", Key::C, nothing,
         [](DevGame& t) {
             EXPECT_EQ(t.g().Gamestate, Combat);
             EXPECT_EQ(t.g().Milestone, 1000);
             EXPECT_EQ(t.g().Equip[0], 0);
             EXPECT_EQ(t.g().Equip[1], 0);
         }},
        {"W", Key::W, nothing, [](DevGame& t) { EXPECT_EQ(t.g().Gamestate, Warp); }},
        {"N", Key::N, nothing, [](DevGame& t) { EXPECT_EQ(t.g().Gamestate, Navigation); }},
        {"M", Key::M, nothing,
         [](DevGame& t) {
             EXPECT_EQ(t.g().Gamestate, MiningRun);
             EXPECT_EQ(t.g().prevgamestate, Idle);
         }},
        // In Combat the hull does not regenerate, so an empty hull kills at once.
        {"K in Combat", Key::K, [](DevGame& t) { scr_Gamestate(t.game(), Combat); },
         [](DevGame& t) { EXPECT_EQ(t.g().Gamestate, Death); }},
        // Elsewhere the regeneration refills it before the test.
        {"K in Idle", Key::K, nothing,
         [](DevGame& t) {
             EXPECT_EQ(t.g().Gamestate, Idle);
             EXPECT_DOUBLE_EQ(t.g().HULL, 5);
         }},
        {"D", Key::D,
         [](DevGame& t) {
             // Three enemies, so that a key which removed only the first one would fail the count.
             for (int i = 0; i < 3; ++i) t.world().create<TestEnemy>(100.0 * i, 300);
         },
         [](DevGame& t) { EXPECT_EQ(t.world().count<o_enemyPar>(), 0u); }},
        {"0", Key::D0, nothing, [](DevGame& t) { expect_test_bounty(t, 0); }},
        {"1", Key::D1, [](DevGame& t) { t.g().Faction = 1; }, [](DevGame& t) { expect_test_bounty(t, 1); }},
        {"2", Key::D2, nothing, [](DevGame& t) { expect_test_bounty(t, 2); }},
        {"3", Key::D3, nothing, [](DevGame& t) { expect_test_bounty(t, 3); }},
        {"4 is the boss", Key::D4, nothing, [](DevGame& t) { expect_test_bounty(t, 4); }},
        {"digit on an empty map", Key::D2, [](DevGame& t) { t.g().LIST_Overworld.clear(); },
         [](DevGame& t) {
             // With no slot 0 to overwrite, the key has to add one, and exactly one.
             EXPECT_EQ(t.g().LIST_Overworld.size(), 1u);
             expect_test_bounty(t, 2);
         }},
        {"KP0 wraps to the first owned", Key::KP0, nothing,  // owned {1, 0}, 0 equipped
         [](DevGame& t) { EXPECT_EQ(t.g().Equip[0], 1); }},
        {"KP1 steps to the next owned", Key::KP1, [](DevGame& t) { t.g().Equip[1] = 2; },  // owned {2, 1, 0}
         [](DevGame& t) { EXPECT_EQ(t.g().Equip[1], 1); }},
        {"KP1 from an unowned item", Key::KP1, [](DevGame& t) { t.g().Equip[1] = 7; },
         [](DevGame& t) { EXPECT_EQ(t.g().Equip[1], 2); }},
        {"KP2 with one item keeps it", Key::KP2, nothing, [](DevGame& t) { EXPECT_EQ(t.g().Equip[2], 0); }},
        {"KP2 with nothing owned", Key::KP2,
         [](DevGame& t) {
             // With nothing owned there is no entry to step to, so the -1 must survive.
             t.g().LIST_Equip[2].clear();
             t.g().Equip[2] = -1;
         },
         [](DevGame& t) { EXPECT_EQ(t.g().Equip[2], -1); }},
        {"F1", Key::F1, [](DevGame& t) { t.g().Milestone = 4; },
         [](DevGame& t) {
             // The loadout had already left 1000 here, which is why the row sets Milestone to 4
             // before the key.
             EXPECT_EQ(t.g().Milestone, 1000);
             EXPECT_EQ(t.g().Biome, 0);
             EXPECT_EQ(t.g().Faction, 0);
             EXPECT_EQ(t.g().Gamestate, Idle);
         }},
        {"F2", Key::F2, nothing,
         [](DevGame& t) {
             EXPECT_EQ(t.g().Milestone, 1000);
             EXPECT_EQ(t.g().Biome, 1);
             EXPECT_EQ(t.g().Faction, 1);
             // The first bounty on the map carries the new faction as well, so the map does not
             // keep entries of the old one in front.
             EXPECT_EQ(t.g().LIST_Overworld.front()->faction, 1);
         }},
        {"F12 switches Debug off", Key::F12, nothing, [](DevGame& t) { EXPECT_FALSE(t.g().Debug); }},
        {"F11", Key::F11, [](DevGame& t) { ASSERT_TRUE(t.storage().exists(kSave)); },
         [](DevGame& t) { EXPECT_FALSE(t.storage().exists(kSave)); }},
        {"F10 mutes", Key::F10, nothing,
         [](DevGame& t) {
             // The audible volume and the object's own flag must change together, since the flag
             // records which way the key last switched.
             EXPECT_EQ(t.world().audio().master(), 0);
             EXPECT_EQ(t.find<sys_Debug>()->audio_, 0);
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row keeps equipment, faction, mute and save file changes from
        // leaking into the next one.
        DevGame t;
        t.debug_and_play();
        ASSERT_EQ(t.g().Gamestate, Idle);
        c.before(t);
        t.press(c.key);
        c.expect(t);
    }
}

TEST(DevtoolsKeys, F10TogglesTheVolumeBackOn) {
    DevGame t;
    t.press(Key::F10);
    t.press(Key::F10);
    EXPECT_EQ(t.world().audio().master(), 1);
    EXPECT_EQ(t.find<sys_Debug>()->audio_, 1);
}

TEST(DevtoolsKeys, FunctionKeysWorkWithDebugOff) {
    DevGame t;
    ASSERT_FALSE(t.g().Debug);
    t.press(Key::F2);
    EXPECT_EQ(t.g().Biome, 1);
    EXPECT_EQ(t.g().Milestone, 1000);
}

// The state shared by both ways into play, the T key and a touch in the main menu. Call it only
// after the frame in which play starts, because the Hero does not exist before that. The two menu
// objects are counted by name, and their sum is zero only if both are gone.
void expect_test_loadout_in_play(DevGame& t) {
    const Globals& g = t.g();
    EXPECT_EQ(g.Gamestate, Idle);
    EXPECT_EQ(g.Milestone, 1000);
    EXPECT_EQ(g.Coin, 20000);
    EXPECT_EQ(g.Scrap, 20000);
    EXPECT_EQ(g.Equip, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(g.LIST_Equip[0], (std::vector<int>{1, 0}));
    EXPECT_EQ(g.LIST_Equip[1], (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(g.LIST_Equip[2], (std::vector<int>{0}));
    EXPECT_TRUE(t.world().exists(g.Hero));
    EXPECT_EQ(t.count("holo_Main_menu") + t.count("sys_Devnotes"), 0u);
}

TEST(DevtoolsKeys, TStartsPlayWithTheTestLoadout) {
    DevGame t;
    t.press(Key::F12);
    t.press(Key::T);
    EXPECT_EQ(t.g().Gamestate, MainMenu);  // Idle is entered with the start of play
    EXPECT_FALSE(t.world().exists(t.g().Hero));
    t.step();
    expect_test_loadout_in_play(t);
    EXPECT_TRUE(t.storage().exists(kSave));  // entering Idle saved
}

TEST(DevtoolsTouch, ATouchDownInTheMainMenuStartsPlay) {
    DevGame t;
    t.press(Key::F12);
    t.touch_down(540, 900);
    t.step();
    EXPECT_FALSE(t.g().k_TOUCH0);  // consumed: the menu behind does not see it
    t.touch_up();
    t.step();
    expect_test_loadout_in_play(t);
}

TEST(DevtoolsTouch, ATouchDownStartsNothingWithDebugOffOrOutsideTheMainMenu) {
    DevGame off;
    off.touch_down(540, 900);
    off.step();
    off.touch_up();
    off.step(2);
    EXPECT_EQ(off.g().Gamestate, MainMenu);
    // The test loadout would have raised this to 20000, so 200 shows that it was not applied.
    EXPECT_EQ(off.g().Coin, 200);

    DevGame idle;
    idle.debug_and_play();
    // A marker value: starting play a second time would overwrite it with 20000, even though the
    // state would read Idle in either case.
    idle.g().Coin = 5;
    idle.touch_down(540, 1400);
    idle.step();
    idle.touch_up();
    idle.step(2);
    EXPECT_EQ(idle.g().Gamestate, Idle);
    EXPECT_EQ(idle.g().Coin, 5);
}

TEST(DevtoolsRestart, TheDeveloperObjectComesBackAfterARestart) {
    DevGame t;
    t.world().game_restart();
    t.step(4);
    // Exactly one: the object is persistent, so both a missing one and a second copy beside the
    // old one would be wrong.
    EXPECT_EQ(t.world().count<sys_Debug>(), 1u);
}

}  // namespace
}  // namespace zv::test
