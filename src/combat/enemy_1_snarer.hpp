#pragma once
// The Cryo snarer: eases into a front cell, charges, drops one slow snare orb,
// rests 60 frames and picks a new front cell.
#include "combat/families.hpp"

namespace zv {

class o_enemy_1_0 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_1_0, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;

    // State_ values.
    static constexpr int kRest = 0, kApproach = 1, kFire = 2, kCharge = 4;
    static constexpr int kRestTimer = 0, kChargeTimer = 1, kFireTimer = 2;
    static constexpr double kHp = 30, kRestFrames = 60, kOrbSpeed = 5;

    double divisor_ = 20;
    double charge_ = 40, fire_ = 40;
    bool fired_ = false;
};

}  // namespace zv
