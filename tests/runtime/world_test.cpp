#include <gtest/gtest.h>

#include <algorithm>

#include "runtime_fixture.hpp"

namespace zv::test {
namespace {

using WorldTest = RuntimeTest;

TEST_F(WorldTest, OneFrameRunsHandlersInTheFrameOrder) {
    Probe& a = make("a");
    Probe& b = make("b");
    a.set_timer(0, 1);
    journal.lines.clear();
    frame();
    // Each phase finishes for both probes before the next begins, and within a phase a comes
    // before b, in creation order. The timer of length 1 fires in this very frame, between begin
    // and step.
    const std::vector<std::string> expected = {"a.begin", "b.begin", "a.alarm0", "a.step", "b.step", "a.end",
                                               "b.end",   "a.draw",  "b.draw",   "a.gui",  "b.gui"};
    EXPECT_EQ(journal.lines, expected);
    (void)b;
}

TEST_F(WorldTest, TimerSetToKFiresKFramesLater) {
    struct Case {
        double length;
        int fires_in_frame;  // 0 = never
    };
    // Fractions of a frame are dropped: 2.9 fires in frame 2, not 3. Lengths of 0 and below never
    // fire, so fired keeps its 0.
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{2.9, 2}, Case{-1, 0}, Case{0, 0}}) {
        int fired = 0, frame_no = 0;
        Probe& p = make("t");
        p.set_timer(4, c.length);
        // The handler reads the loop counter by reference, so frame_no has to be declared outside
        // the for loop below.
        p.on_alarm = [&](Probe&, int t) {
            EXPECT_EQ(t, 4);
            fired = frame_no;
        };
        for (frame_no = 1; frame_no <= 5; ++frame_no) frame();
        EXPECT_EQ(fired, c.fires_in_frame) << "length " << c.length;
        // The probe's handler refers to locals of this pass, so the probe must not live on into
        // the next one.
        world->destroy(p.id());
    }
}

TEST_F(WorldTest, TimerArmedInBeginStepOrAnotherAlarmWaitsForTheNextFrame) {
    std::vector<std::string> fired;
    std::uint64_t f0 = 0;
    Probe& p = make("p");
    p.on_begin = [&](Probe& self) {
        // Begin runs before step, so steps is 0 only in the first frame and the timer is armed
        // once.
        if (self.steps == 0) self.set_timer(0, 1);
    };
    p.on_alarm = [&](Probe& self, int t) {
        fired.push_back(std::to_string(t) + "@" + std::to_string(world->frame() - f0));
        if (t == 0) self.set_timer(1, 1);  // a later timer of the same instance, armed while timers run
        if (t == 1) self.set_timer(1, 2);  // re-armed from its own handler
    };
    // Read before the first frame; the alarm handler sees it by reference and records offsets from
    // it.
    f0 = world->frame();
    frame(6);
    // Timer 0 fires at offset 1 and arms timer 1 with length 1, which fires at 2, not in the same
    // pass. Re-armed there with length 2, it fires again at 4.
    const std::vector<std::string> expected = {"0@1", "1@2", "1@4"};
    // Timer 1 keeps re-arming itself, so later firings may follow the three compared. The min
    // keeps the range valid if fewer than three were recorded.
    EXPECT_EQ(std::vector(fired.begin(), fired.begin() + std::min<std::size_t>(3, fired.size())), expected);
}

TEST_F(WorldTest, DestroyedInstanceIsGoneForEveryQueryAtOnceAndHandlersRunOnce) {
    Probe& victim = make("v");
    const InstanceId id = victim.id();
    // Starts as true so that a destroy handler that never ran also fails the check.
    bool seen_in_own_destroy = true;
    victim.on_destroy = [&](Probe&) { seen_in_own_destroy = world->exists(id); };
    world->destroy(id);
    world->destroy(id);
    EXPECT_FALSE(world->exists(id));
    EXPECT_FALSE(seen_in_own_destroy);
    EXPECT_EQ(world->count<Probe>(), 0u);
    EXPECT_EQ(victim.destroys, 1);  // memory stays until the end of the frame
    EXPECT_EQ(victim.cleanups, 1);
    frame();
    // The frame has released the probe, so from here on only the id may be used, not the victim
    // reference.
    EXPECT_EQ(world->find(id), nullptr);
}

TEST_F(WorldTest, DestroyDuringIterationSkipsTheDestroyedAndKeepsGoing) {
    Probe& a = make("a");
    Probe& b = make("b");
    Probe& c = make("c");
    const InstanceId bid = b.id();
    a.on_step = [&](Probe& self) {
        // b's turn in the step phase has not come yet, so it must be skipped although the phase
        // began with it alive.
        world->destroy(bid);        // later in the snapshot
        world->destroy(self.id());  // and itself
        make("d");                  // created mid-iteration: not stepped this phase
    };
    journal.lines.clear();
    frame();
    auto has = [&](const std::string& s) {
        return std::find(journal.lines.begin(), journal.lines.end(), s) != journal.lines.end();
    };
    EXPECT_FALSE(has("b.step"));
    EXPECT_FALSE(has("a.end"));
    EXPECT_TRUE(has("c.step"));
    EXPECT_TRUE(has("d.end"));  // exists from the next phase on
    EXPECT_FALSE(has("d.step"));
    // Three were made, a and b died and one d was added. a steps only once, so there is only one
    // d.
    EXPECT_EQ(world->count<Probe>(), 2u);
    (void)c;
}

TEST_F(WorldTest, DestroyHandlersThatDestroyEachOtherRunOnceEach) {
    Probe& a = make("a");
    Probe& b = make("b");
    const InstanceId aid = a.id(), bid = b.id();
    InstanceId spawned;
    a.on_destroy = [&](Probe&) { world->destroy(bid); };
    b.on_destroy = [&](Probe&) {
        world->destroy(aid);  // already being destroyed: nothing happens
        spawned = make("child").id();
    };
    world->destroy(aid);
    EXPECT_EQ(a.destroys, 1);
    EXPECT_EQ(b.destroys, 1);
    EXPECT_TRUE(world->exists(spawned));
    // The destroy calls nest: b goes through its destroy handler and cleanup inside a's destroy
    // handler, so b's cleanup comes before a's.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.create", "b.create", "a.destroy", "b.destroy", "child.create",
                                                       "b.cleanup", "a.cleanup"}));
}

TEST_F(WorldTest, InstanceDestroyedInItsCreationHandlerLeavesADeadId) {
    // The initialiser passed to create runs before the creation handler, which is why on_create
    // can be set there. The returned id is not null, yet it names no living instance.
    const InstanceId id =
        world->create<Probe>(0, 0, [](Probe& p) { p.on_create = [](Probe& s) { s.world().destroy(s.id()); }; });
    EXPECT_TRUE(static_cast<bool>(id));
    EXPECT_FALSE(world->exists(id));
    frame();
}

TEST_F(WorldTest, KeptRoomIsFrozenWhileAnotherShowsAndPersistentInstancesRunEverywhere) {
    world->set_room_kept(1, true);
    world->room_goto(1);
    frame();
    Probe& frozen = make("frozen");
    Probe& sys = make("sys", 0, 0, [](Probe& p) { p.persistent = true; });
    frozen.speed = 2;
    frozen.direction = 0;
    // Of the 3 frames, one passes before the switch and none while frozen. The frame that returns
    // to room 1 takes the second, and the next one fires the alarm.
    frozen.set_timer(0, 3);
    int alarms = 0;
    frozen.on_alarm = [&](Probe&, int) { ++alarms; };
    frame();
    // Taken before the switch, so any motion during the switch frame would show as well.
    const double x_before = frozen.x;
    world->room_goto(2);
    frame();  // the room changes at the start of this frame
    Probe& pause_menu = make("menu");
    const int steps = frozen.steps, draws = frozen.draws;
    frame(10);
    EXPECT_EQ(frozen.steps, steps);
    EXPECT_EQ(frozen.draws, draws);
    EXPECT_EQ(frozen.x, x_before);
    EXPECT_EQ(alarms, 0);
    // The world no longer finds the frozen probe, but its object stays in memory with the kept
    // room, so the reference can still be read.
    EXPECT_FALSE(world->exists(frozen.id()));
    // One frame before the switch and ten after it make 11, even without counting the switch
    // frame.
    EXPECT_GE(sys.steps, 11);
    EXPECT_EQ(world->count<Probe>(), 2u);  // sys and the menu

    // The id is copied now because the reference dangles once the room is left.
    const InstanceId menu_id = pause_menu.id();
    world->room_goto(1);
    frame();
    EXPECT_FALSE(world->exists(menu_id));  // the left room was not kept
    // Its memory is gone with the frame; the journal tells what ran.
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "menu.cleanup"), 1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "menu.destroy"), 0);
    EXPECT_TRUE(world->exists(frozen.id()));
    EXPECT_EQ(frozen.steps, steps + 1);
    // The probe was made after room 1 had started, so the one start it counts is the return.
    EXPECT_EQ(frozen.room_starts, 1);
    frame(2);
    EXPECT_EQ(alarms, 1);  // carried on from where it stopped
}

TEST_F(WorldTest, BuiltInMotionAndAnimationEnd) {
    Probe& p = make("m", 100, 100);
    p.speed = 10;
    p.direction = 90;  // up, y grows downward
    p.sprite_index = catalog.sprite("s_box");
    p.image_speed = 0.5;  // 4 frames: the animation ends after 8 frames
    frame(8);
    EXPECT_NEAR(p.x, 100, 1e-9);
    // Eight frames at speed 10 move it from 100 up to 20, and yprevious holds the 30 of the frame
    // before. The image advances 8 x 0.5 = 4 and wraps to 0.
    EXPECT_NEAR(p.y, 20, 1e-9);
    EXPECT_NEAR(p.yprevious, 30, 1e-9);
    EXPECT_EQ(p.animation_ends, 1);
    EXPECT_NEAR(p.image_index, 0, 1e-9);
    p.set_motion(3, 4);
    EXPECT_NEAR(p.speed, 5, 1e-9);
    EXPECT_NEAR(p.hspeed(), 3, 1e-9);
    EXPECT_NEAR(p.vspeed(), 4, 1e-9);
}

TEST_F(WorldTest, FamiliesCountEnumerateAndFindNearest) {
    make<Member>("m1", 0, 0);
    make<Member>("m2", 50, 0);
    make("plain", 10, 0);
    // Counting by a type takes in the types derived from it: the two members are Family, and all
    // three are Probe.
    EXPECT_EQ(world->count<Family>(), 2u);
    EXPECT_EQ(world->count<Probe>(), 3u);
    EXPECT_EQ(world->find<Member>(world->nearest(Family::static_type(), 40, 0))->name, "m2");
    // From x 9, plain is 1 away and m1 is 9 away.
    EXPECT_EQ(world->find<Probe>(world->nearest(Probe::static_type(), 9, 0))->name, "plain");
    EXPECT_EQ(world->find<Probe>(world->furthest(Probe::static_type(), 0, 0))->name, "m2");
    world->destroy_all<Family>();
    EXPECT_EQ(world->count<Probe>(), 1u);
    EXPECT_FALSE(world->create_by_name("o_nothing", 0, 0));
    EXPECT_FALSE(world->create_by_name("Family", 0, 0));  // a family is never instanced
    EXPECT_TRUE(world->create_by_name("Member", 0, 0));
}

TEST_F(WorldTest, DrawOrderIsByDepthHigherFirstThenCreationOrder) {
    make("front", 0, 0, [](Probe& p) { p.depth = -100; });
    make("back", 0, 0, [](Probe& p) { p.depth = 500; });
    make("mid1");
    make("mid2");
    make("hidden", 0, 0, [](Probe& p) { p.visible = false; });
    journal.lines.clear();
    frame();
    std::vector<std::string> draws;
    for (const auto& l : journal.lines)
        if (l.ends_with(".draw")) draws.push_back(l);
    // The two mids share a depth, so creation order decides between them; the hidden probe gets no
    // draw at all.
    EXPECT_EQ(draws, (std::vector<std::string>{"back.draw", "mid1.draw", "mid2.draw", "front.draw"}));
}

TEST_F(WorldTest, TeardownCleansUpEveryRoomWithoutDestroyHandlers) {
    world->set_room_kept(1, true);
    world->room_goto(1);
    frame();
    make("frozen");
    world->room_goto(2);
    frame();
    // If teardown ran destroy handlers, this one would create a probe and leave extra lines in the
    // journal.
    make("here", 0, 0, [&](Probe& p) { p.on_destroy = [&](Probe&) { make("spawned_by_destroy"); }; });
    journal.lines.clear();
    world->clear();
    // Sorted because the order in which rooms are torn down is not part of the check.
    std::sort(journal.lines.begin(), journal.lines.end());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"frozen.cleanup", "here.cleanup"}));
    EXPECT_EQ(world->instance_count(), 0u);
}

TEST_F(WorldTest, RestartAndEndAreRequestsForTheOwner) {
    EXPECT_FALSE(world->restart_requested());
    world->game_restart();
    world->game_end();
    // Both requests can stand at once; neither cancels the other.
    EXPECT_TRUE(world->restart_requested());
    EXPECT_TRUE(world->end_requested());
}

TEST_F(WorldTest, FrameRateCanChangeWhileRunningAndDrivesTheAudioClock) {
    const SoundIndex beep = catalog.sound("snd_beep");
    const Voice v = world->audio().play(beep, false);
    world->set_fps(10);  // slow motion: each frame is a tenth of a second
    frame(4);
    // Four frames of 1/10 second put the voice at 0.4.
    EXPECT_NEAR(world->audio().position(v), 0.4, 1e-9);
    frame(1);
    EXPECT_FALSE(world->audio().is_playing(beep));  // half a second is over
    world->set_fps(0);
    // A rate of 0 is raised to 1, which keeps the length of a frame finite.
    EXPECT_EQ(world->fps(), 1);
}

TEST_F(WorldTest, EachRoomShowsOnlyItsOwnBackground) {
    const SpriteIndex backdrop = catalog.sprite("s_box");
    // The renderer holds the calls of the latest frame only, so this counts backdrops per frame,
    // not in total.
    auto backdrops_drawn = [&] {
        return std::count_if(renderer.calls.begin(), renderer.calls.end(),
                             [&](const DrawCall& c) { return c.sprite == backdrop; });
    };
    world->set_room_kept(1, true);
    world->room_goto(1);
    frame();
    world->background.sprite = backdrop;
    // A value other than the default, to show later that the whole background came back and not
    // just its sprite.
    world->background.xscale = -1;
    frame();
    EXPECT_EQ(backdrops_drawn(), 1);
    world->room_goto(2);  // the pause room: the game room's backdrop stays with the game room
    frame();
    EXPECT_EQ(world->background.sprite, kNoAsset);
    EXPECT_EQ(backdrops_drawn(), 0);
    world->room_goto(1);
    frame();
    EXPECT_EQ(backdrops_drawn(), 1);
    EXPECT_EQ(world->background.xscale, -1);  // as it was left
}

// A frame starts on a cleared screen, unless an opaque backdrop covers it all anyway.
TEST_F(WorldTest, AnOpaqueBackdropTakesThePlaceOfTheClear) {
    const auto clears = [&] { return renderer.count(DrawCall::Kind::Clear); };
    world->background.sprite = catalog.sprite("s_box");
    // Only a backdrop that is both opaque and visible saves the clear; a hidden one covers
    // nothing.
    const struct {
        bool opaque, visible;
        std::size_t clears;
    } cases[] = {{false, true, 1}, {true, true, 0}, {true, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("opaque ") + (c.opaque ? "yes" : "no") + ", visible " + (c.visible ? "yes" : "no"));
        renderer.opaque_sprites = c.opaque;
        world->background.visible = c.visible;
        frame();
        EXPECT_EQ(clears(), c.clears);
    }
    renderer.opaque_sprites = true;
    world->background.visible = true;
    // Opaque and visible, but with no sprite to draw, so the clear is needed again.
    world->background.sprite = kNoAsset;
    frame();
    EXPECT_EQ(clears(), 1u);
}

// A particle system's quads are drawn only where they can show, and whether they are drawn
// changes nothing of the particles themselves.
TEST_F(WorldTest, ParticlesAreDrawnOnlyByARendererThatShowsThemAndPlayTheSameEitherWay) {
    struct Case {
        bool shows;
        bool quads_drawn;
    };
    std::vector<std::size_t> alive;
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        World w(WorldServices{&renderer, &catalog, nullptr}, 7);
        renderer.shows = c.shows;
        ParticleType t;
        t.shape = 0;
        t.set_life(30, 60);
        const ParticleTypeIndex type = w.particle_type_create(t);
        const int ps = w.particle_system_create();
        w.particle_system(ps)->burst(type, 50, 50, 20);
        for (int i = 0; i < 10; ++i) w.run_frame(InputFrame{});
        const bool drawn = std::any_of(renderer.calls.begin(), renderer.calls.end(), [](const DrawCall& d) {
            return d.kind == DrawCall::Kind::Quads && d.count > 0;
        });
        EXPECT_EQ(drawn, c.quads_drawn) << "renderer shows: " << c.shows;
        alive.push_back(w.particle_system(ps)->count());
    }
    EXPECT_GT(alive.front(), 0u);
    EXPECT_EQ(alive.front(), alive.back());
}

}  // namespace
}  // namespace zv::test
