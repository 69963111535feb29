/*
 * Holds the routines the weapon objects share: the energy and overheat rule, the upgraded stat of
 * an item, the spark of a hit and the setup of a new weapon. The energy rule and the rounding are
 * pure calculations, while the others work through the world or the globals. A weapon keeps its
 * own energy and timer and passes them in each frame.
 */
#include <cmath>
#include <string>

#include "core/gamestate.hpp"
#include "effects/animation.hpp"
#include "equipment/economy.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {

// Works on copies, so the caller must store all three results. With a full 800, drain 4, regen 16
// and cooldown 140, 200 frames of use reach 0 and the next one locks. Then come 140 frames of
// waiting, 50 of refilling and one that unlocks.
EnergyUse scr_use_Energy(bool using_, bool canUse, double energy, double maxEnergy, double drain, double regen,
                         double timer, double cooldown) {
    if (canUse) {
        if (using_) {
            // Tested before the subtraction: one frame below 0 before the overheat shows.
            if (energy > 0) {
                energy -= drain;
            } else {
                energy = 0;
                canUse = false;
                timer = 0;
            }
        } else if (energy < maxEnergy) {
            energy += regen;
        }
    } else if (timer < cooldown) {
        timer += 1;
    } else if (energy < maxEnergy) {
        energy += regen;
    } else {
        canUse = true;
        timer = 0;
        energy = maxEnergy;
    }
    return {canUse, energy, timer};
}

double weapon_stat(const Globals& g, int slot, int item, int stat, double base) {
    return base * equip_stat_factor(g, slot, item, stat, equip_level(g, slot, item, stat));
}

int whole_frames(double frames) {
    return static_cast<int>(std::floor(frames));
}

void weapon_spark(Game& game, double x, double y, double dir_min, double dir_max) {
    World& w = game.world();
    const InstanceId id = w.create<o_EF_spark>(x, y);
    if (auto* s = w.find<o_EF_spark>(id)) {
        s->direction = w.random().real(dir_min, dir_max);
        s->speed = w.random().real(50, 70);
    }
}

void weapon_created(o_equipPar& weapon, int slot, int item) {
    World& w = weapon.world();
    weapon.sprite_index = w.sprite("s_equip_" + std::to_string(slot));
    weapon.image_index = item;
    // Stops the animation, since the image index stands for the item and must not advance.
    weapon.image_speed = 0;
    // A fight's own weapons are made while the state still holds the one before: silent.
    if (weapon.g().Gamestate == Combat) w.audio().play(w.sound("snd_guncharge"), false);
}

void weapon_copy_hero_scale(o_equipPar& weapon) {
    if (const Instance* hero = weapon.world().find(weapon.g().Hero)) {
        weapon.image_xscale = hero->image_xscale;
        weapon.image_yscale = hero->image_yscale;
    }
}

void register_weapons(ObjectRegistry& r) {
    r.add<o_equip_0_0>();
    r.add<o_equip_0_1>();
    r.add<o_equip_1_0>();
    r.add<o_equip_1_1>();
    r.add<o_equip_1_2>();
    r.add<o_equip_2_0>();
}

}  // namespace zv
