// The shared energy rule, the weapons' stats by level, activation, the Laser
// Cannon's column and the Laser Beam's timeline.
#include <gtest/gtest.h>

#include "armed_fixture.hpp"
#include "combat/pickups.hpp"
#include "effects/animation.hpp"

namespace zv::test {
namespace {

using Beam = o_equip_0_1::State;

// Checks scr_use_Energy one call at a time: each row gives the state before a frame and the state
// the call must return, so no row depends on another.
TEST(Energy, UseOverheatCooldownAndRefill) {
    struct Case {
        const char* what;
        bool using_, can;
        double energy, timer;
        EnergyUse want;
    };
    // A row reads: using, usable, energy, timer, then the expected result. The wanted order of
    // tests shows at the edges: 2 in the store still counts as usable and drains to -2, and only
    // the next call finds it overdrawn, sets it to 0 and clears the timer.
    const Case cases[] = {
        {"using drains", true, true, 100, 0, {true, 96, 0}},
        {"the test comes before the drain", true, true, 2, 0, {true, -2, 0}},
        {"an overdrawn store overheats at 0", true, true, -2, 5, {false, 0, 0}},
        {"resting refills", false, true, 100, 0, {true, 116, 0}},
        {"refill may pass the maximum by less than a step", false, true, 795, 0, {true, 811, 0}},
        {"a full store stays", false, true, 800, 0, {true, 800, 0}},
        {"overheated: the cooldown counts first", true, false, 0, 3, {false, 0, 4}},
        {"after the cooldown it refills, used or not", true, false, 0, 140, {false, 16, 140}},
        {"full again: usable, timer reset, exact maximum", false, false, 811, 140, {true, 800, 0}},
    };
    for (const Case& c : cases) {
        // Fixed for all rows: a maximum of 800, 4 drained or 16 refilled a call, and a cooldown of
        // 140. So 795 refills to 811, and the call that finds an overheated store at 811 sets it
        // back to 800.
        const EnergyUse e = scr_use_Energy(c.using_, c.can, c.energy, 800, 4, 16, c.timer, 140);
        EXPECT_EQ(e._CanUse, c.want._CanUse) << c.what;
        EXPECT_DOUBLE_EQ(e._Energy, c.want._Energy) << c.what;
        EXPECT_DOUBLE_EQ(e._Timer, c.want._Timer) << c.what;
    }
}

// Compares the stats of six weapons with a hand-written table, one row per upgrade level from 0 to
// 5.
TEST(WeaponStats, EveryItemAtEveryLevel) {
    struct Row {
        double cannon_damage;
        int cannon_period;
        double beam_damage, beam_energy, missile_damage;
        int missile_reload;
        double pellet;
        int recharge;
        double bolt;
        int bolt_period;
        double shield_on, repair;
    };
    // Most columns move by a fixed step, but the bolt period is a whole number of frames: 17 less
    // a tenth per level gives 15.3, 13.6, 11.9, 10.2 and 8.5, and the fraction is dropped, not
    // rounded.
    const Row rows[] = {
        {10, 10, 0.85, 800, 50, 450, 30, 60, 18, 17, 600, 0.25},
        {11, 9, 1.19, 880, 55, 405, 33, 54, 19.8, 15, 660, 0.275},
        {12, 8, 1.53, 960, 60, 360, 36, 48, 21.6, 13, 720, 0.3},
        {13, 7, 1.87, 1040, 65, 315, 39, 42, 23.4, 11, 780, 0.325},
        {14, 6, 2.21, 1120, 70, 270, 42, 36, 25.2, 10, 840, 0.35},
        {15, 5, 2.55, 1200, 75, 225, 45, 30, 27, 8, 900, 0.375},
    };
    for (int level = 0; level < 6; ++level) {
        const Row& r = rows[level];
        Armed f;
        // The last two arguments are separate upgrade levels, the first for damage and the second
        // for rate. Passing the same level to both lets a single row cover both stats.
        auto* cannon = f.equip<o_equip_0_0>(0, 0, level, level);
        EXPECT_NEAR(cannon->Damage_, r.cannon_damage, 1e-9) << level;
        EXPECT_EQ(cannon->period_, r.cannon_period) << level;
        auto* beam = f.equip<o_equip_0_1>(0, 1, level, level);
        EXPECT_NEAR(beam->Damage_, r.beam_damage, 1e-9) << level;
        EXPECT_NEAR(beam->maxEnergy_, r.beam_energy, 1e-9) << level;
        // Overcharge damage follows the upgraded damage, not the base: 2.2525 at level 0 and
        // 6.7575 at level 5.
        EXPECT_NEAR(beam->overDamage_, 2.65 * r.beam_damage, 1e-9) << level;
        auto* missiles = f.equip<o_equip_1_0>(1, 0, level, level);
        EXPECT_NEAR(missiles->Damage_, r.missile_damage, 1e-9) << level;
        EXPECT_EQ(missiles->reload_, r.missile_reload) << level;
        auto* shotgun = f.equip<o_equip_1_1>(1, 1, level, level);
        EXPECT_NEAR(shotgun->Damage_, r.pellet, 1e-9) << level;
        EXPECT_EQ(shotgun->recharge_, r.recharge) << level;
        auto* bolter = f.equip<o_equip_1_2>(1, 2, level, level);
        EXPECT_NEAR(bolter->Damage_, r.bolt, 1e-9) << level;
        EXPECT_EQ(bolter->period_, r.bolt_period) << level;
        auto* shield = f.equip<o_equip_2_0>(2, 0, level, level);
        EXPECT_NEAR(shield->Ontime_, r.shield_on, 1e-9) << level;
        EXPECT_NEAR(shield->HpGain_, r.repair, 1e-9) << level;
    }
}

TEST(Activation, OneWeaponPerFilledSlotTheRailGunNoneAndSilentOnlyWhenAFightStarts) {
    Armed f;
    // One index per slot. Index 3 in the second slot creates no weapon object, which is why three
    // filled slots give a count of 2.
    f.g().Equip = {1, 3, 0};  // beam, rail gun, shield
    scr_Equip_activate(f.game());
    EXPECT_EQ(f.world().count<o_equipPar>(), 2u);
    EXPECT_EQ(f.world().count<o_equip_0_1>(), 1u);
    EXPECT_EQ(f.world().count<o_equip_2_0>(), 1u);
    // If the second call left the earlier weapons in place, the count below would be 4.
    scr_Equip_activate(f.game());  // the old ones go first
    EXPECT_EQ(f.world().count<o_equipPar>(), 2u);
    const SoundIndex charge = f.world().sound("snd_guncharge");
    EXPECT_TRUE(f.world().audio().is_playing(charge)) << "equipped during a fight";

    // The sound has to be stopped here, or the one still playing from the activation above would
    // make the last check fail.
    f.world().audio().stop_sound(charge);
    f.g().Gamestate = Idle;
    // The selected index 0 needs an entry to point at before the fight starts.
    f.g().LIST_Overworld = {Bounty{}};
    f.g().Overworld_Selected = 0;
    scr_Gamestate(f.game(), Combat);
    EXPECT_EQ(f.world().count<o_equipPar>(), 2u);
    EXPECT_FALSE(f.world().audio().is_playing(charge)) << "a fight's own weapons are silent";
}

TEST(LaserCannon, ShootsTheNearestEnemyInItsColumnEveryPeriodWhileSteering) {
    // Rate levels 0 and 5 are the two ends of the table, 10 and 5 frames between shots.
    for (const auto& [rate, period] : {std::pair{0, 10}, std::pair{5, 5}}) {
        Armed f;
        auto* cannon = f.equip<o_equip_0_0>(0, 0, 0, rate);
        Dummy* near = f.dummy(540, 600);
        Dummy* far = f.dummy(540, 200);
        Dummy* aside = f.dummy(540 + 60, 700);  // its box starts 2.5 px past the column
        f.step(30);
        EXPECT_EQ(near->Hp_, 1e9) << "no finger, no shot";
        EXPECT_EQ(cannon->target_, near->id()) << "the reticle still follows the enemy above";

        f.steer();
        // The finger can land anywhere in the gun's cycle, so this loop steps up to the first hit,
        // and the exact frame counts below start from that hit. The bound of period + 1 ends the
        // loop if no shot comes.
        int frames = 0;
        while (near->Hp_ == 1e9 && frames++ < period + 1) f.step();
        ASSERT_EQ(near->Hp_, 1e9 - 10) << "the first cycle with the finger down shoots";
        EXPECT_GT(near->Flash_, 0);
        // One frame short of a period must add nothing, and the frame after it the second hit.
        // Three more periods then make five hits of 10, or 50 in all.
        f.step(period - 1);
        EXPECT_EQ(near->Hp_, 1e9 - 10) << "rate level " << rate;
        f.step();
        EXPECT_EQ(near->Hp_, 1e9 - 20) << "rate level " << rate;
        f.step(3 * period);
        EXPECT_EQ(near->Hp_, 1e9 - 50);
        EXPECT_EQ(far->Hp_, 1e9) << "only the nearest above";
        EXPECT_EQ(aside->Hp_, 1e9) << "outside the column";
        f.touch_up();
        f.step(3 * period);
        EXPECT_EQ(near->Hp_, 1e9 - 50) << "a lifted finger stops the gun";
    }
}

TEST(LaserCannon, InvincibleTargetsAreMarkedAndSparkButTakeNothing) {
    Armed f;
    f.equip<o_equip_0_0>(0, 0);
    Dummy* armoured = f.dummy(540, 500);
    armoured->invincible_ = true;
    f.steer();
    // Twelve frames cover a full level 0 period of 10, so at least one shot falls due.
    f.step(12);
    EXPECT_EQ(armoured->Hp_, 1e9);
    EXPECT_DOUBLE_EQ(armoured->Flash_, 0);
    EXPECT_GE(f.world().count<o_EF_spark>(), 1u);
}

TEST(LaserCannon, OpensACrateInItsColumnWithoutFiring) {
    Armed f;
    f.equip<o_equip_0_0>(0, 0);
    // Speed 0 and the stop timer at -1 hold the crate where it was placed. The lambda returns an
    // id, not a pointer, because the crate may be gone by the time it is checked.
    auto place = [&](double cx) {
        auto* c = f.world().find<o_crate>(f.world().create<o_crate>(cx, 300));
        c->speed = 0;
        c->set_timer(o_crate::kStopTimer, -1);
        return c->id();
    };
    const InstanceId inside = place(540), outside = place(800);
    // No finger is down here, so the crate opens without the gun being fired.
    f.step();
    EXPECT_FALSE(f.world().exists(inside)) << "one cycle opens it";
    EXPECT_TRUE(f.world().exists(outside));
    EXPECT_GE(f.world().count<o_item_scrap>(), 1u);
    EXPECT_GE(f.world().count<o_EF_spark>(), 1u);
}

TEST(LaserCannon, NothingHappensWithoutAHero) {
    Armed f;
    auto* cannon = f.equip<o_equip_0_0>(0, 0);
    Dummy* d = f.dummy(540, 500);
    f.world().destroy(f.g().Hero);
    // Set by hand so that steering is on and the missing hero is what holds the gun back. The 30
    // frames are three level 0 periods.
    f.g().shipcontrol = true;
    f.step(30);
    EXPECT_EQ(d->Hp_, 1e9);
    EXPECT_FALSE(cannon->target_);
}

// One frame of holding is the update then the draw: the timeline in frames from the touch.
TEST(LaserBeam, HeldOnAnEnemyItShootsOverchargesEmptiesAndRefills) {
    Armed f;
    auto* beam = f.equip<o_equip_0_1>(0, 1);
    Dummy* target = f.dummy(540, 300);
    f.step();
    ASSERT_EQ(beam->state_, Beam::idle);
    f.steer();
    std::vector<Beam> states{Beam::idle};  // states[n]: after frame n
    std::vector<double> hp{target->Hp_};   // hp[n]: after frame n
    for (int frame = 1; frame <= 232; ++frame) {
        f.step();
        states.push_back(beam->state_);
        hp.push_back(target->Hp_);
    }
    EXPECT_EQ(states[1], Beam::shoot);
    EXPECT_EQ(states[151], Beam::shoot);
    EXPECT_EQ(states[152], Beam::overcharge);
    EXPECT_EQ(states[201], Beam::overcharge);
    EXPECT_EQ(states[202], Beam::empty);
    EXPECT_EQ(states[229], Beam::empty);
    EXPECT_EQ(states[230], Beam::idle);
    EXPECT_EQ(states[231], Beam::shoot);
    // A frame's hit in each state: the plain beam's, harder overcharged, half once empty.
    const double plain = hp[150] - hp[151];
    EXPECT_GT(plain, 0);
    EXPECT_NEAR(hp[151] - hp[152], 2.65 * 0.85, 1e-6) << "overcharge hits harder";
    EXPECT_NEAR(hp[210] - hp[211], plain / 2, 1e-6) << "the empty beam hits for half";
    EXPECT_TRUE(f.world().audio().is_playing(f.world().sound("snd_playerbeam")));
}

TEST(LaserBeam, HeldOnNothingCostsNoEnergy) {
    Armed f;
    auto* beam = f.equip<o_equip_0_1>(0, 1);
    f.steer();
    // Long enough to matter: held on an enemy, the beam is already empty by frame 202.
    f.step(300);
    EXPECT_EQ(beam->state_, Beam::shoot);
    EXPECT_DOUBLE_EQ(beam->Energy_, 800);
}

TEST(LaserBeam, LiftingEndsAShotButNotAnOvercharge) {
    Armed f;
    auto* beam = f.equip<o_equip_0_1>(0, 1);
    Dummy* target = f.dummy(540, 300);
    f.steer();
    f.step(20);
    f.touch_up();
    f.step();
    EXPECT_EQ(beam->state_, Beam::idle);
    EXPECT_FALSE(f.world().audio().is_playing(f.world().sound("snd_playerbeam")));
    const double energy = beam->Energy_;
    f.step(10);
    EXPECT_DOUBLE_EQ(beam->Energy_, energy) << "a lifted finger freezes the store";

    f.steer();
    // The 20 frames already shot bring the overcharge forward from frame 152 to about 132, and its
    // 50 frames last until about 181. Both these 170 frames and the 5 after the lift therefore end
    // inside it.
    f.step(170);
    ASSERT_EQ(beam->state_, Beam::overcharge);
    f.touch_up();
    const double hp = target->Hp_;
    f.step(5);
    EXPECT_EQ(beam->state_, Beam::overcharge);
    EXPECT_LT(target->Hp_, hp) << "the overcharge burns on by itself";
}

TEST(LaserBeam, OpensACrateBehindAnEnemy) {
    Armed f;
    f.equip<o_equip_0_1>(0, 1);
    // Stands between the ship and the crate, so a beam that stopped at the first thing it met
    // would leave the crate closed.
    f.dummy(540, 600);
    auto* crate = f.world().find<o_crate>(f.world().create<o_crate>(540, 300));
    crate->speed = 0;
    crate->set_timer(o_crate::kStopTimer, -1);
    // The id is read while the crate exists; after the steps its pointer may no longer be used.
    const InstanceId id = crate->id();
    f.steer();
    f.step(3);
    EXPECT_FALSE(f.world().exists(id));
}

}  // namespace
}  // namespace zv::test
