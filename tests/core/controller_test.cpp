#include <gtest/gtest.h>

#include <algorithm>

#include "combat/o_hero.hpp"
#include "combat/pickups.hpp"
#include "core/gamestate.hpp"
#include "effects/sys_particles.hpp"
#include "game/campaign_bridge.hpp"
#include "game/state_machine.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"
#include "mining/o_asteroid.hpp"
#include "persistence/save_settings.hpp"
#include "rewards/o_gotcoin.hpp"
#include "travel/props.hpp"
#include "tutorial/tutorial_next.hpp"

namespace zv::test {
namespace {

const std::string kSaveFile(save_settings::kSaveFile);

// A game started and put into play: the hero exists and the state is st.
struct Flight : TestGame {
    explicit Flight(GameState st = Idle, TestGameOptions options = {}) : TestGame(options) {
        step(4);                    // boot, controller, backdrop, main menu
        scr_Play(game(), Arrived);  // as the new-game introduction does
        step();
        hero = world().find<o_Hero>(g().Hero);
        g().Gamestate = st;
    }
    o_Hero* hero = nullptr;
};

TEST(Controller, NewGameStartsAtTheMainMenuWithTwoHundredOfEachAndNoSave) {
    TestGame t;
    t.step(3);
    EXPECT_EQ(t.g().Gamestate, MainMenu);
    EXPECT_EQ(t.g().Coin, 200);
    EXPECT_EQ(t.g().Scrap, 200);
    EXPECT_EQ(t.world().count<SYS_Game>(), 1u);
    EXPECT_EQ(t.world().count<sys_Particles>(), 1u);
    EXPECT_EQ(t.world().background.sprite, t.world().sprite("s_bkg_0"));
    EXPECT_FALSE(t.storage().exists(kSaveFile));
    EXPECT_FALSE(t.find<SYS_Game>()->loading_);
}

TEST(Controller, ASecondControllerRemovesTheFirstAndKeepsTheGlobals) {
    TestGame t;
    t.step(4);
    const InstanceId first = t.world().first<SYS_Game>();
    t.g().Coin = 4321;
    t.world().create<SYS_Game>(0, 0);
    // No frame is stepped after the create, so the first controller is removed during the creation
    // of the second.
    EXPECT_FALSE(t.world().exists(first));
    EXPECT_EQ(t.world().count<SYS_Game>(), 1u);
    EXPECT_EQ(t.world().count<sys_Particles>(), 1u);  // the survivor stopped before building anything
    EXPECT_EQ(t.g().Coin, 4321);
}

TEST(Controller, SharedSineSwingsFullyWithAPeriodOfAboutThreeSecondsOfFrames) {
    TestGame t;
    t.step(2);
    double lo = 0, hi = 0, last = t.g().Sinewave0;
    int rises = 0;
    for (int i = 0; i < 360; ++i) {
        t.step();
        lo = std::min(lo, t.g().Sinewave0);
        hi = std::max(hi, t.g().Sinewave0);
        // Counts upward zero crossings, one per period. The 360 frames cover 360 / 179.5, or about
        // 2.005 periods.
        rises += last < 0 && t.g().Sinewave0 >= 0;
        last = t.g().Sinewave0;
    }
    EXPECT_LT(lo, -0.99);
    EXPECT_GT(hi, 0.99);
    EXPECT_EQ(rises, 2);  // 2 pi / 0.035 is 179.5 frames
}

// The big sheets a fight draws seconds apart are asked for when the ship arrives, before the
// first explosion needs them; a name that names no sprite would be skipped without a word.
TEST(Controller, ArrivalFetchesTheFightsBigSheetsAhead) {
    Flight f(Arrived);
    const auto& asked = f.renderer().prefetched;
    ASSERT_FALSE(asked.empty());
    for (const SpriteIndex s : asked) EXPECT_NE(f.world().assets().sprite_info(s), nullptr) << s;
    for (const char* sheet : {"s_explosion_major", "s_explosion_medium", "s_explosion_1"})
        EXPECT_NE(std::find(asked.begin(), asked.end(), f.world().sprite(sheet)), asked.end()) << sheet;
}

TEST(Controller, StartOfPlayPutsTheHeroAtTheCentreAndEntersArrived) {
    Flight f(Arrived);
    ASSERT_NE(f.hero, nullptr);
    EXPECT_DOUBLE_EQ(f.hero->x, 540);  // made after this frame's steering: not moved yet
    EXPECT_DOUBLE_EQ(f.hero->y, 960);
    EXPECT_EQ(f.world().count<o_wait>(), 1u);  // Arrived was entered
    EXPECT_EQ(f.g().prevgamestate, Arrived);
    EXPECT_DOUBLE_EQ(f.g().HeroGotoX, 540);
    EXPECT_DOUBLE_EQ(f.g().HeroGotoY, 960);
    EXPECT_EQ(f.hero->sprite_index, f.world().sprite("s_rocket"));
    EXPECT_EQ(f.hero->depth, 0);
    EXPECT_TRUE(f.hero->is_a<o_allyPar>());
}

TEST(Steering, DivisorFallsToFourAfterFiftyTwoFramesOfHolding) {
    Flight f;
    f.touch_down(540, 1400);
    f.step();
    EXPECT_TRUE(f.g().shipcontrol);
    // The divisor starts at 30 and loses 0.5 per held frame: 29.5 after one, 4.5 after 51, and 4
    // after 52, where it stays however long the finger is held.
    EXPECT_DOUBLE_EQ(f.g().herotween, 29.5);
    f.step(50);
    EXPECT_DOUBLE_EQ(f.g().herotween, 4.5);
    f.step();
    EXPECT_DOUBLE_EQ(f.g().herotween, 4);
    f.step(10);
    EXPECT_DOUBLE_EQ(f.g().herotween, 4);
    f.touch_up();
    f.step();
    EXPECT_FALSE(f.g().shipcontrol);
    EXPECT_DOUBLE_EQ(f.g().herotween, 30);
    // Letting go after steering also sets this flag; a release that follows a press on the menu
    // bar leaves it alone.
    EXPECT_TRUE(f.g().ActivateEquip[1]);
}

TEST(Steering, TargetLiesAboveTheFingerInsideTheShipBand) {
    struct Case {
        double mx, my, gx, gy;
    };
    for (const Case c : {Case{540, 1400, 540, 1050}, Case{900, 1750, 900, 1400}, Case{200, 700, 200, 480},
                         Case{700, 1000, 700, 650}}) {
        Flight f;
        f.touch_down(c.mx, c.my);
        f.step();
        EXPECT_DOUBLE_EQ(f.g().HeroGotoX, c.gx);
        EXPECT_DOUBLE_EQ(f.g().HeroGotoY, c.gy);
    }
}

TEST(Steering, AFingerDraggedOffTheWindowKeepsTheWholeShipOnTheScreen) {
    for (const double off_x : {1500.0, 1180.0, 1080.0, -400.0, 0.0}) {
        SCOPED_TRACE("finger at x " + std::to_string(off_x));
        Flight f;
        f.touch_down(540, 1400);
        f.step();
        f.touch_move(off_x, 1400);
        for (int frame = 0; frame < 300; ++frame) {
            f.step();
            const auto box = f.world().bbox(*f.hero);
            ASSERT_TRUE(box);
            ASSERT_GE(box->left, 0) << "frame " << frame;
            ASSERT_LE(box->right, f.g().ScreenW) << "frame " << frame;
        }
        // Pressed against the edge, not held short of it.
        const auto box = f.world().bbox(*f.hero);
        EXPECT_NEAR(off_x > 540 ? f.g().ScreenW - box->right : box->left, 0, 1);
    }
}

TEST(Steering, OnAScreenWiderThanThePlayFieldTheTargetStaysInIt) {
    // A landscape display gives a 3413 wide screen around a 1280 wide play field.
    struct Case {
        double mx, my;
        bool left;
    };
    for (const Case c : {Case{10, 1400, true}, Case{3400, 1400, false}}) {
        Flight f(Idle, {.display_w = 1920, .display_h = 1080});
        // If the screen were no wider than the field, the touches at 10 and 3400 would not prove
        // that the field edges limit the target.
        ASSERT_GT(f.g().ScreenW, f.g().maxplaywidth);
        const double edge = c.left ? f.g().lXstop : f.g().rXstop;
        f.touch_down(c.mx, c.my);
        f.step();
        f.touch_move(c.mx, 100);  // above the band too
        f.step();
        EXPECT_DOUBLE_EQ(f.g().HeroGotoX, edge);
        EXPECT_DOUBLE_EQ(f.g().HeroGotoY, f.g().shipclampy1);
        // The target reaches the edge at once but the hero only eases toward it, so it gets 200
        // frames to arrive.
        f.step(200);
        EXPECT_NEAR(f.hero->x, edge, 1e-6);
    }
}

TEST(Steering, AHeroMovedOutOfTheFieldIsBackInItWithinTheFrame) {
    struct Case {
        double x, y;
    };
    for (const Case c : {Case{5000, 960}, Case{-5000, 960}, Case{540, -400}, Case{540, 5000}}) {
        Flight f;
        f.hero->x = c.x;  // pushed by anything that moves it directly
        f.hero->y = c.y;
        f.step();
        const auto box = f.world().bbox(*f.hero);
        ASSERT_TRUE(box);
        EXPECT_GE(box->left, 0);
        EXPECT_LE(box->right, f.g().ScreenW);
        EXPECT_GE(f.hero->y, f.g().shipclampy1);
        EXPECT_LE(f.hero->y, f.g().shipclampy2);
    }
}

TEST(Steering, ShieldSpotAndMenuBarNeverSteer) {
    Flight f;
    const double x0 = f.hero->x, y0 = f.hero->y;
    f.g().HeroGotoX = 100;  // a target to drift to, which the shield frame must not move toward
    f.g().Snare = 5;
    // The spot is at x 75, y 1170. The hero stays put although its target is 440 away, and the
    // snare keeps its 5, so this frame skips the snare countdown along with the movement.
    f.touch_down(75, 1920 - 800 + 50);
    f.step();
    EXPECT_FALSE(f.g().shipcontrol);
    EXPECT_DOUBLE_EQ(f.hero->x, x0);
    EXPECT_DOUBLE_EQ(f.hero->y, y0);
    EXPECT_DOUBLE_EQ(f.g().Snare, 5);
    f.touch_up();
    f.step();
    f.touch_down(540, 1800);  // the bottom menu
    f.step();
    EXPECT_FALSE(f.g().shipcontrol);
    EXPECT_EQ(f.g().Regionstate, kRegionMenuBar);
    f.touch_up();
    // Cleared after the finger lifts but before the frame that handles the release, so a true
    // value afterwards could only come from that release.
    f.g().ActivateEquip[1] = false;
    f.step();
    EXPECT_FALSE(f.g().ActivateEquip[1]);
}

TEST(Steering, SnareSlowsTheShip) {
    Flight f;
    f.g().Snare = 20;
    f.step();
    EXPECT_DOUBLE_EQ(f.g().herotween, 32);
    EXPECT_TRUE(f.world().audio().is_playing(f.world().sound("snd_snare")));
    EXPECT_DOUBLE_EQ(f.g().Snare, 19);
    // 19 frames use up what is left of the snare; the other 11 show that it stops at zero and the
    // sound stays off.
    f.step(30);
    EXPECT_DOUBLE_EQ(f.g().Snare, 0);
    EXPECT_FALSE(f.world().audio().is_playing(f.world().sound("snd_snare")));
}

TEST(Steering, SnareDrainsTheHullWhileMoreThanTenFramesAreLeft) {
    // In Combat, where the hull does not regenerate and would not hide the drain.
    struct Case {
        double snare, hull_after;
    };
    // The snare drops by one before it is compared with ten, and each frame above ten costs 0.25.
    // From 20 the values 19 to 11 drain nine times, from 12 only the 11 does, and from 11 none
    // does.
    for (const Case c : {Case{20, 100 - 9 * 0.25}, Case{12, 99.75}, Case{11, 100}}) {
        Flight f(Combat);
        f.g().Snare = c.snare;
        f.step(40);
        EXPECT_DOUBLE_EQ(f.g().HULL, c.hull_after) << "snare " << c.snare;
    }
}

TEST(Hull, RegeneratesOutsideCombatAndAnEmptyHullInCombatKills) {
    Flight idle(Idle);
    idle.g().HULL = 0;
    idle.step();
    // One frame refills 5, and that happens before the test for an empty hull, so a hull of 0
    // survives outside combat.
    EXPECT_DOUBLE_EQ(idle.g().HULL, 5);  // refilled before it is tested
    EXPECT_NE(idle.g().Gamestate, Death);

    Flight fight(Combat);
    fight.g().HULL = 0;
    fight.step();
    EXPECT_EQ(fight.g().Gamestate, Death);
    EXPECT_FALSE(fight.world().exists(fight.g().Hero));
}

TEST(Hull, APauseKeepsTheRuleOfTheStateItLeft) {
    struct Case {
        GameState paused_from;
        double hull_after;
    };
    for (const Case c : {Case{Combat, 40}, Case{Idle, 100}}) {
        Flight f(c.paused_from);
        f.g().HULL = 40;
        scr_Gamestate(f.game(), Pause);
        ASSERT_EQ(f.g().Gamestate, Pause);
        f.step(60);
        EXPECT_DOUBLE_EQ(f.g().HULL, c.hull_after) << "paused from " << c.paused_from;
    }
}

TEST(Rocks, SpawnOnlyInFlightStatesAndNeverMoreThanTwentyFive) {
    Flight f(Navigation);
    f.step(400);
    EXPECT_EQ(f.world().count<o_prop_rock>(), 0u);
    f.g().Gamestate = Idle;
    f.step(400);
    EXPECT_GT(f.world().count<o_prop_rock>(), 0u);
    // These calls bypass the spawner, so the limit of 25 has to hold inside scr_Generate_rock
    // itself.
    for (int i = 0; i < 40; ++i) scr_Generate_rock(f.game(), -700);
    EXPECT_EQ(f.world().count<o_prop_rock>(), 25u);
    f.world().each<o_prop_rock>([](o_prop_rock& r) {
        EXPECT_EQ(r.depth, 200 + r.distance_);
        if (r.distance_ == 5) {
            EXPECT_TRUE(r.scale_ < 0.26 || r.scale_ >= 1);
        }
    });
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

TEST(SaveFile, IdleSavesAndTheNextLaunchContinuesFromIt) {
    // Declared outside the block so that the directory is removed only after both games using it
    // are gone.
    std::filesystem::path dir;
    {
        Flight f(Arrived);
        dir = f.save_dir();
        f.g().Coin = 777;
        f.g().Milestone = 4;
        scr_Gamestate(f.game(), Idle);  // entering Idle saves
        EXPECT_TRUE(f.storage().exists(kSaveFile));
        // A second game on the same directory plays the part of the next launch.
        TestGame next({.save_dir = dir});
        next.step(3);
        EXPECT_EQ(next.g().Coin, 777);
        EXPECT_EQ(next.g().Milestone, 4);
        EXPECT_EQ(next.g().LIST_Overworld, f.g().LIST_Overworld);
        EXPECT_EQ(next.g().Gamestate, MainMenu);
        scr_Play(next.game());
        next.step();
        EXPECT_EQ(next.g().Gamestate, Idle);  // a saved game goes straight to the parked ship
        EXPECT_EQ(next.g().prevgamestate, Idle);
    }
    std::filesystem::remove_all(dir);
}

TEST(SaveFile, UnreadableSaveIsKeptAsideAndANewGameStarts) {
    TestGame first;
    const auto dir = first.save_dir();
    // The 11 characters end before the closing brace. The number 12 is complete, yet nothing is
    // taken from the broken file: the coins come out as the new game's 200.
    ASSERT_TRUE(first.storage().write(kSaveFile, std::string("{\"Coin\": 12", 11)));  // truncated
    TestGame t({.save_dir = dir});
    t.step(3);
    EXPECT_EQ(t.g().Coin, 200);
    EXPECT_EQ(t.g().LIST_Overworld.size() >= 22, true);
    EXPECT_FALSE(t.storage().exists(kSaveFile));
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        kept |= e.path().filename().string().starts_with("savedgame1.save.unreadable");
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

TEST(Rocks, FartherClassesFallSlowerAndLookSmallerExceptTheOddBigOne) {
    Flight f(Navigation);  // no spawner interference
    int big_far = 0, far = 0;
    // Up to 1000 rocks are made in all, enough for the rare big rock of class 5 to turn up.
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 25; ++i) scr_Generate_rock(f.game(), -700);
        f.world().each<o_prop_rock>([&](o_prop_rock& r) {
            EXPECT_EQ(r.direction, 270);
            EXPECT_EQ(r.image_blend, (Color{158, 100, 40}));
            EXPECT_GE(r.x, -50);
            EXPECT_LT(r.x, 1080 + 50);
            switch (r.distance_) {
                case 1:
                    EXPECT_GE(r.speed, 10);
                    EXPECT_LT(r.speed, 15);
                    EXPECT_GE(r.scale_, 1);
                    EXPECT_LT(r.scale_, 1.25);
                    break;
                case 5:
                    ++far;
                    EXPECT_GE(r.speed, 2);
                    EXPECT_LT(r.speed, 3);
                    if (r.scale_ >= 1) {
                        ++big_far;
                    } else {
                        EXPECT_TRUE(r.scale_ >= 0.2 && r.scale_ < 0.25) << r.scale_;
                    }
                    break;
                default:
                    EXPECT_TRUE(std::isfinite(r.speed) && std::isfinite(r.scale_));
            }
        });
        // With 25 rocks in the world no more are made, so each round has to start from an empty
        // one.
        f.world().destroy_all<o_prop_rock>();
    }
    EXPECT_GT(big_far, 0);
    EXPECT_LT(big_far, far);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

TEST(Steering, WarpsPullTheShipToTheCentreWithDivisorEight) {
    for (const GameState st : {Warp, HyperWarp}) {
        Flight f(st);
        f.g().herotween = 30;
        f.g().HeroGotoX = 100;
        f.step();
        EXPECT_DOUBLE_EQ(f.g().herotween, 29);
        EXPECT_DOUBLE_EQ(f.g().HeroGotoX, 540);
        EXPECT_DOUBLE_EQ(f.g().HeroGotoY, 960);
        f.step(30);
        EXPECT_DOUBLE_EQ(f.g().herotween, 8);
        f.touch_down(100, 1500);  // the finger does not steer during a jump
        f.step();
        EXPECT_FALSE(f.g().shipcontrol);
        EXPECT_DOUBLE_EQ(f.g().HeroGotoX, 540);
    }
}

// Every way play adds to a saved count, from just under the ceiling a save may hold:
// the count stops there, and the save it writes loads back the same.
TEST(Counts, EveryAdditionStopsAtTheCeilingTheSaveLoaderTakes) {
    struct Case {
        const char* name;
        int CampaignGlobals::*count;
        void (*add)(Flight&);
    };
    const Case cases[] = {
        {"coin ship shot down", &CampaignGlobals::Coin,
         [](Flight& f) {
             const InstanceId ship = f.world().create<oCoinShip>(540, 600);
             f.world().find<oCoinShip>(ship)->Hp_ = 0;
             f.step();
         }},
        {"bounty reward", &CampaignGlobals::Coin, [](Flight& f) { scr_coin(f.game(), 1000); }},
        {"scrap reaching the hero", &CampaignGlobals::Scrap,
         [](Flight& f) {
             f.world().create<o_item_scrap>(f.g().HeroX, f.g().HeroY);
             f.step();
         }},
        {"tutorial step", &CampaignGlobals::Milestone, [](Flight& f) { scr_tutorial_next(f.game(), 1); }},
        {"gem block", &CampaignGlobals::Gem,
         [](Flight& f) {
             const InstanceId block = f.world().create<o_asteroid_part>(540, 600);
             auto* b = f.world().find<o_asteroid_part>(block);
             b->Type_ = GemBlock;
             b->perform_type_action();
         }},
    };
    for (const Case& c : cases) {
        Flight f(Combat);
        Globals& G = f.g();
        G.*c.count = kCountCeiling - 1;
        c.add(f);
        c.add(f);
        EXPECT_EQ(G.*c.count, kCountCeiling) << c.name;
        game_save(f.game());
        TestGame again(TestGameOptions{.save_dir = f.save_dir()});
        again.step(4);
        EXPECT_EQ(again.g().*c.count, kCountCeiling) << c.name << ": the save did not load as written";
    }
}

}  // namespace
}  // namespace zv::test
