// The faction-0 roster on its own: each type's timeline, frame by frame from its
// creation, in a fight with the hero parked low on the screen and no director.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/enemy_0_carrier.hpp"
#include "combat/enemy_0_fighter.hpp"
#include "combat/enemy_0_gunship.hpp"
#include "combat/enemy_0_laser.hpp"
#include "combat/enemy_0_roster.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/o_hero.hpp"
#include "combat/obj_mine.hpp"
#include "combat/pickups.hpp"
#include "core/gamestate.hpp"
#include "fight_arena.hpp"
#include "harness/test_game.hpp"

namespace zv::test {
namespace {

// Shot, Gun, Shells, Mines and Diver count the instances that are new in a frame, so their value
// can be above 1. Warning is set to 1 on each frame its text is drawn, and Charge only on the
// frame its sound starts.
enum class Ev { Shot, Gun, Shells, Mines, Diver, Warning, Charge };

std::string name_of(Ev e) {
    switch (e) {
        case Ev::Shot:
            return "shot";
        case Ev::Gun:
            return "gun";
        case Ev::Shells:
            return "shells";
        case Ev::Mines:
            return "mines";
        case Ev::Diver:
            return "diver";
        case Ev::Warning:
            return "warning";
        case Ev::Charge:
            return "charge";
    }
    return "?";
}

// The director-less fight with a log of what appeared, frame by frame.
struct Arena : FightArena {
    using FightArena::FightArena;

    // Runs n frames and notes, per frame since the log began, what appeared.
    void run(int n) {
        // The counter goes up after the step, so after begin_log() a run(n) fills frames 1 to n,
        // and frame 1 means the state after one step. An instance that came and went within a
        // single step is not noted.
        for (int i = 0; i < n; ++i) {
            step();
            ++frame;
            note<o_ebullet_01>(Ev::Shot);
            note<o_ebullet>(Ev::Gun);
            note<obj_Ebullet_04>(Ev::Shells);
            note<obj_mine>(Ev::Mines);
            note<o_enemy_0_0>(Ev::Diver);
            const auto& calls = renderer().calls;
            if (std::any_of(calls.begin(), calls.end(),
                            [](const DrawCall& c) { return c.text == "! WARNING : CHARGING !"; }))
                events[frame][Ev::Warning] = 1;
            const bool charging = world().audio().is_playing(world().sound("snd_bosscharge"));
            // Logs the change from silent to playing, not the playing itself. was_charging has to
            // be updated on silent frames too, or the carrier's second charge at 2580 would look
            // like a continuation of the one at 1080.
            if (charging && !was_charging) events[frame][Ev::Charge] = 1;
            was_charging = charging;
        }
    }
    template <class T>
    void note(Ev e) {
        // insert() reports true only for an id it has not met, so an instance counts once, in the
        // frame it is first found. The set is shared by all kinds: an instance that matched two of
        // the types would be logged under the first one asked for.
        for (InstanceId id : world().all<T>())
            if (seen.insert(id.value).second) ++events[frame][e];
    }
    // Frames at which e happened, in order.
    std::vector<int> frames_of(Ev e) const {
        // The map is sorted by frame, so the list comes out ascending, and a frame appears once
        // however many instances it logged.
        std::vector<int> out;
        for (const auto& [f, evs] : events)
            if (evs.count(e)) out.push_back(f);
        return out;
    }
    // Looks up with find() so that asking about a quiet frame gives 0 without adding an entry to
    // the log.
    int at(int f, Ev e) const {
        auto it = events.find(f);
        if (it == events.end()) return 0;
        auto jt = it->second.find(e);
        return jt == it->second.end() ? 0 : jt->second;
    }
    // Starts the log with what exists now counted as already seen.
    void begin_log() {
        // The frame count restarts at 0 but seen is only added to, so ids met by an earlier log
        // stay known.
        frame = 0;
        events.clear();
        for (InstanceId id : world().all<Instance>()) seen.insert(id.value);
    }

    int frame = 0;
    std::map<int, std::map<Ev, int>> events;
    std::set<std::uint64_t> seen;
    bool was_charging = false;
};

TEST(Fighter, TakesItsSlotShootsDownDivesAt300AndShootsAtTheHeroWhileHigh) {
    Arena a;
    a.park_hero(300, a.g().ScreenH - 200);
    const InstanceId id = a.world().create<o_enemy_0_0>(540, 50);
    auto* f = a.world().find<o_enemy_0_0>(id);
    f->gotoX_ = 540;
    f->gotoY_ = 100;  // high enough that the dive's first shot is still in the upper half
    // The timer is read straight after creation, before any step, so its value is also the number
    // of the frame in which the first shot must appear.
    const int first_shot = f->timer(o_enemy_0_0::kShotTimer);
    ASSERT_GE(first_shot, 90);
    ASSERT_LE(first_shot, 160);
    a.begin_log();
    a.run(first_shot);
    EXPECT_EQ(a.frames_of(Ev::Shot), std::vector<int>{first_shot}) << "one shot, when its timer runs out";
    EXPECT_NEAR(f->x, 540, 1e-9);
    EXPECT_NEAR(f->y, 100, 20) << "parked in its slot";
    const auto* shot = a.world().first_instance<o_ebullet_01>();
    EXPECT_EQ(shot->direction, 270);
    EXPECT_EQ(shot->speed, 20);
    EXPECT_EQ(shot->Damage_, 10);

    // Brings the log to frame 299 whatever the random first shot was: with a first shot at 120
    // this runs 179 more. The next single step is then frame 300, the one under test.
    a.run(299 - first_shot);
    EXPECT_LT(f->gotoY_, a.g().ScreenH) << "not diving before 300 frames";
    const double y_at_dive = f->y;
    a.run(1);
    EXPECT_EQ(f->gotoY_, y_at_dive + a.g().ScreenH + 1000) << "dives at 300, straight down";
    EXPECT_EQ(f->image_index, 1);
    // The dive sets the shot timer anew, replacing what was left of the 100 to 200 frame wait, so
    // the next shot is due 60 to 80 frames after frame 300.
    const int dive_shot = f->timer(o_enemy_0_0::kShotTimer);
    EXPECT_GE(dive_shot, 60);
    EXPECT_LE(dive_shot, 80);

    // The shots between: 100 to 200 frames apart; then, after the dive, the aimed one.
    a.run(dive_shot);
    const auto shots = a.frames_of(Ev::Shot);
    // Leaves out the last gap, which ends at the dive's shot. A shot at 290 followed by the dive's
    // at 360 is only 70 apart and still right.
    for (std::size_t i = 1; i + 1 < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 100);
        EXPECT_LE(shots[i] - shots[i - 1], 200);
    }
    // A fighter below the middle holds its fire, so the aimed shot can only be expected while the
    // dive is still in the upper half. This is why the slot was set as high as 100.
    ASSERT_LE(f->y, a.g().ScreenH / 2.0);
    ASSERT_EQ(shots.back(), 300 + dive_shot);
    const auto* aimed = a.world().find<o_ebullet_01>(a.world().all<o_ebullet_01>().back());
    // Measured from where the bullet started, since it may have moved by now. Screen y grows
    // downward while directions grow counter-clockwise with 90 pointing up, hence the minus on the
    // y difference.
    const double toward =
        std::atan2(-(a.g().HeroY - aimed->ystart), a.g().HeroX - aimed->xstart) * 180 / 3.14159265358979323846;
    // atan2 gives -180 to 180 degrees, and the direction may be written a full turn away.
    // remainder() folds the difference, so 359 against -1 gives 0 and not 360.
    EXPECT_NEAR(std::remainder(aimed->direction - toward, 360), 0, 1e-6) << "aimed at the hero";
}

TEST(Fighter, BelowTheMiddleItHoldsFireAndBelowTheScreenItLeavesWithoutDrops) {
    Arena a;
    const double H = a.g().ScreenH;
    const InstanceId id = a.world().create<o_enemy_0_0>(540, H / 2 + 10);
    auto* f = a.world().find<o_enemy_0_0>(id);
    f->dive_now();
    a.begin_log();
    a.run(400);
    // f may point at a destroyed instance after the run, so the checks from here on go through the
    // log and the id.
    EXPECT_TRUE(a.frames_of(Ev::Shot).empty());
    EXPECT_FALSE(a.world().exists(id)) << "gone below ScreenH + 300";
    EXPECT_EQ(a.world().count<o_crate>(), 0u);
}

// The beam reaches the hero at x 540, the bug's own column, and misses at 900. Running the same
// timeline for both shows that the hull loss comes from the beam alone.
TEST(LaserBug, ApproachesChargesEightyBurnsOneTwentyRestsSixtyAndPicksAFrontCell) {
    for (const double hero_x : {540.0, 900.0}) {  // in the column below it, and well outside
        Arena a;
        a.park_hero(hero_x, a.g().ScreenH - 200);
        const InstanceId id = a.world().create<o_enemy_0_1>(540, 300);
        auto* bug = a.world().find<o_enemy_0_1>(id);
        // Holds the first and last frame of each state, which pins its length: charge 1 to 80,
        // fire 81 to 200 (120 frames), rest 201 to 260 (60 frames).
        const double hull = a.g().HULL;
        // frame -> State_ at its end: approach ends at once (already there).
        const std::vector<std::pair<int, int>> timeline{{1, o_enemy_0_1::kCharge},    {80, o_enemy_0_1::kCharge},
                                                        {81, o_enemy_0_1::kFire},     {200, o_enemy_0_1::kFire},
                                                        {201, o_enemy_0_1::kRest},    {260, o_enemy_0_1::kRest},
                                                        {261, o_enemy_0_1::kApproach}};
        // Frames already played, so that each entry steps only the difference: 1, then 79, 1, 119,
        // 1, 59 and 1.
        int at = 0;
        for (const auto& [frame, state] : timeline) {
            a.step(frame - at);
            at = frame;
            EXPECT_EQ(bug->State_, state) << "frame " << frame;
            if (frame == 200) {
                EXPECT_NEAR(a.g().HULL, hull - (hero_x == 540 ? 48 : 0), 1e-9) << "0.4 a frame for 120 frames";
            }
        }
        EXPECT_NEAR(a.g().HULL, hull - (hero_x == 540 ? 48 : 0), 1e-9) << "no burn while resting";
        // Only the vertical range of this cell is compared, so the check pins the row the bug
        // picked and not the column.
        const Region front0 = a.g().GRID_formation_regions.get(0, 1, Region{});
        EXPECT_GE(bug->gotoY_, front0.y1);
        EXPECT_LE(bug->gotoY_, front0.y2);
    }
}

TEST(Gunship, PausesThreeHundredThenFiresGunsInTurnEveryTwentyFramesAFullTurnIn81) {
    Arena a;
    const InstanceId id = a.world().create<o_enemy_0_2>(540, 200);
    auto* gs = a.world().find<o_enemy_0_2>(id);
    a.begin_log();
    // Which gun a bullet came from, by its start relative to the gunship's left edge.
    std::map<int, int> gun_at;
    // Steps one frame at a time because a bullet's origin has to be compared with where the
    // gunship is in the frame that fired it.
    for (int f = 1; f <= 1200; ++f) {
        a.run(1);
        for (int n = a.at(f, Ev::Gun); n > 0; --n) {
            const auto all = a.world().all<o_ebullet>();
            const auto* b = a.world().find<o_ebullet>(all.back());
            const double left = gs->x - sprite_half_width(*gs);
            const double off = b->xstart - left;
            // Stays -1 when the start matches none of the four offsets. The table check further
            // down uses -2 for a frame without a bullet, so a failure tells the two apart.
            int gun = -1;
            for (int k = 0; k < 4; ++k)
                if (std::abs(off - o_enemy_0_2::kGunOffsets[static_cast<std::size_t>(k)]) < 1e-6) gun = k;
            gun_at[f] = gun;
            EXPECT_NEAR(b->ystart - gs->y, gun == 3 ? 100 : 50, 1e-6) << "frame " << f;
            EXPECT_EQ(b->speed, 30);
            EXPECT_EQ(b->direction, 270);
            EXPECT_EQ(b->Damage_, 10);
            EXPECT_EQ(b->sprite_index, a.world().sprite("s_ebullet0"));
        }
    }
    // The guns follow each other 20 frames apart, but from gun 3 back to gun 0 it takes 21: 360 to
    // 381. A full turn is therefore 20 + 20 + 20 + 21 = 81 frames, and gun 0 is due at 300, 381
    // and 462.
    const std::vector<std::pair<int, int>> first_window{{300, 0}, {320, 1}, {340, 2}, {360, 3}, {381, 0},
                                                        {401, 1}, {421, 2}, {441, 3}, {462, 0}};
    for (const auto& [f, gun] : first_window) EXPECT_EQ(gun_at.count(f) ? gun_at[f] : -2, gun) << "frame " << f;
    for (const auto& [f, gun] : gun_at) {
        // Pause and fire alternate in blocks of 300 frames. Three full turns take 243 frames and
        // give 12 bullets, and 543, 563 and 583 add three more, so the first window holds 15 of
        // the 30 expected in total.
        const bool in_window = (f >= 300 && f < 600) || (f >= 900 && f < 1200);
        EXPECT_TRUE(in_window) << "a bullet at frame " << f << " outside the firing windows";
    }
    // The counter keeps its value between windows: the second window carries on the turn.
    EXPECT_EQ(gun_at.size(), 30u);
    EXPECT_NE(gun_at.begin()->first, 0);
}

// The carrier and the boss share their timeline.
template <class T>
void expect_carrier_timeline() {
    Arena a;
    a.g().invincible = true;  // the mines may land on the hero: no death mid-timeline
    const InstanceId id = a.world().create<T>(540, 100);
    a.begin_log();
    // Long enough for two whole barrages, the second of which ends before frame 3300. The second
    // set of fixed points is the first one moved by 1500: 1080 to 2580, 1320 to 2820, 1794 to
    // 3294.
    a.run(3400);
    SCOPED_TRACE(T::static_type().name);
    // frame -> event, the fixed points of the timeline.
    const std::vector<std::pair<int, Ev>> fixed{{540, Ev::Mines},    {1080, Ev::Charge}, {1170, Ev::Warning},
                                                {1319, Ev::Warning}, {1320, Ev::Shells}, {1326, Ev::Shells},
                                                {1794, Ev::Shells},  {2580, Ev::Charge}, {2670, Ev::Warning},
                                                {2819, Ev::Warning}, {2820, Ev::Shells}, {3294, Ev::Shells}};
    for (const auto& [f, e] : fixed) EXPECT_GT(a.at(f, e), 0) << name_of(e) << " at frame " << f;
    EXPECT_EQ(a.at(1320, Ev::Shells), 2) << "a pair";
    EXPECT_EQ(a.frames_of(Ev::Mines).front(), 540);
    EXPECT_EQ(a.frames_of(Ev::Charge), (std::vector<int>{1080, 2580}));
    const auto warn = a.frames_of(Ev::Warning);
    // Frames 1170 to 1319 are 150, and the second warning, 2670 to 2819, adds another 150.
    EXPECT_EQ(warn.size(), 300u) << "150 frames before each barrage";
    EXPECT_EQ(warn.front(), 1170);
    // A pair every 6 frames for 480 frames, in each barrage only.
    for (int f : a.frames_of(Ev::Shells)) {
        // Counts from the start of the barrage the frame belongs to. The last pair at 1794 gives
        // 474, which is 79 * 6; a pair at 1800 would give 480 and fail.
        const int into = f < 2820 ? f - 1320 : f - 2820;
        EXPECT_TRUE(into >= 0 && into < 480 && into % 6 == 0) << "shells at " << f;
    }
    // Counts frames and not shells: 480 / 6 = 80 pairs in each of the two barrages.
    EXPECT_EQ(a.frames_of(Ev::Shells).size(), 160u);
    // Mines 4 to 6 at a time, 240 to 600 frames apart unless a barrage swallowed one.
    for (int f : a.frames_of(Ev::Mines)) {
        EXPECT_GE(a.at(f, Ev::Mines), 4);
        EXPECT_LE(a.at(f, Ev::Mines), 6);
        EXPECT_FALSE((f >= 1320 && f < 1800) || (f >= 2820 && f < 3300)) << "mines during a barrage at " << f;
    }
    // Divers: from 100 on, 60 to 120 frames apart, never during a barrage, always diving.
    const auto divers = a.frames_of(Ev::Diver);
    ASSERT_FALSE(divers.empty());
    EXPECT_EQ(divers.front(), 100);
    for (int f : divers) EXPECT_FALSE((f >= 1320 && f < 1800) || (f >= 2820 && f < 3300)) << "diver at " << f;
    for (std::size_t i = 1; i < divers.size(); ++i) {
        const int gap = divers[i] - divers[i - 1];
        // A gap that spans a barrage is longer than 120 because no diver comes while it lasts, so
        // it is not measured. A diver at 1300 can only be followed by one at 1800 or later.
        if (divers[i - 1] < 1320 && divers[i] > 1320) continue;
        if (divers[i - 1] < 2820 && divers[i] > 2820) continue;
        EXPECT_GE(gap, 60);
        EXPECT_LE(gap, 120);
    }
    EXPECT_TRUE(a.world().exists(id));
}

TEST(Carrier, MinesAt540ChargeAt1080WarningFrom1170BarrageFrom1320To1800ThenEvery1500) {
    expect_carrier_timeline<o_enemy_0_3>();
}

TEST(Boss0, FightsOnTheCarriersTimeline) {
    expect_carrier_timeline<o_enemy_0_4>();
}

TEST(Carrier, ADiverDivesAtOnceFromAboveTheScreenAndIsNoWaveUnit) {
    Arena a;
    const InstanceId carrier = a.world().create<o_enemy_0_3>(540, 100);
    // The first diver appears in frame 100, so one more step gives it a frame of its own, and the
    // next one is at least 60 frames away.
    a.step(101);
    const auto divers = a.world().all<o_enemy_0_0>();
    ASSERT_EQ(divers.size(), 1u);
    const auto* d = a.world().find<o_enemy_0_0>(divers[0]);
    EXPECT_GT(d->gotoY_, a.g().ScreenH) << "diving on its first frame";
    EXPECT_GE(d->xstart, 200);
    EXPECT_LE(d->xstart, a.g().ScreenW - 200);
    EXPECT_EQ(d->ystart, -300);
    EXPECT_TRUE(a.g().LIST_enemy_wave.empty());
    EXPECT_TRUE(a.world().exists(carrier));
}

TEST(Carrier, ShotDownMidBarrageItStopsFiringAndItsMinesAndDiversStay) {
    Arena a;
    a.g().invincible = true;
    const InstanceId id = a.world().create<o_enemy_0_3>(540, 100);
    // Pairs come at 1320, 1326 and 1332, so the single frame run after the kill is one in which a
    // living carrier would have fired.
    a.step(1331);  // into the first barrage, a pair due next frame
    a.world().find<o_enemy_0_3>(id)->Hp_ = 0;
    const auto mines = a.world().count<obj_mine>(), divers = a.world().count<o_enemy_0_0>();
    // Marks the shells already in the air as seen, so the count for frame 1 can only come from new
    // ones.
    a.begin_log();
    a.run(1);
    EXPECT_FALSE(a.world().exists(id));
    EXPECT_EQ(a.at(1, Ev::Shells), 0);
    // Crates and scrap items are added together, so a drop counts in either form.
    EXPECT_GE(a.world().count<o_crate>() + a.world().count<o_item_scrap>(), 15u);
    EXPECT_EQ(a.world().count<obj_mine>(), mines);
    EXPECT_EQ(a.world().count<o_enemy_0_0>(), divers);
}

TEST(Boss0, ItsOwnKillStopsTheMineSynthAndACarrierDoesNot) {
    for (const bool boss : {true, false}) {
        Arena a;
        a.g().invincible = true;
        const InstanceId id = boss ? a.world().create<o_enemy_0_4>(540, 100) : a.world().create<o_enemy_0_3>(540, 100);
        a.step(541);  // the first mines, with their synth
        const SoundIndex synth = a.world().sound("snd_synth_01");
        ASSERT_TRUE(a.world().audio().is_playing(synth));
        // Found through the base type, so one line serves both the boss and the carrier. The hit
        // points are only set here; the death happens in the step that follows.
        a.world().find<o_enemyPar>(id)->Hp_ = 0;
        a.step();
        EXPECT_FALSE(a.world().exists(id));
        EXPECT_EQ(a.world().audio().is_playing(synth), !boss);
    }
}

// The green fill of a bar: its rectangle from the top down.
std::vector<DrawCall> green_fills(const RecordingRenderer& r) {
    std::vector<DrawCall> out;
    // Matches the exact fill colour only. The bar test asks for exactly one match, so a second
    // pure green rectangle in the frame would fail it.
    for (const DrawCall& c : r.calls)
        if (c.kind == DrawCall::Kind::Rectangle && c.color == (Color{0, 255, 0})) out.push_back(c);
    return out;
}

TEST(BossBars, CarrierUsesTheUpperStatusBarInColumnOneAndTheBossItsOwnBar) {
    // y2_full is the bottom of the fill at full health, 600 below y1 in both cases. At a quarter
    // the fill is 150 high and ends at 300 for the carrier and at 250 for the boss.
    struct Case {
        bool boss;
        float x1, y1, x2, y2_full;
    };
    for (const Case c : {Case{false, 60, 150, 80, 750}, Case{true, 60, 100, 80, 700}}) {
        Arena a;
        const InstanceId id =
            c.boss ? a.world().create<o_enemy_0_4>(540, 100) : a.world().create<o_enemy_0_3>(540, 100);
        auto* e = a.world().find<Carrier0>(id);
        EXPECT_EQ(e->MaxHp_, c.boss ? 4000 : 7000);
        EXPECT_EQ(e->Hp_, e->MaxHp_);
        e->Hp_ = e->MaxHp_ / 4;
        a.step();
        const auto fills = green_fills(a.renderer());
        ASSERT_EQ(fills.size(), 1u) << (c.boss ? "boss" : "carrier");
        EXPECT_EQ(fills[0].x, c.x1);
        EXPECT_EQ(fills[0].y, c.y1);
        EXPECT_EQ(fills[0].x2, c.x2);
        EXPECT_FLOAT_EQ(fills[0].y2, c.y1 + (c.y2_full - c.y1) / 4) << "a quarter, anchored at the top";
        EXPECT_FLOAT_EQ(fills[0].alpha, 0.5f);
    }
}

TEST(BossBars, TheWarningLinesNarrowFromOneHundredToThreeAndReset) {
    Arena a;
    a.g().invincible = true;
    const InstanceId id = a.world().create<o_enemy_0_3>(540, 100);
    auto* e = a.world().find<o_enemy_0_3>(id);
    a.step(1169);
    EXPECT_EQ(e->warn_width_, 100);
    a.step(1);  // the first warning frame draws at 100
    EXPECT_EQ(e->warn_width_, 99);
    // This is frame 1290. Losing one a frame from 99 at frame 1170, the width would be down to 3
    // at 1266, so the value here also shows that it stops at 3.
    a.step(120);
    EXPECT_EQ(e->warn_width_, 3);
    // Reaches frame 1320, the first of the barrage. The width has to be back at 100 by then or
    // later for the next warning to start wide again.
    a.step(30);  // the barrage is on: the warning is over
    EXPECT_EQ(e->warn_width_, 100);
}

}  // namespace
}  // namespace zv::test
