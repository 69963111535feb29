#pragma once
// The weapon objects that ride on the hero ship, one per equipped item
// ("o_equip_<slot>_<item>"), and what they share: their upgrade stats, the energy
// and overheat routine, and the sparks of a hit. The Rail Gun (1, 3) has none.
#include <optional>
#include <vector>

#include "combat/families.hpp"
#include "combat/shots.hpp"

namespace zv {

// One frame of the shared energy-and-overheat rule of the beam and the bolter.
struct EnergyUse {
    bool _CanUse = true;
    double _Energy = 0;
    double _Timer = 0;
};
EnergyUse scr_use_Energy(bool using_, bool canUse, double energy, double maxEnergy, double drain, double regen,
                         double timer, double cooldown);

// A stat of an equipped item at its bought level: base x the level's factor.
double weapon_stat(const Globals& g, int slot, int item, int stat, double base);
// A period cut to the whole frames below.
int whole_frames(double frames);
// A spark streak at (x, y), direction uniform in [dir_min, dir_max), speed in [50, 70).
void weapon_spark(Game& game, double x, double y, double dir_min, double dir_max);
// What every weapon does when it is made: its carried sprite, and the charge sound in a fight.
void weapon_created(o_equipPar& weapon, int slot, int item);
// The scale of the hero ship, which the weapons copy every frame.
void weapon_copy_hero_scale(o_equipPar& weapon);

inline constexpr Color kWeaponBarBlue{0, 0, 255};

// Laser Cannon: an instant column shot every period while the finger steers.
class o_equip_0_0 final : public o_equipPar {
    ZV_OBJECT(o_equip_0_0, o_equipPar)
public:
    void create() override;
    void begin_step() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;
    void draw_gui() override;

    double Damage_ = 10;
    int period_ = 10;
    bool Action_ = false;
    InstanceId target_;
    double bulletx_ = 0, bullety_ = 0;
    double muzzle_ = 0;
};

// Laser Beam: a continuous beam that spends energy only while it touches something.
class o_equip_0_1 final : public o_equipPar {
    ZV_OBJECT(o_equip_0_1, o_equipPar)
public:
    enum class State { idle, shoot, overcharge, empty };
    void create() override;
    void step() override;
    void end_step() override;  // the beam burns here; the draw only shows it
    void draw() override;
    void draw_gui() override;
    void clean_up() override;

    std::optional<Beam> beam_;  // this frame's, while on
    double Damage_ = 0.85, maxEnergy_ = 800, overDamage_ = 0, overDrain_ = 4, threshold_ = 200;
    double Energy_ = 800, Timer_ = 0, Drain_ = 0;
    bool CanUse_ = true, Action_ = false;
    State state_ = State::idle;
};

// Missiles: a volley of four homing missiles each time the finger lifts, then a reload.
class o_equip_1_0 final : public o_equipPar {
    ZV_OBJECT(o_equip_1_0, o_equipPar)
public:
    void create() override;
    void alarm(int timer) override;
    void step() override;
    void draw_gui() override;
    void clean_up() override;
    bool loaded() const { return timer(0) < 0; }

    double Damage_ = 50;
    int reload_ = 450;
    bool Action_ = true;
    std::vector<InstanceId> targets_;
    double lockon_ = 400;
};

// Shotgun: five pellets after 80 frames of holding while loaded.
class o_equip_1_1 final : public o_equipPar {
    ZV_OBJECT(o_equip_1_1, o_equipPar)
public:
    static constexpr int kCharge = 80;
    void create() override;
    void alarm(int timer) override;
    void step() override;
    void draw() override;

    double Damage_ = 30;
    int recharge_ = 60;
    bool Action_ = false, loaded_ = false;
};

// Bolter: bolts from alternating barrels while held, until it overheats.
class o_equip_1_2 final : public o_equipPar {
    ZV_OBJECT(o_equip_1_2, o_equipPar)
public:
    static constexpr double kMaxEnergy = 800, kDrain = 4, kRegen = 16, kCooldown = 140;
    void create() override;
    void alarm(int timer) override;
    void step() override;
    void draw_gui() override;

    double Damage_ = 18;
    int period_ = 17;
    int gun_ = 0;
    double Energy_ = kMaxEnergy, Timer_ = 0;
    bool CanUse_ = true, Action_ = false;
};

// Shield: its own button switches on invincibility and repairs the hull, once a fight.
class o_equip_2_0 final : public o_equipPar {
    ZV_OBJECT(o_equip_2_0, o_equipPar)
public:
    void create() override;
    void alarm(int timer) override;
    void step() override;
    void draw() override;
    void draw_gui() override;
    void clean_up() override;

    double Ontime_ = 600, HpGain_ = 0.25;
    bool ready_ = false;
    double orbit_ = 0;
};

void register_weapons(ObjectRegistry& r);

}  // namespace zv
