#pragma once
// The faction-0 gunship: roams the rear cells, and every other 300 frames its four
// guns fire in turn, one bullet every 20 frames.
#include <array>

#include "combat/families.hpp"

namespace zv {

class o_enemy_0_2 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_0_2, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;

    // State_ values.
    static constexpr int kWait = 0, kMove = 1;
    static constexpr int kWaitTimer = 0, kPauseTimer = 2, kWindowTimer = 3;
    static constexpr double kHp = 800, kPhaseFrames = 300, kWaitFrames = 30;
    static constexpr double kGunStep = 0.05, kBulletSpeed = 30, kBulletDamage = 10;
    // Gun muzzles from the left edge of the hull.
    static constexpr std::array<double, 4> kGunOffsets{0, 100, 284, 364};

    double gun_ = 0;  // which gun is due: whole values fire, kept between windows
    bool firing() const { return timer(kWindowTimer) > 0; }

private:
    void fire(int gun);
};

}  // namespace zv
