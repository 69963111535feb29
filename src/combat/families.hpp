#pragma once
// The object families other code tests against: enemies, allies, the two sides'
// projectiles and the equipped items.
//
// Plugging in an enemy type (o_enemy_<faction>_<type>):
//   class o_enemy_0_2 final : public o_enemyPar {
//       ZV_OBJECT(o_enemy_0_2, o_enemyPar)
//   public:
//       void create() override { o_enemyPar::create(); Hp_ = 800; sprite_index = world().sprite("s_enemy_0_2"); }
//       void step() override { if (check_killed()) return; ... }
//   };
//   and r.add<o_enemy_0_2>() in register_combat(). The director finds it by that name
//   and sets gotoX_/gotoY_ after create() has run. Run the family's create() first;
//   call o_enemyPar::draw() from an own draw() to keep the hit flash; put own
//   destruction work in on_destroy(), never in destroy() (the family owns it: wave
//   list, explosion, shake and crates, chosen by the object's name). Hero shots hit
//   through the family's collision handler, so a member needs none of its own.
//   fly_to_slot(), ease_to_slot() and left_screen() are the moves most types share.
//
// Plugging in a weapon (o_equip_<slot>_<item>): derive from o_equipPar, register it,
// shoot with scr_make_bullet() (side 0) or measure with scr_make_beam() against
// o_enemyPar; damage goes through scr_deal_damage(). Hero bullets derive from
// o_bulletPar and need only a Damage_; enemy shots from o_ebulletPar.
#include "core/game.hpp"

namespace zv {

// What damage reaches: enemies, crates and allies.
struct Hittable {
    Hittable() = default;
    Hittable(const Hittable&) = delete;
    Hittable& operator=(const Hittable&) = delete;
    virtual ~Hittable() = default;
    double Hp_ = 0;
    bool invincible_ = false;  // hits are used up but do nothing
    double Flash_ = 0;         // hit-flash level, 0..1
    // One frame of the flash's fade, at the end of the step so that the draw only shows it.
    void fade_flash() {
        if (Flash_ <= 0) return;
        Flash_ -= 0.1;
        if (Flash_ < 1e-9) Flash_ = 0;  // ten steps of 0.1 land a hair off zero
    }
};

class o_enemyPar : public GameObject, public Hittable {
    ZV_OBJECT(o_enemyPar, GameObject)
public:
    o_enemyPar();
    void create() override;
    void begin_step() override;
    void end_step() override { fade_flash(); }
    void draw() override;
    void destroy() final;
    void collision(Instance& other) override;

    // Destroys the enemy when its hit points are gone; true then (stop the update).
    bool check_killed();
    // Below ScreenH + margin it removes itself with hit points left: no drops.
    bool left_screen(double margin);
    // Built-in motion toward (gotoX_, gotoY_) at speed while farther than stop, else still.
    void fly_to_slot(double move_speed, double stop = 20);
    // Position eased toward (gotoX_, gotoY_) by the remaining distance / divisor.
    void ease_to_slot(double divisor);
    // The sprite drawn normally, then the hit flash with its shudder.
    void draw_flash();

    double gotoX_ = 0, gotoY_ = 0;
    int State_ = 1;
    double Maxspeed_ = 5, Speed_ = 0;

protected:
    // A member's own destruction work; runs before the family's.
    virtual void on_destroy() {}
};

class o_allyPar : public GameObject, public Hittable {
    ZV_OBJECT(o_allyPar, GameObject)
public:
    o_allyPar();
    void create() override;
    void begin_step() override;
    void collision(Instance& other) override;
};

class o_bulletPar : public GameObject {
    ZV_OBJECT(o_bulletPar, GameObject)
public:
    void begin_step() override;
    double Damage_ = 10;
};

class o_ebulletPar : public GameObject {
    ZV_OBJECT(o_ebulletPar, GameObject)
public:
    void create() override { Damage_ = 0; }
    void begin_step() override;
    double Damage_ = 0;
};

class o_equipPar : public GameObject {
    ZV_OBJECT(o_equipPar, GameObject)
public:
    double Uses_ = 0;  // charges, where an item has them (the shield); reset by the director
};

// Registers the families, the hero, both factions, the director, the projectiles and the pickups.
void register_combat(ObjectRegistry& r);

}  // namespace zv
