#include "combat/shots.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/combat_effects.hpp"
#include "combat/hero_projectiles.hpp"
#include "combat_fixture.hpp"
#include "core/utilities.hpp"

namespace zv::test {
namespace {

// Boxes without a sprite of their own collide as 40 x 40 boxes around their position.
InstanceId box_at(Fight& f, double bx, double by) {
    const InstanceId id = f.world().create<Fighter>(bx, by);
    f.world().find(id)->mask_index = kNoAsset;
    f.world().find(id)->sprite_index = kNoAsset;
    fit_default_box(*f.world().find(id));
    return id;
}

TEST(Shots, LineFirstFindsTheNearestFromEitherEnd) {
    Fight f;
    const InstanceId near = box_at(f, 500, 800), far = box_at(f, 500, 300);
    const ObjectType& enemies = o_enemyPar::static_type();
    EXPECT_EQ(scr_collision_line_first(f.world(), 500, 1000, 500, 0, enemies, false, InstanceId::none()), near);
    EXPECT_EQ(scr_collision_line_first(f.world(), 500, 0, 500, 1000, enemies, false, InstanceId::none()), far);
    EXPECT_EQ(scr_collision_line_first(f.world(), 600, 0, 600, 1000, enemies, false, InstanceId::none()),
              InstanceId::none());
    EXPECT_EQ(scr_collision_line_first(f.world(), 500, 1000, 500, 0, enemies, false, near), far) << "not self";
}

TEST(Shots, BeamStopsAtTheFirstTargetInFivePixelSteps) {
    Fight f;
    const InstanceId target = box_at(f, 500, 500);  // spans y 480..520
    const Beam b = scr_make_beam(f.world(), 500, 1000, 90, 1000, &o_enemyPar::static_type());
    EXPECT_EQ(b.target, target);
    EXPECT_DOUBLE_EQ(b.length, 485);  // the box's bottom edge (y 520) is outside it, 515 is the first step in
    EXPECT_NEAR(b.y2, 515, 1e-9);

    const Beam open = scr_make_beam(f.world(), 500, 1000, 90, 1000, nullptr);
    EXPECT_FALSE(open.target);
    EXPECT_DOUBLE_EQ(open.length, 1000);
    EXPECT_NEAR(open.y2, 0, 1e-9);
}

TEST(Shots, BeamThatOnlyClipsACornerKeepsItsLengthAndNamesTheTarget) {
    Fight f;
    const InstanceId target = box_at(f, 500, 500);  // corner at (480, 480)
    // A 45-degree line through the corner region: the chord inside the box is under 3 px
    // long and sits between two 5 px steps of the walk.
    const double sx = -3 / std::sqrt(2.0), sy = 962 + 3 / std::sqrt(2.0);
    const Beam b = scr_make_beam(f.world(), sx, sy, 45, 1200, &o_enemyPar::static_type());
    EXPECT_EQ(b.target, target);
    EXPECT_DOUBLE_EQ(b.length, 1200);
}

TEST(Missiles, ALostTargetIsReplacedByTheNearestEnemyOrFliesStraight) {
    Fight f;
    // No fight: no wave comes to give the missiles new targets.
    const InstanceId first = box_at(f, 300, 300), second = box_at(f, 900, 300);
    const InstanceId missile = f.world().create<o_missile_01>(320, 900);
    auto* m = f.get<o_missile_01>(missile);
    f.step();
    EXPECT_EQ(m->target_, first);
    f.world().destroy(first);
    f.step();
    EXPECT_EQ(m->target_, second);
    f.world().destroy(second);
    f.step(70);  // launched by now
    ASSERT_TRUE(f.world().exists(missile));
    EXPECT_TRUE(m->launched_);
    EXPECT_FALSE(m->target_);
    const double heading = m->direction;
    f.step(5);
    EXPECT_DOUBLE_EQ(m->direction, heading);
}

TEST(Missiles, AnExplosionTakesTargetlessMissilesWithinEightHundredPixels) {
    Fight f;
    // No fight: no wave comes to give the missiles new targets.
    const InstanceId a = f.world().create<o_missile_01>(100, 1000), b = f.world().create<o_missile_01>(200, 1000),
                     far = f.world().create<o_missile_01>(1000, 1900);
    const InstanceId c = f.world().create<o_missile_01>(300, 1000);
    f.get<o_missile_01>(c)->target_ = box_at(f, 5000, 5000);  // has a target: survives
    f.world().destroy(a);
    f.step(2);
    EXPECT_FALSE(f.world().exists(b));
    EXPECT_TRUE(f.world().exists(c));
    EXPECT_TRUE(f.world().exists(far) == (point_distance(100, 1000, 1000, 1900) > 800));
}

}  // namespace
}  // namespace zv::test
