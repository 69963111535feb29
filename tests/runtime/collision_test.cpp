/*
 * Checks the world's collision queries and the collision pass that runs within a frame. Small
 * scenes with edges worked out by hand test the point, rectangle, line, circle and overlap
 * queries, while two random tests compare the world's answers with slow ones computed here: one
 * pixel by pixel, one pair by pair. Shapes follow from an instance's sprite or mask, position,
 * scale and angle, so the tests change those fields and ask again. Most scenes use s_box, 20 x 20
 * around the instance's position, so one at 100 covers 90 to 110.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/random.hpp"
#include "runtime_fixture.hpp"

namespace zv::test {
namespace {

using CollisionTest = RuntimeTest;

TEST_F(CollisionTest, CollisionEventsReachListenersOfAFamilyOnly) {
    int hits = 0;
    // The bullet covers 90 to 110 and the enemy 105 to 125, so they meet. The probe on the very
    // same spot is no Family and gives no event, and the far member survives as the one left to
    // count.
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
    // The box spans 90 to 110 and the solid centre 98 to 102. At 93 only the loose test hits, at
    // 111 neither can, and 101.9 is just inside the solid part.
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

// Two shapes, at least one precise, meet exactly when some pixel centre of their
// overlap is solid in both, whether upright, flipped, scaled or turned: the same
// points collision_point finds solid one by one. A rectangle likewise.
TEST_F(CollisionTest, APreciseMaskMeetsWhereAPixelCentreIsSolidInBoth) {
    // A lopsided L, off-centre origin and a bbox short of the frame, so a flip, a
    // scale or an edge taken wrongly shows.
    SpriteInfo ell;
    ell.name = "s_ell";
    ell.width = ell.height = 20;
    ell.xorig = 7, ell.yorig = 12;
    ell.bbox = {2, 3, 17, 19};
    ell.precise = true;
    FrameMask m;
    m.w = m.h = 20;
    m.solid.assign(400, 0);
    // Solid are columns 2 to 5 as the upright stroke and rows 15 to 18 as the foot; every other
    // pixel stays 0.
    for (int y = 3; y < 19; ++y)
        for (int x = 2; x < 17; ++x) m.solid[static_cast<size_t>(y * 20 + x)] = x < 6 || y > 14;
    ell.masks.push_back(m);
    catalog.sprites.push_back(ell);
    catalog.rebuild_index();
    const SpriteIndex box = catalog.sprite("s_box"), core = catalog.sprite("s_ell");
    Probe& a = make("a", 0, 0, [&](Probe& p) { p.sprite_index = core; });
    Probe& b = make("b", 0, 0, [&](Probe& p) { p.sprite_index = box; });
    const auto& T = Probe::static_type();
    Random r(7);
    int met = 0, missed = 0;
    for (int k = 0; k < 400; ++k) {
        const double scales[] = {1, -1, 0.5, 2.3, -1.7};
        const double angles[] = {0, 0, 90, 180, 33};
        // Fractions of a pixel in the positions move the shapes' edges off the pixel grid, and up
        // to 12 pixels between the two gives both hits and misses.
        a.x = 100 + r.real(-0.5, 0.5), a.y = 100 + r.real(-0.5, 0.5);
        a.image_xscale = scales[r.irange(0, 4)], a.image_yscale = scales[r.irange(0, 4)];
        a.image_angle = angles[r.irange(0, 4)];
        b.sprite_index = r.irange(0, 2) == 0 ? core : box;
        b.x = 100 + r.real(-12, 12), b.y = 100 + r.real(-12, 12);
        b.image_xscale = scales[r.irange(0, 4)] * 0.4, b.image_yscale = scales[r.irange(0, 4)] * 0.4;
        b.image_angle = angles[r.irange(0, 4)];
        const Rect ra = *world->bbox(a), rb = *world->bbox(b);
        const Rect q{std::max(ra.left, rb.left), std::max(ra.top, rb.top), std::min(ra.right, rb.right),
                     std::min(ra.bottom, rb.bottom)};
        // The slow answer: walk the pixel centres of the shared box q and ask each shape in turn,
        // leaving the other out by its id. want_rect needs a alone to be solid there, want needs
        // both, so when want ends the loops want_rect is already set.
        bool want = false, want_rect = false;
        if (q.left < q.right && q.top < q.bottom)
            for (double py = std::floor(q.top) + 0.5; py < q.bottom && !want; py += 1)
                for (double px = std::floor(q.left) + 0.5; px < q.right && !want; px += 1) {
                    // Rounding down can start outside q: a top of 95.7 gives a first centre of
                    // 95.5, which is skipped, and 96.5 is the first one tested.
                    if (py < q.top || px < q.left || !world->collision_point(px, py, T, true, b.id())) continue;
                    want_rect = true;
                    want = static_cast<bool>(world->collision_point(px, py, T, true, a.id()));
                }
        EXPECT_EQ(world->overlaps(a, b), want) << "case " << k;
        EXPECT_EQ(world->overlaps(b, a), want) << "case " << k;
        // The rectangle of b's box against a alone.
        EXPECT_EQ(static_cast<bool>(world->collision_rectangle(rb.left, rb.top, rb.right, rb.bottom, T, true, b.id())),
                  want_rect)
            << "case " << k;
        (want ? met : missed) += 1;
    }
    EXPECT_GT(met, 40);
    EXPECT_GT(missed, 40);
}

TEST_F(CollisionTest, ShapeTestsAgainstRotatedAndScaledInstances) {
    Probe& bar = make("bar", 200, 200, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.image_xscale = 5;  // 100 wide, 20 high
    });
    const auto& T = Probe::static_type();
    // The bar covers 150 to 250 across and 190 to 210 down; a quarter turn swaps the two.
    EXPECT_TRUE(world->collision_point(245, 200, T, false, {}));
    EXPECT_FALSE(world->collision_point(200, 245, T, false, {}));
    bar.image_angle = 90;  // now 20 wide, 100 high
    EXPECT_FALSE(world->collision_point(245, 200, T, true, {}));
    EXPECT_TRUE(world->collision_point(200, 245, T, true, {}));
    EXPECT_TRUE(world->collision_rectangle(205, 240, 300, 260, T, true, {}));
    EXPECT_FALSE(world->collision_rectangle(215, 240, 300, 260, T, true, {}));
    EXPECT_TRUE(world->collision_line(0, 220, 400, 220, T, true, {}));
    EXPECT_FALSE(world->collision_line(0, 100, 400, 120, T, true, {}));
    // The circle reaches left to 225 - 16 = 209, inside the bar's edge at 210; from 240 it reaches
    // only 224.
    EXPECT_TRUE(world->collision_circle(225, 200, 16, T, false, {}));
    EXPECT_FALSE(world->collision_circle(240, 200, 16, T, false, {}));
    EXPECT_FALSE(world->collision_point(200, 245, T, true, bar.id()));  // notme
}

TEST_F(CollisionTest, PlaceMeetingTestsAHypotheticalPosition) {
    Probe& mover = make("mover", 0, 0, [&](Probe& p) { p.sprite_index = catalog.sprite("s_box"); });
    make<Member>("wall", 100, 0, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    EXPECT_FALSE(world->place_meeting(mover, 0, 0, Family::static_type()));
    // Placed at 85 the mover covers 75 to 95 and enters the wall, which begins at 90. At 80 it
    // ends exactly there.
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

// A random crowd of listeners and targets, upright, turned, scaled and precise, whose
// collision handlers destroy, move the other, move themselves or move a third
// instance found by id. The pass must give the events of testing every listener
// against every instance of its family in creation order, acting as each event comes.
struct Crowd {
    std::vector<InstanceId> ids;
    std::vector<std::string> events;
};

// Logs the event as listener>other, then picks an action from the two ids alone, so equal event
// sequences lead to equal worlds. Listener 3 meeting 5 gives (21 + 5) % 6 = 2 and the listener
// moves itself; remainders 4 and 5 do nothing.
void act(World& w, Crowd& c, Probe& self, Instance& other) {
    c.events.push_back(std::to_string(self.id().value) + ">" + std::to_string(other.id().value));
    switch ((self.id().value * 7 + other.id().value) % 6) {
        case 0:
            w.destroy(other.id());
            break;
        case 1:
            other.x += 37, other.y -= 11;
            break;
        case 2:
            self.x -= 23, self.image_angle += 30;
            break;
        case 3:
            // With 160 ids, listener 20 picks entry 260 % 160 = 100. That instance may already be
            // destroyed, in which case find gives null and nothing moves.
            if (Instance* third = w.find(c.ids[(self.id().value * 13) % c.ids.size()]))
                third->x = self.x, third->y = self.y;
            break;
        default:
            break;
    }
}

// Builds the same crowd for the same seed. hand_handlers must not change how many random numbers
// are drawn, or the two crowds would differ; it only decides whether the listeners get a handler.
// The handlers keep references to w and c, so both must outlive them.
void populate(World& w, const AssetCatalog& cat, Crowd& c, std::uint64_t seed, bool hand_handlers) {
    Random r(seed);
    const SpriteIndex sprites[2] = {cat.sprite("s_box"), cat.sprite("s_core")};
    for (int k = 0; k < 160; ++k) {
        const bool listener = r.irange(0, 2) == 0, member = r.irange(0, 1) == 0;
        const double x = r.real(0, 400), y = r.real(0, 400);
        auto preset = [&](Probe& p) {
            p.sprite_index = sprites[r.irange(0, 4) == 0 ? 1 : 0];
            if (r.irange(0, 2) == 0) p.image_angle = r.real(0, 360);
            if (r.irange(0, 3) == 0) p.image_xscale = r.real(-3, 3);
            // Only one of the two worlds runs a frame, so no animation may change a shape there.
            p.image_speed = 0;
            if (listener) p.listen_collisions(Family::static_type());
            if (listener && hand_handlers) p.on_collision = [&w, &c](Probe& self, Instance& o) { act(w, c, self, o); };
        };
        c.ids.push_back(member ? w.create<Member>(x, y, preset) : w.create<Probe>(x, y, preset));
    }
}

TEST_F(CollisionTest, GridPassGivesTheEventsOfTestingEveryPairInOrder) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Crowd got, want;
        {
            World w({&renderer, &catalog, nullptr}, 1);
            populate(w, catalog, got, seed, true);
            w.run_frame(InputFrame{});
        }
        World w({&renderer, &catalog, nullptr}, 1);
        populate(w, catalog, want, seed, false);
        // Every pair in creation order, with the same handler acting at once.
        std::vector<Probe*> snap;
        // All pointers are taken before the first event; afterwards alive() tells which of them
        // were destroyed.
        for (InstanceId id : want.ids) snap.push_back(w.find<Probe>(id));
        for (Probe* a : snap) {
            if (!a->alive() || a->collision_families().empty()) continue;
            for (Probe* b : snap) {
                if (!a->alive()) break;
                if (b == a || !b->alive() || !b->is_a<Family>()) continue;
                // Tested afresh for each pair, so a move made by the previous event counts at
                // once.
                if (w.overlaps(*a, *b)) act(w, want, *a, *b);
            }
        }
        EXPECT_GT(want.events.size(), 10u);
        EXPECT_EQ(got.events, want.events);
    }
}

TEST_F(CollisionTest, ATurnedBoxWithoutAPreciseMaskMeetsByItsExactOutline) {
    // A 100 x 20 bar turned by 45 degrees; a small box in a corner of its bounding box
    // lies outside the bar, one on its axis inside it.
    Probe& bar = make("bar", 200, 200, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.image_xscale = 5;
        p.image_angle = 45;
    });
    Probe& dot = make("dot", 0, 0, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.image_xscale = p.image_yscale = 0.2;  // 4 x 4
    });
    struct Case {
        double x, y;
        bool meets;
    };
    // The bar's bounding box reaches (50 + 10) * 0.707 = 42.4 from its centre, so all four points
    // lie in it. (230, 170) is on the axis, 42.4 along a half length of 50; (165, 165) lies 49.5
    // off the axis, where the bar's half width is 10.
    for (const Case c : {Case{230, 170, true}, Case{165, 165, false}, Case{240, 240, false}, Case{200, 200, true}}) {
        dot.x = c.x, dot.y = c.y;
        EXPECT_EQ(world->overlaps(bar, dot), c.meets) << c.x << "," << c.y;
        // The same 4 x 4 area asked as a rectangle, and below as a circle of radius 2, must agree
        // with the overlap. dot is left out because it stands there itself.
        EXPECT_EQ(static_cast<bool>(world->collision_rectangle(c.x - 2, c.y - 2, c.x + 2, c.y + 2, Probe::static_type(),
                                                               true, dot.id())),
                  c.meets)
            << c.x << "," << c.y;
        EXPECT_EQ(static_cast<bool>(world->collision_circle(c.x, c.y, 2, Probe::static_type(), true, dot.id())),
                  c.meets)
            << c.x << "," << c.y;
    }
    // Two turned slivers that cross between pixel centres still meet: no sampling.
    Probe& a = make("a", 300.25, 300, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.image_xscale = 0.02;  // 0.4 wide, 20 high
        p.image_angle = 1;
    });
    Probe& b = make("b", 300.25, 300, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.image_yscale = 0.02;
        p.image_angle = 1;
    });
    // The crossing is about 0.4 pixels wide around (300.25, 300), from x 300.05 to 300.45, so no
    // pixel centre at .5 falls in it.
    EXPECT_TRUE(world->overlaps(a, b));
    EXPECT_TRUE(world->collision_line(300.25, 280, 300.25, 320, Probe::static_type(), true, bar.id()));
}

TEST_F(CollisionTest, AQueryAfterAMoveTurnScaleOrNewMaskSeesTheInstanceAsItIsNow) {
    Probe& target = make<Member>("target", 100, 100, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    Probe& probe = make("probe", 0, 0, [&](Probe& p) { p.sprite_index = catalog.sprite("s_box"); });
    const auto& F = Family::static_type();
    ASSERT_TRUE(world->place_meeting(probe, 100, 100, F));  // the target's box is now kept
    struct Case {
        const char* change;
        std::function<void()> apply;
        double qx, qy;
        bool meets;
    };
    // The changes add up from row to row. Scaled by 10 the target covers 0 to 200 across and meets
    // a probe at 190; turned, it covers only 90 to 110. The precise core mask is then solid from y
    // 80 to 120, so a probe at y 150 is inside its box but misses.
    const Case cases[] = {
        {"moved", [&] { target.x = 300; }, 300, 100, true},
        {"moved back", [&] { target.x = 100; }, 300, 100, false},
        {"scaled", [&] { target.image_xscale = 10; }, 190, 100, true},
        {"turned", [&] { target.image_angle = 90; }, 190, 100, false},
        {"new mask", [&] { target.mask_index = catalog.sprite("s_core"); }, 100, 150, false},
        {"no mask", [&] { target.mask_index = target.sprite_index = kNoAsset; }, 100, 100, false},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(world->place_meeting(probe, c.qx, c.qy, F), c.meets) << c.change;
        EXPECT_EQ(static_cast<bool>(world->collision_point(c.qx, c.qy, F, true, {})), c.meets) << c.change;
    }
}

TEST_F(CollisionTest, AnInstanceMovedByAnEarlierEventIsMetWhereItIsNow) {
    // The far target is filed away from the listener; the first event brings it over.
    std::vector<std::string> hits;
    make<Member>("near", 100, 100, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    Probe& far = make<Member>("far", 400, 400, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    for (int k = 0; k < 40; ++k)  // enough to give the grid many cells
        make<Member>("filler", 600 + k * 30.0, 600, [&](Member& m) { m.sprite_index = catalog.sprite("s_box"); });
    make("listener", 100, 100, [&](Probe& p) {
        p.sprite_index = catalog.sprite("s_box");
        p.listen_collisions(Family::static_type());
        p.on_collision = [&](Probe& self, Instance& other) {
            hits.push_back(static_cast<Probe&>(other).name);
            // The x test makes the move happen once; from 105 far overlaps the listener, and its
            // event follows in the same pass.
            if (Instance* f = self.world().find(far.id()); f && f->x > 300) f->x = f->y = 105;
        };
    });
    frame();
    EXPECT_EQ(hits, (std::vector<std::string>{"near", "far"}));
}

}  // namespace
}  // namespace zv::test
