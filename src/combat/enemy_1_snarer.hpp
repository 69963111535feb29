#pragma once
// The Cryo snarer: eases into a front cell, charges, drops one slow snare orb,
// rests 60 frames and picks a new front cell.
#include "combat/enemy_1_roster.hpp"

namespace zv {

class o_enemy_1_0 final : public o_enemyPar, public CryoCycle {
    ZV_OBJECT(o_enemy_1_0, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;

    static constexpr int kCharge = kWindUp, kChargeTimer = kWindUpTimer;
    static constexpr double kHp = 30, kOrbSpeed = 5;

    double divisor_ = 20;
    double charge_ = 40, fire_ = 40;
    bool fired_ = false;
};

}  // namespace zv
