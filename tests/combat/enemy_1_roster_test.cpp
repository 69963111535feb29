// The Cryo roster's rules: the snarer's one orb per cycle and the snare it sets, the
// sniper's and the boss's aimed beams that stop at the hero, the carrier's four-phase
// timeline ending in the screen-high laser, and the boss's timers.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/enemy_1_carrier.hpp"
#include "combat/enemy_1_generator.hpp"
#include "combat/enemy_1_snarer.hpp"
#include "combat/enemy_1_sniper.hpp"
#include "combat/enemy_projectiles.hpp"
#include "fight_arena.hpp"
#include "game/sys_game.hpp"

namespace zv::test {
namespace {

// Hero, sniper and boss share this column in the beam tests, so a beam at 270 falls straight down
// onto the hero and its end can be judged by y2 alone.
constexpr double kHeroX = 540;

// The longest white line of the frame that starts at (x, y): a beam or an aiming line.
const DrawCall* line_from(const RecordingRenderer& r, double x, double y, float min_width = 0) {
    // Longest is judged by y2 alone, so the pick is right for lines that run downward; of two
    // equal ends the first drawn stays. The result is null when nothing matches, and it points
    // into r.calls, so it must be read before that vector changes.
    const DrawCall* best = nullptr;
    for (const DrawCall& c : r.calls) {
        if (c.kind != DrawCall::Kind::Line || std::abs(c.x - x) > 0.5 || std::abs(c.y - y) > 0.5) continue;
        // A beam and an aiming line start at the same point, so position cannot tell them apart;
        // callers that want a beam also ask for a width, 5 for the sniper's.
        if (c.xscale < min_width) continue;
        if (!best || c.y2 > best->y2) best = &c;
    }
    return best;
}

bool drew_text(const RecordingRenderer& r, const std::string& text) {
    return std::any_of(r.calls.begin(), r.calls.end(),
                       [&](const DrawCall& c) { return c.kind == DrawCall::Kind::Text && c.text == text; });
}

// ---- Snarer and snare --------------------------------------------------------------

TEST(Snarer, DropsOneSlowOrbPerCycleThenRestsAndTakesAFrontCell) {
    FightArena a;
    a.park_hero(100, a.g().ScreenH - 200);  // out of the orb's way
    auto& s = a.place<o_enemy_1_0>(800, 300);
    a.step();
    ASSERT_EQ(s.State_, o_enemy_1_0::kCharge) << "at its slot it charges at once";
    const int charge = s.timer(o_enemy_1_0::kChargeTimer);
    EXPECT_GE(charge, 20);
    EXPECT_LE(charge, 61);

    int orbs = 0, frames = 0;
    // The cap keeps a snarer that never finishes from hanging the test: the longest allowed cycle
    // is 61 + 61 + 60 + 1 = 183 frames, so running to 400 fails the upper bound below.
    while (s.State_ != o_enemy_1_0::kApproach && frames < 400) {
        const std::size_t before = a.world().count<o_e1_0_bullet>();
        a.step();
        ++frames;
        if (a.world().count<o_e1_0_bullet>() > before) ++orbs;
    }
    EXPECT_EQ(orbs, 1) << "one orb per cycle, however long the fire window";
    const auto* orb = a.find<o_e1_0_bullet>();
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->direction, 270);
    EXPECT_EQ(orb->speed, o_enemy_1_0::kOrbSpeed);
    EXPECT_EQ(orb->Damage_, 0);
    // Charge (21..61) + fire (21..61) + rest 60, then a front cell.
    EXPECT_GE(frames, 21 + 21 + 60);
    EXPECT_LE(frames, 61 + 61 + 60 + 1);
    EXPECT_GE(s.gotoY_, 340);
    EXPECT_LE(s.gotoY_, 380);
}

TEST(Snarer, ItsChargeAndFireWindowsEachRunTwentyToSixtyFrames) {
    std::set<int> charges, fires;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        FightArena a(seed);
        a.park_hero(100, a.g().ScreenH - 200);
        auto& s = a.place<o_enemy_1_0>(800, 300);
        a.step();
        ASSERT_EQ(s.State_, o_enemy_1_0::kCharge);
        charges.insert(s.timer(o_enemy_1_0::kChargeTimer));
        for (int frame = 0; frame < 100 && s.timer(o_enemy_1_0::kFireTimer) <= 0; ++frame) a.step();
        fires.insert(s.timer(o_enemy_1_0::kFireTimer));
    }
    for (const std::set<int>* window : {&charges, &fires}) {
        EXPECT_GE(*window->begin(), 20);
        EXPECT_LE(*window->rbegin(), 61);
        EXPECT_LT(*window->begin(), 30) << "short windows come up";
        EXPECT_GT(*window->rbegin(), 50) << "and long ones";
    }
}

TEST(Snare, AnOrbOnTheHeroSnaresDrainsTheHullWhileAbove10AndAStateChangeClearsIt) {
    FightArena a;
    const double hy = a.g().ScreenH - 400;
    a.park_hero(kHeroX, hy);
    const double hull = a.g().HULL;
    a.world().create<o_e1_0_bullet>(kHeroX, hy);
    a.step();
    EXPECT_EQ(a.world().count<o_e1_0_bullet>(), 0u) << "the orb is used up";
    EXPECT_GT(a.g().Snare, 55);
    EXPECT_LE(a.g().Snare, 60);
    const auto* hero = a.world().find<o_Hero>(a.g().Hero);
    EXPECT_GT(hero->Flash_, 0) << "an orb of damage 0 still flashes";
    EXPECT_GT(a.g().FlashRed_, 0.6) << "the red vignette, one frame faded";

    a.step(70);
    EXPECT_EQ(a.g().Snare, 0);
    // 0.25 per frame only while the snare is above 10: 49 or 50 frames of the 60.
    const double drained = hull - a.g().HULL;
    EXPECT_GE(drained, 49 * 0.25);
    EXPECT_LE(drained, 50 * 0.25);

    // With the shield up an orb sets no snare.
    a.g().invincible = true;
    a.world().create<o_e1_0_bullet>(kHeroX, a.world().find(a.g().Hero)->y);
    a.step();
    EXPECT_EQ(a.g().Snare, 0);
    a.g().invincible = false;

    // A running snare ends with any state change.
    a.world().create<o_e1_0_bullet>(kHeroX, a.world().find(a.g().Hero)->y);
    a.step();
    ASSERT_GT(a.g().Snare, 0);
    scr_Gamestate(a.game(), Idle);
    EXPECT_EQ(a.g().Snare, 0);
}

// ---- Sniper and boss beams ------------------------------------------------------------

// A sniper settled above the hero with its beam pointing straight down.
struct SniperAboveHero {
    FightArena a;
    o_enemy_1_1* s = nullptr;
    double hero_y = 0;
    // The step has to come before the angle is set: arriving picks a fresh beam angle, which would
    // overwrite 270. s points at an instance in a's world, so it is good only while both the arena
    // and that sniper live.
    SniperAboveHero() {
        hero_y = a.g().ScreenH - 300;
        a.park_hero(kHeroX, hero_y);
        s = &a.place<o_enemy_1_1>(kHeroX, 400);
        a.step();  // arrives: aiming
        s->beam_angle_ = 270;
    }
};

TEST(Sniper, AimsSixtyFramesHarmlesslyThenBurnsABeamThatStopsAtTheHero) {
    SniperAboveHero t;
    FightArena& a = t.a;
    const double hull = a.g().HULL;
    const double mx = t.s->x, my = t.s->y + o_enemy_1_1::kMuzzle;
    ASSERT_EQ(t.s->State_, o_enemy_1_1::kAim);
    a.step(30);
    const DrawCall* aim = line_from(a.renderer(), mx, my);
    ASSERT_NE(aim, nullptr) << "the aiming line shows while it aims";
    EXPECT_NEAR(aim->y2, my + 2 * a.g().ScreenW, 1) << "the aiming line runs the whole range";
    EXPECT_EQ(a.g().HULL, hull) << "aiming costs nothing";

    a.step(30);
    ASSERT_EQ(t.s->State_, o_enemy_1_1::kFire);
    int burnt = 0;
    while (t.s->State_ == o_enemy_1_1::kFire) {
        a.step();
        // The state can change inside the step, so it is tested again: the frame that enters rest
        // need not show a beam and must not count as a burning one.
        if (t.s->State_ != o_enemy_1_1::kFire) break;
        ++burnt;
        const DrawCall* beam = line_from(a.renderer(), mx, my, 5);
        ASSERT_NE(beam, nullptr);
        EXPECT_LT(beam->y2, t.hero_y) << "the beam ends at the hero's hull, not past it";
        EXPECT_GT(beam->y2, t.hero_y - 150);
    }
    EXPECT_GE(burnt, 58);
    // The tolerance is one frame's 0.5 plus a hair for rounding, since the state seen after a step
    // can be one drawn frame off the damage. With burnt at 59 the expected loss is 29.5, and 29 to
    // 30 passes.
    EXPECT_NEAR(hull - a.g().HULL, 0.5 * burnt, 0.51) << "0.5 per drawn frame, up to 30 a shot";

    // Rest 60 frames, then back to a front cell.
    a.step(o_enemy_1_1::kRestFrames);
    EXPECT_EQ(t.s->State_, o_enemy_1_1::kApproach);
    EXPECT_GE(t.s->gotoY_, 340);
    EXPECT_LE(t.s->gotoY_, 380);
}

TEST(Sniper, WithoutAnAllyInTheWayTheBeamRunsTheWholeRangeAndCostsNothing) {
    SniperAboveHero t;
    FightArena& a = t.a;
    t.a.park_hero(100, t.hero_y);
    const double hull = a.g().HULL;
    a.step(70);
    ASSERT_EQ(t.s->State_, o_enemy_1_1::kFire);
    const DrawCall* beam = line_from(a.renderer(), t.s->x, t.s->y + o_enemy_1_1::kMuzzle, 5);
    ASSERT_NE(beam, nullptr);
    EXPECT_NEAR(beam->y2, t.s->y + o_enemy_1_1::kMuzzle + 2 * a.g().ScreenW, 1);
    EXPECT_EQ(a.g().HULL, hull);
}

TEST(Sniper, BeamAngleLeansTowardTheMiddleAtCreationAndOnArrival) {
    struct Case {
        double x;
        double created_lo, created_hi, aimed_lo, aimed_hi;
    };
    // 270 is straight down and smaller angles lean left. At x 900 the angle must lie in 210..270
    // when created and 250..270 on arrival; x 200 mirrors both ranges to the right. Upper ends are
    // excluded, and eight seeds vary the roll.
    const Case cases[] = {{900, 210, 270, 250, 270}, {200, 270, 330, 270, 290}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            FightArena a(seed);
            auto& s = a.place<o_enemy_1_1>(c.x, 360);
            EXPECT_GE(s.beam_angle_, c.created_lo);
            EXPECT_LT(s.beam_angle_, c.created_hi);
            a.step();
            ASSERT_EQ(s.State_, o_enemy_1_1::kAim);
            EXPECT_GE(s.beam_angle_, c.aimed_lo) << "x " << c.x;
            EXPECT_LT(s.beam_angle_, c.aimed_hi) << "x " << c.x;
        }
    }
}

TEST(Sniper, SpinsIntoPlaceFiveDegreesAFrameWithoutWrapping) {
    FightArena a;
    auto& s = a.place<o_enemy_1_1>(900, 360);
    a.step();
    EXPECT_EQ(s.image_angle, 5) << "from 0 toward beam + 90, by plain numbers";
    // On arrival at x 900 the beam is in 250..270, so the target is 340..360. Counting up from 0
    // by 5 takes at most 72 frames, within the 101 stepped here; a turn the short way would go
    // down through 0 instead.
    a.step(100);
    EXPECT_DOUBLE_EQ(s.image_angle, s.beam_angle_ + 90);
}

TEST(CryoBoss, AimsFiresAndRestsSixtyFramesEachWithAWeakerBeamThatStopsAtTheHero) {
    FightArena a;
    const double hy = a.g().ScreenH - 300;
    a.park_hero(kHeroX, hy);
    auto& b = a.place<o_enemy_1_4>(kHeroX, 300);
    EXPECT_EQ(b.beam_angle_, 270);
    const double hull = a.g().HULL;
    a.step();
    ASSERT_EQ(b.State_, o_enemy_1_4::kAim);
    EXPECT_EQ(b.timer(o_enemy_1_4::kAimTimer), 60);
    a.step(59);
    EXPECT_EQ(a.g().HULL, hull);
    ASSERT_NE(line_from(a.renderer(), b.x, b.y), nullptr) << "aiming line from its own position";
    a.step();
    ASSERT_EQ(b.State_, o_enemy_1_4::kFire);
    int burnt = 0;
    // Ten frames more than the 60 a shot lasts, so a boss that never stops firing leaves the loop
    // and fails the kRest check instead of hanging.
    for (int f = 0; f < 70 && b.State_ == o_enemy_1_4::kFire; ++f) {
        a.step();
        if (b.State_ != o_enemy_1_4::kFire) break;
        ++burnt;
        const DrawCall* beam = line_from(a.renderer(), b.x, b.y, o_enemy_1_4::kBeamWidth);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->xscale, o_enemy_1_4::kBeamWidth);
        EXPECT_LT(beam->y2, hy);
    }
    EXPECT_GE(burnt, 58);
    EXPECT_NEAR(hull - a.g().HULL, 0.25 * burnt, 0.26) << "a quarter a frame, 15 a shot";
    EXPECT_EQ(b.State_, o_enemy_1_4::kRest);
    a.step(60);
    EXPECT_EQ(b.State_, o_enemy_1_4::kApproach);
    EXPECT_NE(b.beam_angle_, 270) << "a new angle for the next shot";
    EXPECT_GE(b.beam_angle_, 240);
    EXPECT_LT(b.beam_angle_, 300);
    EXPECT_GE(b.gotoY_, 340);
    EXPECT_LE(b.gotoY_, 380);
}

TEST(CryoBoss, KilledItLeavesNoExplosionAndAtMostOneCrate) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        FightArena a(seed);
        auto& b = a.place<o_enemy_1_4>(kHeroX, 300);
        b.Hp_ = 0;
        a.step();
        EXPECT_FALSE(a.world().exists<o_enemy_1_4>());
        EXPECT_LE(a.count("o_crate"), 1u);
        EXPECT_EQ(a.count("o_play_animation"), 0u);
    }
}

// ---- Carrier -------------------------------------------------------------------------

struct CarrierRun {
    FightArena a;
    o_enemy_1_3* c = nullptr;
    std::map<std::string, int> phase_start;  // first frame of each phase after creation
    std::vector<int> warning_frames, attack_sound_frames;
    std::vector<int> phase_frames;  // frames at which the phase changed
    explicit CarrierRun(bool hero_under = false) {
        a.park_hero(hero_under ? 668 : 60, a.g().ScreenH - 200);
        a.g().invincible = !hero_under;  // out of the missiles' way when not under test
        c = &a.place<o_enemy_1_3>(668, 100);
    }
    void run(int frames) {
        const SoundIndex attack = a.world().sound("snd_boss_attacking");
        auto last = c->phase_;
        // f restarts at 1 on each call, so the recorded frames match the carrier's age only when
        // one call covers the whole run. Repeated run(1) calls, as in the volley test, advance the
        // carrier but log frame 1 every time.
        for (int f = 1; f <= frames; ++f) {
            // Sampled before the step so that only the change from silent to playing is logged; a
            // sound that lasts many frames leaves one entry.
            const bool was = a.world().audio().is_playing(attack);
            a.step();
            if (c->phase_ != last) {
                phase_frames.push_back(f);
                last = c->phase_;
            }
            if (drew_text(a.renderer(), "! WARNING !")) warning_frames.push_back(f);
            if (!was && a.world().audio().is_playing(attack)) attack_sound_frames.push_back(f);
        }
    }
};

TEST(CryoCarrier, FollowsItsTimelineFromIdleThroughRocketsAndChargeToTheLaser) {
    CarrierRun r;
    r.run(1300);
    // Rockets begin at 200 and last 420 frames, the charge starts at 620 and the laser at 840, 220
    // frames each; by 1280 the carrier is back in rockets. The warning fills 750 to 809, 60
    // frames, and the attack sound follows at 810, 30 frames before the laser.
    EXPECT_EQ(r.phase_frames, (std::vector<int>{200, 620, 840, 1060, 1280}));
    ASSERT_FALSE(r.warning_frames.empty());
    EXPECT_EQ(r.warning_frames.front(), 750) << "the warning shows 130 frames into the charge";
    EXPECT_EQ(r.warning_frames.back(), 809) << "and goes as the attack sound plays";
    EXPECT_EQ(r.warning_frames.size(), 60u);
    EXPECT_EQ(r.attack_sound_frames, (std::vector<int>{810}));
    EXPECT_EQ(r.c->phase_, o_enemy_1_3::Phase::Rockets);
    // The laser sound loops only in the laser.
    EXPECT_FALSE(r.a.world().audio().is_playing(r.a.world().sound("snd_boss_laser")));
}

TEST(CryoCarrier, RocketVolleysAlternateSidesAndTopUpSnarersToTwoInAll) {
    CarrierRun r;
    r.a.place<o_enemy_1_0>(200, 360);  // a wave snarer counts too
    r.run(200);
    ASSERT_EQ(r.c->phase_, o_enemy_1_3::Phase::Rockets);
    std::vector<double> sides;
    std::vector<std::size_t> snarers;
    for (int f = 0; f < 240; ++f) {
        // Missiles can live for many frames, so those already present are remembered and only
        // newcomers are checked. The carrier's place is taken before the step as well, because it
        // may move; the 4 pixels of slack on the sides allow for that.
        const std::vector<InstanceId> before = r.a.world().all<o_boss_missile>();
        const double cx = r.c->x, cy = r.c->y;
        r.run(1);
        for (InstanceId id : r.a.world().all<o_boss_missile>()) {
            if (std::find(before.begin(), before.end(), id) != before.end()) continue;
            const auto* m = r.a.world().find<o_boss_missile>(id);
            EXPECT_TRUE(m->Follow_);
            EXPECT_EQ(m->ystart, cy + 150);
            sides.push_back(m->xstart - cx);
            snarers.push_back(r.a.world().count<o_enemy_1_0>());
        }
    }
    ASSERT_EQ(sides.size(), 4u);
    for (std::size_t i = 0; i < sides.size(); ++i)
        EXPECT_NEAR(sides[i], i % 2 == 0 ? -200 : 200, 4) << "volley " << i << " starts on the left";
    EXPECT_EQ(snarers, (std::vector<std::size_t>{2, 2, 2, 2})) << "one added to the wave snarer, then none";
}

TEST(CryoCarrier, InChargeAndLaserMissilesFallStraightDownFromAboveTheScreen) {
    CarrierRun r;
    r.run(625);
    ASSERT_EQ(r.c->phase_, o_enemy_1_3::Phase::Charge);
    r.run(60);
    std::size_t falling = 0;
    r.a.world().each<o_boss_missile>([&](o_boss_missile& m) {
        // Missiles with Follow_ set come from the rocket phase and can still be in flight; only
        // those that do not follow belong to the charge.
        if (m.Follow_) return;
        ++falling;
        EXPECT_EQ(m.direction, 270);
        EXPECT_GE(m.xstart, 50);
        EXPECT_LE(m.xstart, r.a.g().ScreenW - 50);
        EXPECT_GE(m.ystart, -400);
        EXPECT_LE(m.ystart, -200);
    });
    EXPECT_GE(falling, 1u);
    EXPECT_LE(falling, 3u);
}

TEST(CryoCarrier, TheLaserCostsTwentyFiveAFrameStopsAtTheHeroAndNothingThroughTheShield) {
    CarrierRun r(true);
    r.a.g().HULL = 1000;  // survive long enough to count
    // One frame short of the laser, which begins at 840, so the four steps below are its first
    // four frames: 4 x 25 = 100.
    r.run(839);
    ASSERT_EQ(r.c->phase_, o_enemy_1_3::Phase::Charge);
    // Keep the hero right under the muzzle whatever the shift point.
    auto follow = [&] { r.a.park_hero(r.c->x, r.a.g().ScreenH - 200); };
    follow();
    // A missile hit would also cost hull and be mistaken for the laser's, so missiles are cleared
    // before counting starts and after each step.
    r.a.world().destroy_all<o_boss_missile>();
    const double before = r.a.g().HULL;
    for (int f = 0; f < 4; ++f) {
        r.a.step();
        r.a.world().destroy_all<o_boss_missile>();
        follow();
    }
    ASSERT_EQ(r.c->phase_, o_enemy_1_3::Phase::Laser);
    EXPECT_EQ(before - r.a.g().HULL, 100) << "four frames of the laser empty a new game's hull";
    const DrawCall* core = line_from(r.a.renderer(), r.c->x, r.c->y + o_enemy_1_3::kMuzzleDrop, 20);
    ASSERT_NE(core, nullptr);
    EXPECT_LT(core->y2, r.a.g().ScreenH - 200) << "the laser stops at the hero";
    EXPECT_TRUE(r.a.world().audio().is_playing(r.a.world().sound("snd_boss_laser")));

    r.a.g().invincible = true;
    const double shielded = r.a.g().HULL;
    for (int f = 0; f < 4; ++f) {
        r.a.step();
        r.a.world().destroy_all<o_boss_missile>();
        follow();
    }
    EXPECT_EQ(r.a.g().HULL, shielded) << "the shield takes the whole laser";

    r.c->Hp_ = 0;
    r.a.step();
    EXPECT_FALSE(r.a.world().audio().is_playing(r.a.world().sound("snd_boss_laser")))
        << "a dead carrier's laser falls silent";
}

TEST(CryoCarrier, ChargeBeamsCloseOnTheCentreAndHarmNobody) {
    CarrierRun r(true);
    r.run(620);
    ASSERT_EQ(r.c->phase_, o_enemy_1_3::Phase::Charge);
    const double hull = r.a.g().HULL;
    std::vector<double> offsets;
    // Offsets repeat every 21 frames (200, 190, down to 0), so 22 samples from anywhere in the
    // sweep are just enough to hold a 0 and the value after it. Steps of ten are exact in a
    // double, so searching for 0.0 works.
    for (int f = 0; f < 22; ++f) {
        r.a.park_hero(r.c->x, r.a.g().ScreenH - 200);
        r.a.world().destroy_all<o_boss_missile>();
        r.run(1);
        offsets.push_back(r.c->charge_offset_);
    }
    EXPECT_EQ(r.a.g().HULL, hull);
    // From 200 down by 10 to 0, then 200 again: 21 frames a sweep.
    const auto zero = std::find(offsets.begin(), offsets.end(), 0.0);
    ASSERT_NE(zero, offsets.end());
    ASSERT_NE(zero + 1, offsets.end());
    EXPECT_EQ(*(zero + 1), 200);
}

TEST(CryoCarrier, SnarersAreHeldLowInTheChargeAndPushedOutSidewaysInTheLaser) {
    CarrierRun r;
    r.run(621);
    ASSERT_EQ(r.c->phase_, o_enemy_1_3::Phase::Charge);
    auto& left = r.a.place<o_enemy_1_0>(200, 360);
    r.run(1);
    EXPECT_EQ(left.gotoY_, 650);
    r.run(220);
    ASSERT_EQ(r.c->phase_, o_enemy_1_3::Phase::Laser);
    // Each live snarer is checked, not just the one placed here. The laser sends it toward the
    // side it already stands on, to a goal 1000 pixels beyond that edge.
    r.a.world().each<o_enemy_1_0>([&](o_enemy_1_0& s) {
        EXPECT_EQ(s.gotoY_, 500);
        EXPECT_EQ(s.gotoX_, s.x < r.a.g().ScreenW / 2 ? -1000 : r.a.g().ScreenW + 1000);
    });
}

// Whichever of the two draws last in a frame, hits in idle and rockets land.
TEST(CryoCarrier, InIdleAndRocketsNoEnemyStaysUnderAForceField) {
    for (const bool carrier_first : {false, true}) {
        SCOPED_TRACE(carrier_first ? "carrier made first" : "generator made first");
        FightArena a;
        a.park_hero(60, a.g().ScreenH - 200);
        a.g().invincible = true;
        o_enemy_1_3* carrier = carrier_first ? &a.place<o_enemy_1_3>(668, 100) : nullptr;
        a.place<o_enemy_1_2>(300, 120);
        auto& sniper = a.place<o_enemy_1_1>(800, 360);
        a.step();
        // In the generator-first order the carrier joins only now, after the field is seen to be
        // up, so the hit below proves that idle took the field down.
        if (!carrier) {
            ASSERT_TRUE(sniper.invincible_);
            carrier = &a.place<o_enemy_1_3>(668, 100);
        }
        a.step();
        double hp = sniper.Hp_;
        a.shoot_at(sniper, 30);
        EXPECT_EQ(sniper.Hp_, hp - 30) << "idle opens every other enemy to attack";
        while (carrier->phase_ == o_enemy_1_3::Phase::Idle) a.step();
        ASSERT_EQ(carrier->phase_, o_enemy_1_3::Phase::Rockets);
        // Clear of the carrier's wide hull and of passing missiles, which would take the shot.
        a.world().destroy_all<o_boss_missile>();
        // Position and goto are set together, or the sniper would set off back toward its old
        // slot.
        sniper.x = sniper.gotoX_ = 100;
        sniper.y = sniper.gotoY_ = 900;
        hp = sniper.Hp_;
        a.shoot_at(sniper, 30);
        EXPECT_EQ(sniper.Hp_, hp - 30) << "and so do the rockets";
    }
}

}  // namespace
}  // namespace zv::test
