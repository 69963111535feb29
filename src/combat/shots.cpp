/*
 * Creates bullets for either side and measures lines through the world without changing it.
 * scr_make_beam takes its target from scr_collision_line_first and then walks the same line to
 * find the stopping point.
 */
#include "combat/shots.hpp"

#include <cmath>

#include "combat/combat_effects.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/hero_projectiles.hpp"
#include "core/utilities.hpp"

namespace zv {

InstanceId scr_make_bullet(Game& game, int side, double x, double y, SpriteIndex sprite, double speed, double direction,
                           double damage) {
    World& w = game.world();
    // Generic because o_bullet and o_ebullet are separate types that take the same settings.
    auto fit = [&](auto& b) {
        b.sprite_index = sprite;
        b.speed = speed;
        b.direction = direction;
        b.Damage_ = damage;
        fit_default_box(b);
    };
    if (side == kHeroSide) {
        const InstanceId id = w.create<o_bullet>(x, y);
        if (auto* b = w.find<o_bullet>(id)) fit(*b);
        return id;
    }
    const InstanceId id = w.create<o_ebullet>(x, y);
    if (auto* b = w.find<o_ebullet>(id)) fit(*b);
    return id;
}

InstanceId scr_collision_line_first(const World& w, double x1, double y1, double x2, double y2,
                                    const ObjectType& object, bool precise, InstanceId notself) {
    InstanceId found = w.collision_line(x1, y1, x2, y2, object, precise, notself);
    if (!found) return found;
    double sx = x2 - x1, sy = y2 - y1;
    double ex = x2, ey = y2;
    // Bisects the line: a hit pulls the end back by the halved step, a miss pushes it out. On a
    // 100 px horizontal line the end goes to 50, then to 25 or 75, and seven tests bring the step
    // below 1. found keeps the last hit, so a miss on the final test loses nothing.
    while (std::abs(sx) >= 1 || std::abs(sy) >= 1) {
        sx /= 2;
        sy /= 2;
        const InstanceId hit = w.collision_line(x1, y1, ex, ey, object, precise, notself);
        if (hit) {
            found = hit;
            ex -= sx;
            ey -= sy;
        } else {
            ex += sx;
            ey += sy;
        }
    }
    return found;
}

Beam scr_make_beam(const World& w, double x, double y, double direction, double length, const ObjectType* object) {
    Beam b;
    const double ex = x + lengthdir_x(length, direction), ey = y + lengthdir_y(length, direction);
    b.x2 = ex, b.y2 = ey, b.length = length;
    if (!object) return b;
    b.target = scr_collision_line_first(w, x, y, ex, ey, *object, false, InstanceId::none());
    const Instance* t = w.find(b.target);
    if (!t) return b;
    // Walk in 5 px steps until the point lies inside the target; a walk that never
    // lands inside ends at the full length.
    for (double d = 0; d < length; d += 5) {
        const double px = x + lengthdir_x(d, direction), py = y + lengthdir_y(d, direction);
        // Only the target itself stops the beam, and the length is a multiple of 5. This test is
        // precise while the line search was not, so a beam can have a target and still keep its
        // full length.
        if (w.collision_point(px, py, t->type(), true, InstanceId::none()) == b.target) {
            b.x2 = px, b.y2 = py, b.length = d;
            break;
        }
    }
    return b;
}

}  // namespace zv
