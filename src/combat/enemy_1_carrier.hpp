#pragma once
// The Cryo carrier: a four-phase cycle of idle, rockets (homing missiles and fresh
// snarers), charge (closing warning beams) and laser (a screen-high beam that
// stops at the hero), with a boss bar and a warning before the laser.
#include <optional>
#include <string_view>

#include "combat/families.hpp"
#include "combat/shots.hpp"

namespace zv {

class o_enemy_1_3 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_1_3, o_enemyPar)
public:
    enum class Phase { Idle, Rockets, Charge, Laser };

    void create() override;
    void step() override;
    void alarm(int timer) override;
    void end_step() override;  // the generators' field and the laser act here; the draw shows them
    void draw() override;
    void draw_gui() override;

    static constexpr int kShiftTimer = 0, kPhaseTimer = 1, kVolleyTimer = 9, kAttackSoundTimer = 10;
    static constexpr double kHp = 4000, kFirstIdle = 200;
    static constexpr double kIdleFrames = 220, kRocketFrames = 420, kChargeFrames = 220, kLaserFrames = 220;
    static constexpr double kAttackSoundLead = 190, kVolleyEvery = 60, kWarningFrames = 60;
    static constexpr double kMoveSpeed = 3, kStop = 15;
    static constexpr double kChargeStart = 300, kChargeReset = 200, kChargeStep = 10;
    static constexpr double kMuzzleDrop = 200, kGunSide = 200, kGunDrop = 150;
    static constexpr double kLaserPerFrame = 25;
    static constexpr std::size_t kSnarersWanted = 2;

    double MaxHp_ = kHp;
    double shiftX_ = 668, shiftY_ = 100;
    double laser_damage_ = kLaserPerFrame;
    Phase phase_ = Phase::Idle;
    double charge_offset_ = kChargeStart;
    int side_gun_ = 0;           // 0: the next missile leaves from the left
    std::optional<Beam> laser_;  // this frame's, in the laser phase

    static std::string_view phase_name(Phase p);
    bool warning() const;

protected:
    void on_destroy() override;

private:
    void enter(Phase p, double frames);
    void volley();
    // Every other enemy loses a generator's invulnerability.
    void open_the_field();
    void draw_charge();
    void draw_laser();
};

}  // namespace zv
