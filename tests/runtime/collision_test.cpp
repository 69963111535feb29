#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace zv::test {
namespace {

using CollisionTest = RuntimeTest;

TEST_F(CollisionTest, CollisionEventsReachListenersOfAFamilyOnly) {
    int hits = 0;
    Probe& bullet = make("bullet", 100, 100, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.listen_collisions(Family::static_type());
        p.on_collision = [&](Probe& self, Instance& other) {
            ++hits;
            EXPECT_TRUE(other.is_a<Family>());
            self.world().destroy(other.id());  // acting on the other inside the event is fine
        };
    });
    make<Member>("enemy", 115, 100, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    make<Member>("far", 300, 100, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    make("not_family", 100, 100, [&](Probe& p) { p.sprite_index = catalog.sprite("s_box"); });
    frame();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(world->count<Family>(), 1u);
    (void)bullet;
}

TEST_F(CollisionTest, PreciseMaskOnlyHitsItsSolidPixels) {
    // s_core is 20 x 20 but solid only in its 4 x 4 centre.
    Probe& core = make("core", 100, 100, [&](Probe& p) { p.sprite_index = catalog.sprite("s_core"); });
    struct Case {
        double x, y;
        bool precise, hit;
    };
    for (const Case c : {Case{100, 100, true, true}, Case{93, 93, true, false}, Case{93, 93, false, true},
                         Case{111, 100, false, false}, Case{101.9, 101.9, true, true}}) {
        const bool hit = static_cast<bool>(world->collision_point(c.x, c.y, Probe::static_type(), c.precise, {}));
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y << " precise " << c.precise;
    }
    // Box against the core: overlapping boxes but not the solid centre.
    Probe& box = make("box", 85, 85, [&](Probe& p) { p.sprite_index = catalog.sprite("s_box"); });
    EXPECT_FALSE(world->overlaps(core, box));
    box.x = box.y = 90;  // box reaches 100 in both axes: into the core
    EXPECT_TRUE(world->overlaps(core, box));
}

TEST_F(CollisionTest, ShapeTestsAgainstRotatedAndScaledInstances) {
    Probe& bar = make("bar", 200, 200, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.image_xscale = 5;  // 100 wide, 20 high
    });
    const auto& T = Probe::static_type();
    EXPECT_TRUE(world->collision_point(245, 200, T, false, {}));
    EXPECT_FALSE(world->collision_point(200, 245, T, false, {}));
    bar.image_angle = 90;  // now 20 wide, 100 high
    EXPECT_FALSE(world->collision_point(245, 200, T, true, {}));
    EXPECT_TRUE(world->collision_point(200, 245, T, true, {}));
    EXPECT_TRUE(world->collision_rectangle(205, 240, 300, 260, T, true, {}));
    EXPECT_FALSE(world->collision_rectangle(215, 240, 300, 260, T, true, {}));
    EXPECT_TRUE(world->collision_line(0, 220, 400, 220, T, true, {}));
    EXPECT_FALSE(world->collision_line(0, 100, 400, 120, T, true, {}));
    EXPECT_TRUE(world->collision_circle(225, 200, 16, T, false, {}));
    EXPECT_FALSE(world->collision_circle(240, 200, 16, T, false, {}));
    EXPECT_FALSE(world->collision_point(200, 245, T, true, bar.id()));  // notme
}

TEST_F(CollisionTest, PlaceMeetingTestsAHypotheticalPosition) {
    Probe& mover = make("mover", 0, 0, [&](Probe& p) { p.sprite_index = catalog.sprite("s_box"); });
    make<Member>("wall", 100, 0, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    EXPECT_FALSE(world->place_meeting(mover, 0, 0, Family::static_type()));
    EXPECT_TRUE(world->place_meeting(mover, 85, 0, Family::static_type()));
    EXPECT_FALSE(world->place_meeting(mover, 80, 0, Family::static_type()));  // edges touch, no overlap
    EXPECT_EQ(world->find<Member>(world->instance_place(mover, 90, 5, Family::static_type()))->name, "wall");
}

TEST_F(CollisionTest, InstancesWithoutAMaskNeverCollide) {
    Probe& ghost = make("ghost", 0, 0);
    make("solid", 0, 0, [&](Probe& p) { p.sprite_index = catalog.sprite("s_box"); });
    EXPECT_FALSE(world->place_meeting(ghost, 0, 0, Probe::static_type()));
    EXPECT_FALSE(world->bbox(ghost).has_value());
}

}  // namespace
}  // namespace zv::test
