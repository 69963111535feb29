#pragma once
// The faction-0 laser bug: eases into a front cell, charges 80 frames, burns the
// column below it for 120, rests 60 and picks a new front cell.
#include "combat/families.hpp"

namespace zv {

class o_enemy_0_1 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_0_1, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void clean_up() override;

    // State_ values.
    static constexpr int kRest = 0, kApproach = 1, kFire = 2, kCharge = 4;
    static constexpr int kRestTimer = 0, kChargeTimer = 1, kFireTimer = 2;
    static constexpr double kHp = 200, kRestFrames = 60;
    static constexpr double kColumnHalfWidth = 50, kBurnPerFrame = 0.4;

    double divisor_ = 20;
    double charge_ = 80, fire_ = 120;
    double damage_ = kBurnPerFrame;

private:
    void burn();
};

}  // namespace zv
