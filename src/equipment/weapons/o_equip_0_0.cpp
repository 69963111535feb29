// Laser Cannon: every period it measures the 75 px column above the ship, keeps
// the first enemy there as the reticle's target, sparks a crate in the column and,
// while the finger steers, shoots the target in an instant.
#include <algorithm>
#include <cmath>

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "combat/pickups.hpp"
#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {
namespace {

constexpr double kHalfColumn = 37.5;

// The top of the hero's sprite, where the column starts.
double hero_top(const World& w, const Instance& hero) {
    const SpriteInfo* s = w.assets().sprite_info(hero.sprite_index);
    return hero.y - (s ? s->yorig : 0);
}

// A random whole number in [a, b], for points inside a column or a sprite.
double whole_in(Random& r, double a, double b) {
    return static_cast<double>(
        r.irange(static_cast<std::int64_t>(std::ceil(a)), static_cast<std::int64_t>(std::floor(b))));
}

// A random whole y within the sprite of i, counted from its top.
double y_within(World& w, const Instance& i) {
    const SpriteInfo* s = w.assets().sprite_info(i.sprite_index);
    const double top = i.y - (s ? s->yorig : 0);
    return whole_in(w.random(), top, top + (s ? s->height : 0));
}

}  // namespace

void o_equip_0_0::create() {
    weapon_created(*this, 0, 0);
    depth = g().L_effects;
    Damage_ = weapon_stat(g(), 0, 0, 1, 10);
    period_ = std::max(1, whole_frames(weapon_stat(g(), 0, 0, 2, 10)));
    Action_ = false;
    target_ = InstanceId::none();
    bulletx_ = bullety_ = 0;
    muzzle_ = 0;
    set_timer(0, 1);
}

void o_equip_0_0::step() {
    weapon_copy_hero_scale(*this);
    const Globals& G = g();
    Action_ = G.Gamestate == Combat && G.k_TOUCH0_HOLD && G.shipcontrol;
}

void o_equip_0_0::alarm(int timer) {
    if (timer != 0) return;
    set_timer(0, period_);
    World& w = world();
    const Instance* hero = w.find(g().Hero);
    if (!hero) return;
    Random& r = w.random();
    const double B = hero_top(w, *hero);
    const double left = x - kHalfColumn, right = x + kHalfColumn;
    const ObjectType& enemies = o_enemyPar::static_type();

    // Grows 10 px at a time, so the nearest enemy above the ship is found first.
    InstanceId found = InstanceId::none();
    double L = 0;
    do {
        found = w.collision_rectangle(left, std::max(0.0, B - L), right, B, enemies, true, id());
        L += 10;
    } while (!found && L < B);
    const double top = std::max(0.0, B - L);

    // Crates in the column are opened whether or not the gun fires.
    const InstanceId crate_id = w.collision_rectangle(left, top, right, B, o_crate::static_type(), true, id());
    if (auto* crate = w.find<o_crate>(crate_id)) {
        const double sx = whole_in(r, left, right);
        const double sy = y_within(w, *crate);
        weapon_spark(game(), sx, sy, 220, 320);
        crate->Hp_ -= Damage_;
        crate->Flash_ = 1;
    }

    bulletx_ = whole_in(r, left, right);
    bullety_ = -10;
    target_ = found;
    if (!Action_) return;

    muzzle_ = 1;
    w.audio().play(w.sound("snd_plasma_bullet"), false);
    auto* enemy = w.find<o_enemyPar>(found);
    if (!enemy) return;
    const double hx = whole_in(r, left, right);
    const double hy = y_within(w, *enemy);
    combat_burst(game(), g().pt_hitflare_1, hx, hy, 1);
    combat_burst(game(), g().pt_flash1, hx, hy, 1);
    const auto sparks = r.irange(1, 3);
    for (std::int64_t i = 0; i < sparks; ++i)
        weapon_spark(game(), whole_in(r, left, right), y_within(w, *enemy), 220, 320);
    if (!enemy->invincible_) {
        scr_deal_damage(*enemy, Damage_);
        enemy->Flash_ = 1;
    }
    bulletx_ = hx;
    bullety_ = hy;
}

void o_equip_0_0::begin_step() {
    if (muzzle_ > 0) muzzle_ -= 0.35;  // the flash shows in the frame of the shot and two more
}

void o_equip_0_0::draw() {
    draw_self();
    if (muzzle_ <= 0) return;
    World& w = world();
    const Instance* hero = w.find(g().Hero);
    const double B = hero ? hero_top(w, *hero) : y;
    Random& r = w.visual_random();
    Draw& d = draw_api();
    const double sx = r.real(-1.2, 1.2);
    const double sy = r.real(1, 1.25);
    d.sprite_ext(w.sprite("s_muzzleflash"), 0, x, B, sx, sy, 0, c_white, 1);
    const double u = r.real(100, 200);
    const double width = r.real(5, 8);
    d.set_color(Color{200, 200, 255});
    d.set_alpha(0.5F);
    d.line_width(bulletx_, B - u, bulletx_, bullety_, 2 * width);
    d.set_color(c_white);
    d.set_alpha(1);
    d.line_width(bulletx_, B - u, bulletx_, bullety_, width);
}

void o_equip_0_0::draw_gui() {
    const Globals& G = g();
    if (const Instance* t = world().find(target_))
        scr_target_object(game(), t->x, t->y, 0, G.GuiColor[1], G.guialpha[1]);
}

}  // namespace zv
