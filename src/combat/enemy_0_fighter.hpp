#pragma once
// The faction-0 fighter: takes its slot, shoots straight down, and dives off the
// bottom 300 frames after it came, shooting at the hero on the way.
#include "combat/families.hpp"

namespace zv {

class o_enemy_0_0 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_0_0, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;

    // A diver is launched with its dive timer at 1 frame.
    void dive_now() { set_timer(kDiveTimer, 1); }
    bool diving() const;

    static constexpr int kShotTimer = 1, kDiveTimer = 2, kSmokeTimer = 3;
    static constexpr double kHp = 30, kSpeed = 10, kDiveDelay = 300, kSmokeEvery = 180;
    static constexpr double kGlowFrames = 25, kLinesFrames = 30;

private:
    void shoot();
};

}  // namespace zv
