#pragma once
// Making shots and measuring lines: bullets of either side, the nearest instance on
// a segment, and instant beams.
#include "combat/families.hpp"

namespace zv {

inline constexpr int kHeroSide = 0, kEnemySide = 1;

// An o_bullet (side 0) or o_ebullet (side 1) with the given look, motion and damage.
InstanceId scr_make_bullet(Game& game, int side, double x, double y, SpriteIndex sprite, double speed, double direction,
                           double damage);

// The instance of object (or its family) touching the segment nearest to (x1, y1), to
// within a pixel along it; none when nothing touches it.
InstanceId scr_collision_line_first(const World& w, double x1, double y1, double x2, double y2,
                                    const ObjectType& object, bool precise, InstanceId notself);

struct Beam {
    double x2 = 0, y2 = 0, length = 0;
    InstanceId target;
};
// An instant beam from (x, y): where it stops on the first instance of object, or
// its full length with no object (null) or nothing in the way.
Beam scr_make_beam(const World& w, double x, double y, double direction, double length, const ObjectType* object);

}  // namespace zv
