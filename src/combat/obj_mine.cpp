#include "combat/obj_mine.hpp"

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "core/utilities.hpp"

namespace zv {

void obj_mine::create() {
    o_enemyPar::create();
    Random& r = world().random();
    sprite_index = world().sprite("s_mine");
    Hp_ = 40;
    armed = false;
    shiftx = static_cast<double>(r.irange(200, static_cast<std::int64_t>(g().ScreenW) - 200));
    shifty = static_cast<double>(r.irange(400, static_cast<std::int64_t>(g().ScreenH) - 200));
    image_xscale = image_yscale = 1.25;
    image_angle = 90;
    set_timer(kBlastTimer, 180);
    set_timer(kArmTimer, 150);
}

void obj_mine::step() {
    if (Hp_ <= 0) {
        explode();
        world().destroy(id());  // as a killed enemy: shake and maybe a crate
        return;
    }
    // The tolerance matches the speed of 10, so the mine stops near its point instead of
    // overshooting it back and forth.
    if (point_distance(x, y, shiftx, shifty) > 10) {
        speed = 10;
        direction = point_direction(x, y, shiftx, shifty);
    } else {
        speed = 0;
    }
}

void obj_mine::alarm(int timer) {
    if (timer == kArmTimer) {
        armed = true;
    } else if (timer == kBlastTimer) {
        // One hull, one blast: the damage comes once however many allies it reaches.
        bool reached = false;
        world().each<o_allyPar>(
            [&](o_allyPar& ally) { reached = reached || point_distance(x, y, ally.x, ally.y) <= kBlastRadius; });
        if (reached) scr_take_damage(game(), kBlastDamage);
        explode();
        world().destroy(id());  // hit points left: no drops
    }
}

void obj_mine::explode() {
    Random& r = world().random();
    const double xs = 4.5 * r.sign();
    const double ys = 4.5 * r.sign();
    combat_explosion(game(), "s_explosion_medium", 0.5, x, y, xs, ys, "snd_explosion_04");
    combat_burst(game(), g().pt_explosion_particle1, x, y, 20);
}

void obj_mine::draw() {
    draw_self();
    draw_api().sprite_ext(world().sprite("spr_mine_ring"), 0, x, y, 2, 2, 0, c_white, armed ? 0.75 : 0.3);
}

}  // namespace zv
