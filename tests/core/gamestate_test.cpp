#include "core/gamestate.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "combat/families.hpp"
#include "combat/o_hero.hpp"
#include "core/input_regions.hpp"
#include "core/sys_audio.hpp"
#include "effects/animation.hpp"
#include "effects/sys_particles.hpp"
#include "game/state_machine.hpp"
#include "harness/test_game.hpp"

namespace zv::test {
namespace {

// Stand-ins for the screens of later subsystems, registered under the game's names.
template <const char* Name>
class Screen : public GameObject {
public:
    static const ObjectType& static_type() {
        static const ObjectType t{Name, &GameObject::static_type()};
        return t;
    }
    const ObjectType& type() const override { return static_type(); }
    void create() override {
        ++created;
        seen_state = g().Gamestate;
    }
    void destroy() override { ++destroyed; }
    static inline int created = 0, destroyed = 0;
    static inline std::optional<GameState> seen_state;
};
constexpr char kNav[] = "sys_Navigation", kReward[] = "sys_Reward", kDeath[] = "sys_Death", kWarp[] = "sys_Warp",
               kMainMenu[] = "holo_Main_menu", kSpareScreen[] = "o_spare_screen";
using FakeNavigation = Screen<kNav>;
using FakeReward = Screen<kReward>;
using FakeDeath = Screen<kDeath>;
using FakeWarp = Screen<kWarp>;
using FakeMainMenu = Screen<kMainMenu>;
using SpareScreen = Screen<kSpareScreen>;

// Stand-ins for the two sides' projectiles and an enemy.
class FakeShot final : public o_bulletPar {
    ZV_OBJECT(FakeShot, o_bulletPar)
};
class FakeEnemyShot final : public o_ebulletPar {
    ZV_OBJECT(FakeEnemyShot, o_ebulletPar)
};
class FakeEnemy final : public o_enemyPar {
    ZV_OBJECT(FakeEnemy, o_enemyPar)
};

// A combat director that ends the fight at once, from inside its own creation:
// its destroy handler requests Reward while the Combat request is still running.
class FakeCombat : public GameObject {
    ZV_OBJECT(sys_Combat, GameObject)
public:
    void create() override {
        if (g().Boss == 0) world().destroy(id());
    }
    void destroy() override { scr_Gamestate(game(), Reward); }
};

// A screen whose destroy handler requests another state: the request arrives while
// an outer request is still destroying the screens of the old state.
class FakeEquipment : public GameObject {
    ZV_OBJECT(sys_Equipment, GameObject)
public:
    void destroy() override { scr_Gamestate(game(), Reward); }
};

struct Machine : TestGame {
    // warmup: frames run before the test takes over; 4 is past the start-up.
    explicit Machine(int warmup = 4) {
        ObjectRegistry& r = world().registry();
        r.add<FakeNavigation>();
        r.add<FakeReward>();
        r.add<FakeDeath>();
        r.add<FakeWarp>();
        r.add<FakeCombat>();
        r.add<FakeEquipment>();
        r.add<FakeMainMenu>();
        r.add<FakeShot>();
        r.add<FakeEnemyShot>();
        r.add<FakeEnemy>();
        FakeNavigation::created = FakeNavigation::destroyed = 0;
        FakeReward::created = 0;
        step(warmup);  // 4: the controller, its particles and music exist, MainMenu is entered
    }
};

TEST(GameState, ChangeConsumesTheTouchResetsTheRegionAndRunsEntryBeforeTheStateIsWritten) {
    Machine m;
    m.g().k_TOUCH0 = m.g().k_TOUCH0_HOLD = m.g().k_TOUCH0_RELEASE = m.g().k_BACK = true;
    m.g().Regionstate = 0;
    m.g().Gamestate = Idle;
    scr_Gamestate(m.game(), Navigation);
    EXPECT_FALSE(m.g().k_TOUCH0 || m.g().k_TOUCH0_HOLD || m.g().k_TOUCH0_RELEASE || m.g().k_BACK);
    EXPECT_EQ(m.g().Regionstate, kRegionWorkArea);
    EXPECT_EQ(m.g().Gamestate, Navigation);
    EXPECT_EQ(m.g().prevgamestate, Idle);
    EXPECT_EQ(FakeNavigation::seen_state, Idle);  // created while the old state was still current
    EXPECT_EQ(m.world().find<sys_Particles>(m.world().first<sys_Particles>())->timer(0), 1);
    // MiningRun has no ambience call of its own: the change itself wakes the particles.
    m.step(2);
    scr_Gamestate(m.game(), MiningRun);
    EXPECT_EQ(m.world().first_instance<sys_Particles>()->timer(0), 1);
}

TEST(GameState, ReRequestingTheCurrentStateRebuildsItsScreenAndKeepsTheRegion) {
    Machine m;
    m.g().Gamestate = Idle;
    scr_Gamestate(m.game(), Navigation);
    m.g().Regionstate = 0;
    scr_Gamestate(m.game(), Navigation);
    EXPECT_EQ(FakeNavigation::created, 2);
    EXPECT_EQ(FakeNavigation::destroyed, 1);
    EXPECT_EQ(m.world().count<FakeNavigation>(), 1u);
    EXPECT_EQ(m.g().Regionstate, 0);
}

TEST(GameState, PauseKeepsTheGameRoomAsItIs) {
    Machine m;
    m.g().Gamestate = Idle;
    scr_Gamestate(m.game(), Navigation);
    EXPECT_FALSE(m.storage().exists("savedgame1.save"));
    m.g().Coin = 4321;
    scr_Gamestate(m.game(), Pause);
    ASSERT_TRUE(m.storage().exists("savedgame1.save"));  // leaving Navigation saves, even for a pause
    EXPECT_NE(m.storage().read("savedgame1.save")->find("4321"), std::string::npos);
    EXPECT_EQ(m.g().Gamestate, Pause);
    EXPECT_EQ(m.g().prevgamestate, Navigation);
    EXPECT_EQ(FakeNavigation::destroyed, 0);
    m.step();
    EXPECT_EQ(m.world().room(), rm_pause);
    m.back();
    m.step(2);
    EXPECT_EQ(m.world().room(), rm_game);
    EXPECT_EQ(m.g().Gamestate, Navigation);
    EXPECT_EQ(m.world().count<FakeNavigation>(), 1u);
}

TEST(GameState, ARequestFromAnEntryRunsWholeAndItsStateStands) {
    Machine m;
    m.g().Boss = 0;
    m.g().Gamestate = Arrived;
    scr_Gamestate(m.game(), Combat);
    // The Reward request from inside the Combat entry ran completely; the outer request
    // then leaves the state it handed on to.
    EXPECT_EQ(m.g().Gamestate, Reward);
    EXPECT_EQ(m.g().prevgamestate, Arrived);
    EXPECT_EQ(m.world().count<FakeReward>(), 1u);
    EXPECT_EQ(m.world().count<FakeCombat>(), 0u);
}

TEST(GameState, RequestFromADestroyHandlerDuringTheOuterDestroyingFinishesFirst) {
    Machine m;
    m.g().Gamestate = Equipment;
    m.world().create<FakeEquipment>(0, 0);
    const int rewards_before = FakeReward::created;
    scr_Gamestate(m.game(), Idle);
    // The nested Reward request ran whole inside the outer one's destroying; the outer
    // request then went on, removed the reward screen with the rest and entered Idle.
    EXPECT_EQ(FakeReward::created, rewards_before + 1);
    EXPECT_EQ(m.world().count<FakeReward>(), 0u);
    EXPECT_EQ(m.g().Gamestate, Idle);
    EXPECT_EQ(m.g().prevgamestate, Equipment);
    EXPECT_EQ(m.world().count<sys_Idle>(), 1u);
}

TEST(GameState, ArrivedFromAWarpWaitsThenStartsCombatOtherwiseTheWaiterSleeps) {
    for (const GameState from : {Warp, MainMenu}) {
        Machine m;
        m.g().Boss = 1;
        m.g().Gamestate = from;
        scr_Gamestate(m.game(), Arrived);
        ASSERT_EQ(m.world().count<o_wait>(), 1u);
        m.step(119);
        EXPECT_EQ(m.g().Gamestate, Arrived);
        m.step();
        if (from == Warp) {
            EXPECT_EQ(m.g().Gamestate, Combat);
            EXPECT_EQ(m.world().count<o_wait>(), 0u);
            EXPECT_EQ(m.world().count<FakeCombat>(), 1u);
        } else {
            m.step(500);
            EXPECT_EQ(m.g().Gamestate, Arrived);
            EXPECT_EQ(m.world().count<o_wait>(), 1u);
        }
    }
}

TEST(GameState, DeathExplodesAndRemovesTheHero) {
    Machine m;
    m.g().Gamestate = Combat;
    m.g().Hero = m.world().create<o_play_animation>(0, 0);  // any instance stands in for the ship
    m.g().HeroX = 300;
    m.g().HeroY = 1200;
    scr_Gamestate(m.game(), Death);
    EXPECT_FALSE(m.world().exists(m.g().Hero));
    EXPECT_EQ(m.world().count<FakeDeath>(), 1u);
    auto* boom = m.world().first_instance<o_play_animation>();
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->x, 300);
    EXPECT_EQ(boom->image_speed, 0.25);
    EXPECT_TRUE(m.world().audio().is_playing(m.world().sound("snd_missile_hit")));
}

TEST(GameState, WarpMirrorsTheBackdropAndTheSpareStateHasNoEntry) {
    Machine m;
    m.g().Gamestate = Navigation;
    int mirrored = 0;
    for (int i = 0; i < 20; ++i) {
        scr_Gamestate(m.game(), Warp);
        mirrored += m.world().background.xscale < 0;
    }
    EXPECT_GT(mirrored, 0);
    EXPECT_LT(mirrored, 20);
    EXPECT_EQ(m.world().count<FakeWarp>(), 20u);  // a warp removes itself, no change does
    const std::size_t before = m.world().instance_count();
    scr_Gamestate(m.game(), Spare);
    EXPECT_EQ(m.g().Gamestate, Spare);
    EXPECT_EQ(m.world().instance_count(), before);  // nothing entered
}

// A state is one row: giving the free state a row with a layout, a screen and entry
// and exit actions is all it takes for the machine to run them.
TEST(GameState, ANewStateIsOneRowAndItsScreen) {
    static std::optional<GameState> entered_from;
    static int left = 0;
    entered_from.reset();
    left = 0;
    std::vector<StateRow> rows(game_states().begin(), game_states().end());
    for (StateRow& row : rows)
        if (row.state == Spare)
            row = {.state = Spare,
                   .layout = Layout::Terminal,
                   .screen = kSpareScreen,
                   .enter = [](Game&, GameState from) { entered_from = from; },
                   .leave = [](Game&) { ++left; }};
    Machine m;
    m.world().registry().add<SpareScreen>();
    m.game().set_states(rows);
    scr_gui_region_set(m.g(), 860, m.game().states());
    EXPECT_EQ(m.g().ARY_region[Spare].size(), 3u);
    EXPECT_DOUBLE_EQ(m.g().ARY_region[Spare][kRegionWorkArea].y1, m.g().ARY_region[Navigation][kRegionWorkArea].y1);

    m.g().Gamestate = Idle;
    scr_Gamestate(m.game(), Spare);
    EXPECT_EQ(m.g().Gamestate, Spare);
    EXPECT_EQ(entered_from, Idle);
    EXPECT_EQ(SpareScreen::seen_state, Idle) << "the screen comes after the entry actions, before the state is written";
    EXPECT_EQ(m.world().count<SpareScreen>(), 1u);
    EXPECT_EQ(left, 0);

    scr_Gamestate(m.game(), Idle);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(m.world().count<SpareScreen>(), 0u) << "any change removes the screen";
    m.game().set_states(game_states());
}

TEST(AudioDirector, MusicFollowsTheStateOneFrameLater) {
    Machine m;
    World& w = m.world();
    const SoundIndex music = w.sound("snd_music"), battle = w.sound("snd_battle");
    EXPECT_TRUE(w.audio().is_playing(music));
    m.g().Boss = 1;
    m.g().Gamestate = Arrived;
    scr_Gamestate(m.game(), Combat);
    m.step();
    EXPECT_TRUE(w.audio().is_playing(battle));
    EXPECT_FALSE(w.audio().is_playing(music));
    scr_Gamestate(m.game(), Reward);
    m.step();
    EXPECT_FALSE(w.audio().is_playing(battle));
    EXPECT_NEAR(w.audio().position(m.g().Music), kRewardMusicStart + 1.0 / 60, 1e-6);
    m.step(60);
    const Voice reward_track = m.g().Music;
    scr_Gamestate(m.game(), Idle);        // the outside track goes on undisturbed
    scr_Gamestate(m.game(), Navigation);  // two changes, one re-evaluation
    m.step();
    EXPECT_EQ(m.g().Music, reward_track);
    EXPECT_NEAR(w.audio().position(reward_track), kRewardMusicStart + 62.0 / 60, 1e-6);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// Each state's entry, over what every change does: a hidden hero is shown again, the
// snare is cut, enemies go; the shield and the shots in flight depend on the state.
TEST(GameState, EntryActionsShowTheHeroCutTheSnareAndClearWhatTheStateClears) {
    struct Case {
        GameState state;
        bool hero_shown, invincible, shots_kept;
    };
    const Case cases[] = {
        {Idle, true, false, true},    {Navigation, false, true, true}, {Warp, true, true, false},
        {Combat, true, false, true},  {MiningRun, true, true, true},   {Arrived, true, false, true},
        {Spare, true, true, true},    {Equipment, false, true, true},  {MainMenu, false, true, true},
        {Reward, false, false, true}, {HyperWarp, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + to_string(c.state));
        Machine m;
        World& w = m.world();
        m.g().Gamestate = Spare;
        m.g().Hero = w.create<o_Hero>(540, 960);
        w.find(m.g().Hero)->visible = false;
        m.g().Snare = 40;
        m.g().invincible = true;
        w.create<FakeShot>(100, 100);
        w.create<FakeEnemyShot>(200, 200);
        w.create<FakeEnemy>(300, 300);
        scr_Gamestate(m.game(), c.state);
        EXPECT_EQ(m.g().Snare, 0);
        if (c.state == MiningRun) {  // the run replaces the hero ship by the miner
            EXPECT_FALSE(w.exists(m.g().Hero));
            EXPECT_EQ(w.count("o_Hero_Miner"), 1u);
        } else {
            ASSERT_TRUE(w.exists(m.g().Hero));
            EXPECT_EQ(w.find(m.g().Hero)->visible, c.hero_shown);
        }
        EXPECT_EQ(m.g().invincible, c.invincible);
        EXPECT_EQ(w.count<FakeShot>(), c.shots_kept ? 1u : 0u);
        EXPECT_EQ(w.count<FakeEnemyShot>(), c.shots_kept ? 1u : 0u);
        EXPECT_EQ(w.count<FakeEnemy>(), 0u);
    }
}

TEST(GameState, EveryRequestWhileNavigationOrEquipmentIsCurrentSaves) {
    struct Case {
        GameState from, to;
        bool saves;
    };
    const Case cases[] = {
        {Navigation, Warp, true}, {Navigation, Navigation, true}, {Equipment, Combat, true},
        {Equipment, Pause, true}, {Equipment, Equipment, true},   {Combat, Navigation, false},
        {Arrived, Pause, false},  {Reward, Equipment, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(to_string(c.from) + " -> " + to_string(c.to));
        Machine m;
        m.g().Gamestate = c.from;
        m.g().Coin = 4321;
        scr_Gamestate(m.game(), c.to);
        const auto saved = m.storage().read("savedgame1.save");
        EXPECT_EQ(saved.has_value(), c.saves);
        if (saved) {
            EXPECT_NE(saved->find("4321"), std::string::npos);
        }
    }
}

// A pause, from any state and in any frame (the start-up's own frames included),
// resumes to the state it left; a state the controller was about to enter when the
// pause came is entered once the game room is back, and only once.
TEST(Pause, ResumesToTheStateItLeftFromAnyStateInAnyFrame) {
    struct Case {
        GameState state;
        const char* screen;  // what entering the state makes
    };
    const Case cases[] = {
        {MainMenu, "holo_Main_menu"}, {Idle, "sys_Idle"},     {Navigation, "sys_Navigation"}, {Arrived, "o_wait"},
        {Combat, "sys_Combat"},       {Reward, "sys_Reward"}, {Death, "sys_Death"},
    };
    for (const Case& c : cases) {
        for (const int frame : {1, 2, 3, 4, 30}) {
            for (const bool by_focus : {false, true}) {
                SCOPED_TRACE("state " + to_string(c.state) + ", pause in frame " + std::to_string(frame) +
                             (by_focus ? " by focus loss" : " by the back key"));
                Machine m(frame);
                if (frame < 4)
                    m.g().Gamestate = c.state;  // the controller's start-up timer has yet to enter it
                else if (c.state != MainMenu)
                    scr_Gamestate(m.game(), c.state);
                by_focus ? m.focus_lost() : m.back();
                m.step();
                EXPECT_EQ(m.g().Gamestate, Pause);
                EXPECT_EQ(m.g().prevgamestate, c.state);
                m.step(20);  // well past every start-up timer
                EXPECT_EQ(m.world().room(), rm_pause);
                EXPECT_EQ(m.g().Gamestate, Pause);
                EXPECT_EQ(m.g().prevgamestate, c.state);
                m.back();
                m.step(3);
                EXPECT_EQ(m.world().room(), rm_game);
                EXPECT_EQ(m.g().Gamestate, c.state);
                EXPECT_EQ(m.world().count(c.screen), 1u);
                EXPECT_NE(m.world().background.sprite, kNoAsset);  // the backdrop went to the game room
            }
        }
    }
}

// A new star system refreshes the backdrop, and two frames later the controller
// enters the current state again; a pause in between must not become that state.
TEST(Pause, APauseRightAfterABackdropRefreshResumesToTheStateItLeft) {
    for (const int delay : {0, 1, 2}) {
        SCOPED_TRACE("pause " + std::to_string(delay) + " frames after the refresh");
        Machine m;
        scr_Gamestate(m.game(), Idle);
        m.game().hooks().refresh_backdrop();
        m.step(delay);
        m.back();
        m.step(10);
        EXPECT_EQ(m.world().room(), rm_pause);
        EXPECT_EQ(m.g().prevgamestate, Idle);
        m.back();
        m.step(3);
        EXPECT_EQ(m.world().room(), rm_game);
        EXPECT_EQ(m.g().Gamestate, Idle);
        EXPECT_EQ(m.world().count<sys_Idle>(), 1u);
    }
}

TEST(Pause, APauseRequestWhilePausedKeepsTheStateToResumeTo) {
    Machine m;
    m.g().Gamestate = Combat;
    scr_Gamestate(m.game(), Pause);
    scr_Gamestate(m.game(), Pause);  // the pause icon and the back key in one frame
    EXPECT_EQ(m.g().prevgamestate, Combat);
    m.step();
    m.back();
    m.step(2);
    EXPECT_EQ(m.world().room(), rm_game);
    EXPECT_EQ(m.g().Gamestate, Combat);
}

TEST(Pause, AnEmptyHullKillsOnlyAfterTheResume) {
    Machine m;
    scr_Gamestate(m.game(), Combat);
    m.g().HULL = -50;  // a heavy hit in the frame before the back key: more than the pause refills
    m.back();
    m.step(3);
    EXPECT_EQ(m.g().Gamestate, Pause);
    EXPECT_EQ(m.g().prevgamestate, Combat);
    m.back();
    m.step(2);
    EXPECT_EQ(m.world().room(), rm_game);
    EXPECT_EQ(m.g().Gamestate, Death);
    EXPECT_EQ(m.world().count<FakeDeath>(), 1u);
}

}  // namespace
}  // namespace zv::test
