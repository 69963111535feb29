// The object and family indexes against a plain scan: random creations, destroys
// (also from handlers while the world iterates), room changes with a kept room, and
// persistent instances; every query must give what the scan gives, in creation order.
#include <gtest/gtest.h>

#include "runtime/random.hpp"
#include "runtime_fixture.hpp"

namespace zv::test {
namespace {

// Keeps its own log of every instance made and answers each query from it the slow way, by asking
// find about each id in turn. Anything created has to be added to made at once, or the world's
// answers would hold an id that the scan does not know.
class IndexTest : public RuntimeTest {
protected:
    std::vector<InstanceId> made;  // creation order, destroyed ones included
    // The fixed seed makes a failing run repeatable.
    Random rng{12345};

    // What a scan of every instance ever made gives: active (find sees it) and of the family.
    std::vector<InstanceId> scan(const ObjectType& t) const {
        std::vector<InstanceId> v;
        for (InstanceId id : made)
            if (const Instance* i = world->find(id); i && i->is_a(t)) v.push_back(id);
        return v;
    }
    InstanceId scan_nearest(const ObjectType& t, double x, double y, bool far) const {
        InstanceId best;
        double best_d = 0;
        for (InstanceId id : scan(t)) {
            const Instance* i = world->find(id);
            const double d = (i->x - x) * (i->x - x) + (i->y - y) * (i->y - y);
            // Squared distances order the same way as real ones. On a tie the strict comparisons
            // keep the instance created first.
            if (!best || (far ? d > best_d : d < best_d)) best = id, best_d = d;
        }
        return best;
    }
    // Asks by type and by name and covers the empty case, where first must give no id. It may run
    // inside a step, between the creations and destroys made there.
    void expect_queries_match(const std::string& when) {
        const std::pair<const ObjectType*, const char*> types[] = {
            {&Probe::static_type(), "Probe"}, {&Family::static_type(), "Family"}, {&Member::static_type(), "Member"}};
        for (const auto& [t, name] : types) {
            const auto expected = scan(*t);
            SCOPED_TRACE(when + " " + name);
            EXPECT_EQ(world->all(*t), expected);
            EXPECT_EQ(world->count(*t), expected.size());
            EXPECT_EQ(world->count(name), expected.size());
            EXPECT_EQ(world->exists(*t), !expected.empty());
            EXPECT_EQ(world->first(*t), expected.empty() ? InstanceId::none() : expected.front());
            const double x = rng.real(0, 500), y = rng.real(0, 500);
            EXPECT_EQ(world->nearest(*t, x, y), scan_nearest(*t, x, y, false));
            EXPECT_EQ(world->furthest(*t, x, y), scan_nearest(*t, x, y, true));
        }
    }
    // Needs at least one entry in made; irange includes both ends, hence the - 1. The id may
    // belong to an instance long destroyed, so destroy and find get stale ids too.
    InstanceId any_made() { return made[static_cast<std::size_t>(rng.irange(0, static_cast<long>(made.size()) - 1))]; }
    InstanceId spawn(bool member) {
        // Some instances destroy another and create one while the world runs their step.
        const bool meddler = rng.irange(0, 3) == 0;
        auto preset = [&](Probe& p) {
            if (meddler)
                p.on_step = [this](Probe& self) {
                    // The instance picked may be the running one itself. The new Member gets no
                    // preset, so it does not meddle in turn.
                    self.world().destroy(any_made());
                    made.push_back(self.world().create<Member>(rng.real(0, 500), rng.real(0, 500)));
                    expect_queries_match("inside a step");
                };
        };
        const double x = rng.real(0, 500), y = rng.real(0, 500);
        const InstanceId id = member ? world->create<Member>(x, y, preset) : world->create<Probe>(x, y, preset);
        made.push_back(id);
        return id;
    }
};

TEST_F(IndexTest, QueriesEqualAScanUnderRandomCreateDestroyRoomsAndPersistence) {
    world->set_room_kept(1, true);
    // Fills made before the loop, since any_made cannot draw from an empty list.
    for (int k = 0; k < 30; ++k) spawn(k % 2 == 0);
    for (int op = 0; op < 400 && !HasFailure(); ++op) {
        switch (rng.irange(0, 9)) {
            case 0:
            case 1:
            case 2:
                spawn(rng.irange(0, 1) == 0);
                break;
            case 3:
            case 4:
                world->destroy(any_made());
                break;
            case 5:
                // find gives null for destroyed or inactive ones, so only active instances change
                // their persistence.
                if (Instance* i = world->find(any_made())) i->persistent = !i->persistent;
                break;
            case 6:
                world->room_goto(static_cast<RoomIndex>(rng.irange(0, 2)));
                // A frame follows the request, so that the comparison below meets the new room's
                // instances.
                frame();
                break;
            case 7:
                if (rng.irange(0, 5) == 0) world->destroy_all(rng.irange(0, 1) ? "Member" : "Family");
                break;
            default:
                frame();
                break;
        }
        expect_queries_match("after op " + std::to_string(op));
    }
    // The same instances for each, in the same order.
    std::vector<InstanceId> seen;
    world->each<Family>([&](Family& f) { seen.push_back(f.id()); });
    EXPECT_EQ(seen, scan(Family::static_type()));
}

TEST_F(IndexTest, AKeptRoomsInstancesAreNotCountedWhileAnotherShows) {
    world->set_room_kept(1, true);
    world->room_goto(1);
    frame();
    const InstanceId frozen = world->create<Member>(0, 0);
    const InstanceId everywhere = world->create<Member>(0, 0, [](Member& m) { m.persistent = true; });
    world->room_goto(2);
    frame();
    // Only the persistent member came along; the other stays behind in the kept room 1.
    EXPECT_EQ(world->all<Family>(), std::vector<InstanceId>{everywhere});
    EXPECT_EQ(world->first<Member>(), everywhere);
    world->room_goto(1);
    frame();
    // Back in creation order: frozen comes first again, although the other was active all the
    // time.
    EXPECT_EQ(world->all<Family>(), (std::vector<InstanceId>{frozen, everywhere}));
}

}  // namespace
}  // namespace zv::test
