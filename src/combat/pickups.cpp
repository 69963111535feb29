#include "combat/pickups.hpp"

#include <cmath>

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "core/utilities.hpp"
#include "maths/maths.hpp"

namespace zv {
namespace {
// The built-in motion toward a point, as the movers of this file use it.
void head_for(Instance& self, double tx, double ty, double v) {
    self.speed = v;
    self.direction = point_direction(self.x, self.y, tx, ty);
}
}  // namespace

void oCoinShip::create() {
    o_enemyPar::create();
    sprite_index = world().sprite("s_CoinShip");
    Hp_ = 10;
    mSpeed = 12;
    moveY = 2;
    goToX = g().ScreenW / 2;
    goToY = 800;
    time = 0;
    phase = 0;
}

void oCoinShip::step() {
    if (Hp_ <= 0) {
        g().Coin = add_count(g().Coin, kBounty);
        world().destroy(id());
        return;
    }
    const double dist = point_distance(x, y, goToX, goToY);
    if (phase == 0) {
        if (dist > mSpeed) {
            head_for(*this, goToX, goToY, mSpeed);
        } else {
            phase = 1;
            goToY = y - 50;
            goToX = x;
        }
    } else if (phase == 1) {
        if (dist > mSpeed / 40) {
            head_for(*this, goToX, goToY, mSpeed / 40);
        } else {
            phase = 2;
            goToX = x;
            goToY = y - 50;
        }
    } else if (dist > mSpeed) {
        goToX = x + 6 * maths::cos(time * kDegToRad);
        goToY = y - 6 * maths::sin(time * kDegToRad) - moveY;
        head_for(*this, goToX, goToY, mSpeed);
        time += 5;
    }
    image_angle = point_direction(x, y, goToX, goToY) - 90;
}

void o_crate::create() {
    Random& r = world().random();
    Globals& G = g();
    sprite_index = world().sprite("s_crate");
    image_index = static_cast<double>(r.irange(0, 3));
    image_speed = 0;
    image_angle = r.real(0, 359);
    Hp_ = 1;
    Flash_ = 0;
    invincible_ = false;
    direction = 270;
    speed = r.real(5, 10);
    gotoX_ = r.real(100, G.ScreenW - 100);
    gotoY_ = r.real(50, 400);
    Maxspeed_ = r.real(8, 16);
    Speed_ = 0;
    depth = G.L_enemy;
    set_timer(kStopTimer, 60);
}

void o_crate::begin_step() {
    fit_default_box(*this);
}

void o_crate::step() {
    Globals& G = g();
    // Steering lasts only while the 60-frame timer runs; Speed_ goes in and comes back so that it
    // carries over between steps.
    if (timer(kStopTimer) > 0)
        Speed_ = scr_move_towards_point(*this, gotoX_, gotoY_, Speed_, Maxspeed_, Maxspeed_, 0.1);
    // The Hp_ test also serves sys_Combat, which sets Hp_ to 0 on a win to open the crates still
    // around.
    if (Hp_ <= 0 || point_distance(x, y, G.HeroX, G.HeroY) <= kPickupRadius) {
        world().create<o_item_scrap>(x, y);
        world().destroy(id());
        return;
    }
    if (y > G.ScreenH + 150) world().destroy(id());
}

void o_crate::draw() {
    draw_self();
    if (Flash_ <= 0) return;
    Flash_ -= 0.1;
    // Ten subtractions of 0.1 from 1 leave about 1e-16 instead of 0, which would cause one more
    // flash draw without this snap.
    if (Flash_ < 1e-9) Flash_ = 0;
    draw_api().shader_set_flash(Flash_);
    draw_self();
    draw_api().shader_reset();
}

void o_item_scrap::create() {
    sprite_index = world().sprite("s_item_scrap");
    image_speed = 0;
}

void o_item_scrap::step() {
    Globals& G = g();
    depth = -y;
    if (point_distance(x, y, G.HeroX, G.HeroY) > 60) {
        head_for(*this, G.HeroX, G.HeroY, 40);
        return;
    }
    G.Scrap = add_count(G.Scrap, static_cast<int>(world().random().irange(11, 14)));
    world().destroy(id());
}

void o_item_scrap::draw() {
    Draw& d = draw_api();
    d.set_color(c_white);
    d.set_alpha(1);
    d.line_width(x, y, g().HeroX, g().HeroY, 2);
    draw_self();
}

}  // namespace zv
