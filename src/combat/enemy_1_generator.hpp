#pragma once
// The Cryo force-field generator: while one lives, every other enemy is shielded by
// a visible field and shrugs off hits. It drifts between rear cells and sweeps a gun
// across the lower screen in bursts.
#include "combat/families.hpp"

namespace zv {

class o_enemy_1_2 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_1_2, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;

    // State_ values.
    static constexpr int kParked = 0, kMoving = 1;
    static constexpr int kWaitTimer = 0, kShotTimer = 1, kShotLoopTimer = 2, kWindowTimer = 3;
    static constexpr double kHp = 350, kWaitFrames = 30, kFirstWindow = 200, kFirstShotLoop = 300;
    static constexpr double kGunMin = 240, kGunMax = 300, kGunStep = 2, kSweepPeriod = 120;
    static constexpr double kShotSpeed = 10, kShotDamage = 10, kMuzzleDrop = 100;
    static constexpr double kFieldFrameStep = 0.5, kFieldAlpha = 0.5, kLinkWidth = 4;
    static constexpr Color kLinkColour{120, 220, 255};

    double shot_delay_ = 15;
    bool firing_ = false;
    double gun_angle_ = 270;
    int sweep_dir_ = 1;
    double field_frame_ = 0;

protected:
    void on_destroy() override;

private:
    void shoot();
};

}  // namespace zv
