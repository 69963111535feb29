// The enemy and ally families: defaults, hit reactions, the hit flash and what an
// enemy leaves behind.
#include <cmath>
#include <string_view>

#include "combat/combat_effects.hpp"
#include "combat/damage.hpp"
#include "combat/enemy_projectiles.hpp"
#include "combat/families.hpp"
#include "combat/o_hero.hpp"
#include "combat/pickups.hpp"
#include "core/camera.hpp"
#include "core/utilities.hpp"

namespace zv {
namespace {

// Sets how big a death looks and how many crates come with it. None skips the explosion and leaves
// only the extra one-in-three crate.
enum class Blast { None, Minor, Medium, Major };

// Explosion and crates by object name, so a new type needs no entry here unless it explodes.
Blast blast_of(std::string_view name) {
    // With a string_view on one side, == compares the text; two plain char pointers would compare
    // addresses.
    for (const char* n : {"o_enemy_0_0", "o_enemy_0_1", "o_enemy_1_0", "o_enemy_1_1"})
        if (name == n) return Blast::Minor;
    for (const char* n : {"o_enemy_0_2", "o_enemy_1_2"})
        if (name == n) return Blast::Medium;
    for (const char* n : {"o_enemy_0_3", "o_enemy_0_4", "o_enemy_1_3"})
        if (name == n) return Blast::Major;
    return Blast::None;
}

}  // namespace

o_enemyPar::o_enemyPar() {
    listen_collisions(o_bulletPar::static_type());
}

void o_enemyPar::create() {
    // Zero hit points count as dead in check_killed(), so a member must set its own Hp_ after
    // calling this.
    Hp_ = 0;
    invincible_ = false;
    Flash_ = 0;
    // The slot starts at the enemy's own position, so the shared moves stay still until a slot is
    // assigned.
    gotoX_ = x;
    gotoY_ = y;
    State_ = 1;
    Maxspeed_ = 5;
    Speed_ = 0;
    depth = g().L_enemy;
}

void o_enemyPar::begin_step() {
    fit_default_box(*this);
}

bool o_enemyPar::check_killed() {
    if (Hp_ > 0) return false;
    // Hp_ is zero or less here, which is what lets destroy() go on to the explosion and crates.
    world().destroy(id());
    return true;
}

bool o_enemyPar::left_screen(double margin) {
    if (y <= g().ScreenH + margin) return false;
    world().destroy(id());
    return true;
}

void o_enemyPar::fly_to_slot(double move_speed, double stop) {
    if (point_distance(x, y, gotoX_, gotoY_) > stop) {
        speed = move_speed;
        direction = point_direction(x, y, gotoX_, gotoY_);
    } else {
        speed = 0;
    }
}

void o_enemyPar::ease_to_slot(double divisor) {
    // Keeps the divisions below from dividing by zero; the enemy simply stays where it is. With a
    // distance of 100 and a divisor of 20 it moves 5 px, then 4.75, so it nears the slot without
    // landing on it and callers need a tolerance to detect arrival.
    if (divisor == 0) return;
    x += (gotoX_ - x) / divisor;
    y += (gotoY_ - y) / divisor;
}

void o_enemyPar::draw() {
    draw_flash();
}

void o_enemyPar::draw_flash() {
    draw_self();
    if (Flash_ <= 0) return;
    Draw& d = draw_api();
    Random& r = world().visual_random();
    const double ox = r.real(-15, 15);
    const double oy = r.real(-15, 15);
    d.shader_set_flash(Flash_);
    d.sprite_ext(sprite_index, image_index, x + ox, y + oy, image_xscale, image_yscale, image_angle, image_blend,
                 image_alpha);
    draw_self();
    d.shader_reset();
}

void o_enemyPar::collision(Instance& other) {
    auto* shot = dynamic_cast<o_bulletPar*>(&other);
    if (!shot) return;
    Game& G = game();
    World& w = world();
    // An invincible enemy does not flash, yet the shot is still destroyed at the end.
    if (!invincible_) Flash_ = 1;
    const SpriteIndex bolt = w.sprite("s_bullet_1_2");
    // The kNoAsset test keeps a failed sprite lookup from matching a shot that has no sprite.
    if (bolt != kNoAsset && shot->sprite_index == bolt) {
        Random& r = w.random();
        const double ex = x + r.real(-50, 50);
        const double ey = y + r.real(-50, 50);
        const double s = r.real(1, 1.2);
        const auto angle = static_cast<double>(r.irange(0, 359));
        combat_animation(G, "s_explosion_1", 0.75, ex, ey, s, s, angle);
        combat_burst(G, g().pt_explosion_particle1, ex, ey, 20);
    }
    scr_deal_damage(*this, shot->Damage_);
    w.destroy(shot->id());
}

void o_enemyPar::destroy() {
    // Runs while the enemy is still in the wave list and before any drops are made.
    on_destroy();
    Globals& G = g();
    auto& list = G.LIST_enemy_wave;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == id()) {
            // Erasing invalidates the iterator, so the loop must stop at once. An id that is not
            // in the list changes nothing.
            list.erase(it);
            break;
        }
    }
    if (Hp_ > 0) return;  // left the screen or removed by the game: nothing to show for it

    Game& game_ref = game();
    World& w = world();
    Random& r = w.random();
    scr_screenshake(game_ref, 0.85, 0.01);
    const Blast blast = blast_of(type().name);
    if (blast != Blast::None) {
        const char* sprite = blast == Blast::Minor    ? "s_explosion_minor"
                             : blast == Blast::Medium ? "s_explosion_medium"
                                                      : "s_explosion_major";
        const double size = blast == Blast::Major ? 5 : 4;
        // The signs are drawn separately for the two axes, so the explosion can appear mirrored
        // either way.
        const double xs = size * r.sign();
        const double ys = size * r.sign();
        combat_explosion(game_ref, sprite, 0.5, x, y, xs, ys, "snd_explosion_04");
        combat_burst(game_ref, G.pt_explosion_particle1, x, y, 20);
        // A minor blast gives one crate in a third of cases, a medium one 6 to 8, a major one 15
        // or 16. The roll after this block can add one more, so a medium blast leaves 6 to 9.
        std::int64_t crates = 0;
        if (blast == Blast::Minor)
            crates = r.irange(0, 2) == 0 ? 1 : 0;
        else if (blast == Blast::Medium)
            crates = r.irange(6, 8);
        else
            crates = r.irange(15, 16);
        for (std::int64_t i = 0; i < crates; ++i) w.create<o_crate>(x, y);
    }
    if (r.irange(0, 2) == 0) w.create<o_crate>(x, y);
}

o_allyPar::o_allyPar() {
    listen_collisions(o_ebulletPar::static_type());
}

void o_allyPar::create() {
    Hp_ = 100;
    Flash_ = 0;
}

void o_allyPar::begin_step() {
    fit_default_box(*this);
}

void o_allyPar::collision(Instance& other) {
    auto* shot = dynamic_cast<o_ebulletPar*>(&other);
    if (!shot) return;
    Game& G = game();
    World& w = world();
    if (g().invincible) {
        w.destroy(shot->id());
        return;
    }
    if (shot->is_a<o_e1_0_bullet>()) g().Snare = 60;
    if (is_a<o_Hero>()) {
        scr_take_damage(G, shot->Damage_);
        scr_vibrate(G, 40);
        const double angle = w.random().real(0, 359);
        combat_animation(G, "s_explosion_1", 0.75, shot->x, shot->y, 0.5, 0.5, angle);
    } else {
        Hp_ -= shot->Damage_;
    }
    Flash_ = 1;
    scr_screenshake(G, 0.85, 0.005);
    w.destroy(shot->id());
}

void o_bulletPar::begin_step() {
    fit_default_box(*this);
}

void o_ebulletPar::begin_step() {
    fit_default_box(*this);
}

}  // namespace zv
