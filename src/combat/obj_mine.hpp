#pragma once
// The enemy mine: flies to a point, arms, and blasts every ally within 50 px after
// 180 frames; an enemy, so it can be shot down first.
#include "combat/families.hpp"

namespace zv {

class obj_mine final : public o_enemyPar {
    ZV_OBJECT(obj_mine, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;

    bool armed = false;
    double shiftx = 0, shifty = 0;

    static constexpr int kBlastTimer = 0, kArmTimer = 1;
    static constexpr double kBlastRadius = 50, kBlastDamage = 5;

private:
    void explode();
};

}  // namespace zv
