// Missiles, Shotgun, Bolter and Shield: their triggers, reloads and energy, driven
// by a finger on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "armed_fixture.hpp"
#include "combat/damage.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat/obj_mine.hpp"
#include "combat/shots.hpp"
#include "combat/sys_combat.hpp"
#include "effects/animation.hpp"

namespace zv::test {
namespace {

// Collects pointers in the order the world visits them. They are good only while the missiles
// live, so take a new list after stepping or destroying.
std::vector<o_missile_01*> missiles(Armed& f) {
    std::vector<o_missile_01*> out;
    f.world().each<o_missile_01>([&](o_missile_01& m) { out.push_back(&m); });
    return out;
}

// As above for bolts and pellets. Tests that care about order sort the result themselves.
std::vector<o_bullet*> bullets(Armed& f) {
    std::vector<o_bullet*> out;
    f.world().each<o_bullet>([&](o_bullet& b) { out.push_back(&b); });
    return out;
}

// A short tap in the work area: the controller turns its release into the launch request.
void tap(Armed& f) {
    // Takes two frames, one with the finger down and one with it lifted. A loaded launcher fires
    // within the second, so the volley exists when this returns; tests that count frames must
    // include both.
    f.steer();
    f.step();
    f.touch_up();
    f.step();
}

TEST(Missiles, AVolleyOfFourShareOutTheTargetsMinesExcluded) {
    Armed f;
    auto* launcher = f.equip<o_equip_1_0>(1, 0, 2, 0);
    const InstanceId first = f.dummy(300, 300)->id();
    // Created between the two enemies, so a mine wrongly taken as a target would show up in both
    // the count and the order.
    f.world().create<obj_mine>(700, 300);
    const InstanceId second = f.dummy(800, 300)->id();
    f.step();
    ASSERT_EQ(launcher->targets_.size(), 2u) << "the mine is no target";
    tap(f);
    const auto volley = missiles(f);
    ASSERT_EQ(volley.size(), 4u);
    const double offsets[] = {-300, -150, 150, 300};
    // With two targets, the second missile takes the second one and the missiles beyond the end of
    // the list go back to the first, without alternating.
    const InstanceId want[] = {first, second, first, first};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(volley[i]->target_, want[i]) << i;
        EXPECT_NEAR(volley[i]->gotoX_ - launcher->x, offsets[i], 50) << i;
        EXPECT_DOUBLE_EQ(volley[i]->Damage_, 60);
    }
    EXPECT_FALSE(f.g().ActivateEquip[1]);
}

TEST(Missiles, WithoutEnemiesTheyStartWithoutTargets) {
    Armed f;
    f.equip<o_equip_1_0>(1, 0);
    f.step();
    tap(f);
    const auto volley = missiles(f);
    ASSERT_EQ(volley.size(), 4u);
    for (const o_missile_01* m : volley) EXPECT_FALSE(m->target_);
}

TEST(Missiles, FireOutsideAFightTooButTheOtherGunsDoNot) {
    // Granted in Idle by the tutorial, the launcher answers the next lift at once.
    Armed f;
    f.g().Gamestate = Idle;
    f.equip<o_equip_1_0>(1, 0);
    f.step();
    tap(f);
    EXPECT_EQ(missiles(f).size(), 4u);

    auto* bolter = f.equip<o_equip_1_2>(1, 2);
    // Forty frames are more than two bolt periods of 17. In a fight, holding that long would also
    // drain 4 a frame and leave 640.
    f.steer();
    f.step(40);
    EXPECT_TRUE(bullets(f).empty());
    EXPECT_DOUBLE_EQ(bolter->Energy_, 800);
}

TEST(Missiles, ALiftDuringTheReloadIsLostAndTheNextVolleyWaitsTheFullReload) {
    Armed f;
    auto* launcher = f.equip<o_equip_1_0>(1, 0, 0, 5);  // reload 225
    f.step();
    tap(f);
    ASSERT_EQ(missiles(f).size(), 4u);
    // Clears the first volley so that the empty check below sees only what the second tap
    // launches.
    f.world().destroy_all<o_missile_01>();
    tap(f);
    EXPECT_TRUE(missiles(f).empty());
    EXPECT_FALSE(f.g().ActivateEquip[1]) << "the request is spent, not kept";
    EXPECT_FALSE(launcher->loaded());
    // The reload counts from the launch, in the last frame of the first tap. The second tap used 2
    // frames, so 222 more make 224, still not loaded, and the next one is the 225th.
    f.step(225 - 3);
    EXPECT_FALSE(launcher->loaded());
    f.step();
    EXPECT_TRUE(launcher->loaded()) << "225 frames after the volley";
    tap(f);
    EXPECT_EQ(missiles(f).size(), 4u);
}

TEST(Missiles, LockOnTrianglesCloseInWhileLoaded) {
    Armed f;
    auto* launcher = f.equip<o_equip_1_0>(1, 0);
    f.dummy(540, 300);
    f.step();
    EXPECT_DOUBLE_EQ(launcher->lockon_, 390);
    EXPECT_EQ(f.drawn("s_triangle"), 3u);
    // Enough frames for lockon_ to come down from 390 and rest at 100.
    f.step(40);
    EXPECT_DOUBLE_EQ(launcher->lockon_, 100);
    tap(f);
    // Draws one more frame after the launch, so that the count is taken from a frame spent
    // reloading.
    f.step();
    EXPECT_EQ(f.drawn("s_triangle"), 0u) << "none while reloading";
}

TEST(Shotgun, EightyFramesOfHoldingFireAFanOfFive) {
    Armed f;
    auto* gun = f.equip<o_equip_1_1>(1, 1, 1, 0);
    // The gun starts without shells, and at rate level 0 loading them takes 60 frames.
    f.step(60);
    ASSERT_TRUE(gun->loaded_);
    f.steer();
    f.step(81);  // 80 frames of charge, then the firing frame
    EXPECT_TRUE(bullets(f).empty());
    f.step();
    auto fan = bullets(f);
    ASSERT_EQ(fan.size(), 5u);
    // Sorted from left to right so that index i matches the tables. Pellet i starts at -40 + 20 *
    // i and heads 100 - 5 * i; 90 is straight up and larger angles lean left, so the fan opens
    // outward.
    std::sort(fan.begin(), fan.end(), [](auto* a, auto* b) { return a->xstart < b->xstart; });
    const double dx[] = {-40, -20, 0, 20, 40}, heading[] = {100, 95, 90, 85, 80};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(fan[i]->xstart - gun->x, dx[i]) << i;
        EXPECT_DOUBLE_EQ(fan[i]->direction, heading[i]) << i;
        EXPECT_DOUBLE_EQ(fan[i]->speed, 100);
        EXPECT_DOUBLE_EQ(fan[i]->Damage_, 33);
    }
    EXPECT_FALSE(gun->loaded_);
}

TEST(Shotgun, LiftingAt79KeepsTheShellsAndTheNextChargeStartsOver) {
    Armed f;
    auto* gun = f.equip<o_equip_1_1>(1, 1);
    f.step(60);
    f.steer();
    // One frame short of a full charge. The 3 frames after the lift leave time for a shot to
    // appear if one had been set off.
    f.step(79);
    f.touch_up();
    f.step(3);
    EXPECT_TRUE(bullets(f).empty());
    EXPECT_TRUE(gun->loaded_);
    f.steer();
    // Had the first 79 frames been kept, the gun would fire almost at once; instead the pellets
    // appear on frame 82 of the new hold, as from a fresh start.
    f.step(81);
    EXPECT_TRUE(bullets(f).empty()) << "a fresh 80 frames";
    f.step();
    EXPECT_EQ(bullets(f).size(), 5u);
}

TEST(Shotgun, LiftingOnTheFiringFrameSpendsTheChargeWithoutAShot) {
    Armed f;
    auto* gun = f.equip<o_equip_1_1>(1, 1);
    f.step(60);
    f.steer();
    // The charge is complete after these 80 frames, and the finger lifts before the frame that
    // would fire. The shells are lost all the same, so the gun has to load for 60 frames again.
    f.step(80);
    f.touch_up();
    f.step(2);
    EXPECT_TRUE(bullets(f).empty());
    EXPECT_FALSE(gun->loaded_);
    f.step(60);
    EXPECT_TRUE(gun->loaded_) << "recharged after P frames";
}

TEST(Bolter, AlternatesBarrelsAndBoltsExplodeOnHit) {
    Armed f;
    auto* bolter = f.equip<o_equip_1_2>(1, 2);
    f.steer();
    int frames = 0;
    while (bullets(f).empty() && frames++ < 18) f.step();
    // Two more periods of 17 after the first bolt make three bolts.
    f.step(17 * 2);
    auto shots = bullets(f);
    ASSERT_EQ(shots.size(), 3u);
    // Bolts fly up at 40 a frame, so each is 17 * 40 = 680 px above the one fired after it, and
    // sorting by y gives the firing order.
    std::sort(shots.begin(), shots.end(), [](auto* a, auto* b) { return a->y < b->y; });  // oldest highest
    EXPECT_DOUBLE_EQ(shots[0]->xstart - bolter->x, 45);
    EXPECT_DOUBLE_EQ(shots[1]->xstart - bolter->x, -45);
    EXPECT_DOUBLE_EQ(shots[2]->xstart - bolter->x, 45);
    EXPECT_EQ(shots[0]->sprite_index, f.world().sprite("s_bullet_1_2"));
    EXPECT_DOUBLE_EQ(shots[0]->speed, 40);
    EXPECT_DOUBLE_EQ(shots[0]->Damage_, 18);

    f.touch_up();
    // Old bolts and animations are removed so that the hit and the blast counted below come from
    // the bolts fired next.
    f.world().destroy_all<o_bullet>();
    f.world().destroy_all<o_play_animation>();
    Dummy* d = f.dummy(bolter->x - 45, bolter->y - 300);  // the next bolt's barrel
    f.steer();
    // The next bolt is at most 17 frames away and needs about 8 to cover 300 px at 40 a frame, so
    // 30 is enough.
    f.step(30);
    EXPECT_LT(d->Hp_, 1e9);
    EXPECT_GE(f.world().count<o_play_animation>(), 1u) << "the bolt's extra blast";
}

TEST(Bolter, HeldFromFullItOverheatsCoolsRefillsAndFiresAgain) {
    Armed f;
    auto* bolter = f.equip<o_equip_1_2>(1, 2);
    f.steer();
    int frames = 0;
    // The limit of 1000 keeps a bolter that never overheats from hanging the test.
    while (bolter->CanUse_ && frames < 1000) {
        f.step();
        ++frames;
    }
    EXPECT_EQ(frames, 201) << "200 frames of 4, then the empty store is noticed";
    EXPECT_DOUBLE_EQ(bolter->Energy_, 0);
    f.step();
    EXPECT_TRUE(f.world().audio().is_playing(f.world().sound("snd_launcher_empty")));
    f.world().destroy_all<o_bullet>();
    // Starts at 1 because the step that checked the sound was already the first frame of the
    // cooldown.
    int quiet = 1;
    while (!bolter->CanUse_ && quiet < 1000) {
        f.step();
        ++quiet;
    }
    // 140 frames of cooldown, 800 / 16 = 50 of refilling, and one more in which the full store is
    // noticed and the gun becomes usable.
    EXPECT_EQ(quiet, 140 + 50 + 1);
    EXPECT_TRUE(bullets(f).empty()) << "no bolt while overheated";
    EXPECT_DOUBLE_EQ(bolter->Energy_, 800);
    f.step(18);
    EXPECT_FALSE(bullets(f).empty());
}

TEST(Bolter, RestingRefillsSixteenAFrame) {
    Armed f;
    auto* bolter = f.equip<o_equip_1_2>(1, 2);
    f.steer();
    // 51 frames at 4 leave 596, and 5 frames of rest at 16 bring it to 676.
    f.step(51);
    const double low = bolter->Energy_;
    EXPECT_DOUBLE_EQ(low, 800 - 4 * 51) << "4 a frame, fired or not";
    f.touch_up();
    f.step(5);
    EXPECT_DOUBLE_EQ(bolter->Energy_, low + 16 * 5);
}

// Presses the shield button: a touch-down inside its radius.
void press_shield(Armed& f) {
    // The lift is only queued when this returns and reaches the game with the caller's next step.
    // The shield also needs that step to come on.
    f.touch_down(75, f.g().ScreenH - 850 + 30);
    f.step();
    f.touch_up();
}

TEST(Shield, ButtonSwitchesItOnCapsTheRepairAndTimesOut) {
    Armed f;
    auto* shield = f.equip<o_equip_2_0>(2, 0);
    auto button = [&] {
        for (const DrawCall& c : f.renderer().calls)
            if (c.kind == DrawCall::Kind::Sprite && c.sprite == f.world().sprite("s_equip_2_HUD")) return c;
        return DrawCall{};
    };
    auto uses_shown = [&](const char* n) {
        const auto t = f.renderer().texts();
        return std::find(t.begin(), t.end(), n) != t.end();
    };
    f.step();
    EXPECT_FLOAT_EQ(button().alpha, 0.85F);
    EXPECT_FLOAT_EQ(button().x, 75);
    EXPECT_TRUE(uses_shown("1"));
    f.g().HULL = 90;
    press_shield(f);
    EXPECT_FALSE(f.g().shipcontrol) << "the button never steers";
    f.step();
    EXPECT_TRUE(f.g().invincible);
    EXPECT_DOUBLE_EQ(f.g().HULL, 100);
    EXPECT_DOUBLE_EQ(shield->Uses_, 0);
    EXPECT_TRUE(f.world().audio().is_playing(f.world().sound("snd_shield")));
    EXPECT_FLOAT_EQ(button().alpha, 0.4F);
    EXPECT_TRUE(uses_shown("0"));

    // While on: hits do nothing and leave no flash.
    scr_take_damage(f.game(), 30);
    const InstanceId shot = f.world().create<o_ebullet>(f.hero->x, f.hero->y);
    f.world().find<o_ebullet>(shot)->Damage_ = 10;
    fit_default_box(*f.world().find(shot));
    f.step();
    EXPECT_DOUBLE_EQ(f.g().HULL, 100);
    EXPECT_DOUBLE_EQ(f.hero->Flash_, 0);
    EXPECT_FALSE(f.world().exists(shot));
    EXPECT_EQ(f.drawn("s_shield"), 1u);

    f.g().FlashRed_ = 0.5;
    f.step(600 - 2);
    EXPECT_TRUE(f.g().invincible);
    f.step();
    EXPECT_FALSE(f.g().invincible) << "600 frames on";
    EXPECT_DOUBLE_EQ(f.g().FlashRed_, 0);
    f.step();
    EXPECT_FALSE(f.world().audio().is_playing(f.world().sound("snd_shield")));
}

TEST(Shield, APressWithNoUseLeftWaitsForTheNextFight) {
    Armed f;
    auto* shield = f.equip<o_equip_2_0>(2, 0);
    f.step();
    press_shield(f);
    // Outlasts the 600 frames of the first use, so the second press meets a shield that is off and
    // has nothing left.
    f.step(650);
    ASSERT_FALSE(f.g().invincible);
    press_shield(f);
    f.step(30);
    EXPECT_FALSE(f.g().invincible) << "no use left in this fight";
    EXPECT_TRUE(f.g().ActivateEquip[2]) << "the request stays pending";
    (void)shield;

    f.g().Gamestate = Idle;
    f.g().LIST_Overworld = {Bounty{}};
    f.g().Overworld_Selected = 0;
    // Starting a fight creates a new shield with its use restored. The request is kept in the
    // game's globals, not in the weapon, so the old press switches on the new shield in its second
    // frame.
    scr_Gamestate(f.game(), Combat);
    f.step();
    EXPECT_FALSE(f.g().invincible) << "the first frame only readies it";
    f.step();
    EXPECT_TRUE(f.g().invincible);
    EXPECT_FALSE(f.g().ActivateEquip[2]);
}

TEST(Shield, DoesNothingOutsideAFightOrWithoutAHero) {
    Armed f;
    f.equip<o_equip_2_0>(2, 0);
    f.step();
    f.g().ActivateEquip[2] = true;
    f.g().Gamestate = Idle;
    f.step(3);
    EXPECT_FALSE(f.g().invincible);
    // Writing the state directly, without scr_Gamestate, keeps the same shield. The hero has to go
    // before the next step, or the shield could come on in the first frame of Combat.
    f.g().Gamestate = Combat;
    f.world().destroy(f.g().Hero);
    f.step(3);
    EXPECT_FALSE(f.g().invincible);
}

}  // namespace
}  // namespace zv::test
