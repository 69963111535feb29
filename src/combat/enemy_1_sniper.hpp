#pragma once
// The Cryo snipers: the turret o_enemy_1_1 spins into place, aims 60 frames along a
// visible line and burns a beam for 60 that stops at the hero; the faction's boss
// o_enemy_1_4 does the same with a weaker, steadier beam and an unturned hull.
#include "combat/families.hpp"

namespace zv {

class o_enemy_1_1 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_1_1, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;

    // State_ values.
    static constexpr int kRest = 0, kApproach = 1, kFire = 2, kAim = 4;
    static constexpr int kRestTimer = 0, kAimTimer = 1, kFireTimer = 2;
    static constexpr double kHp = 200, kAimFrames = 60, kFireFrames = 60, kRestFrames = 60;
    static constexpr double kSpin = 5, kMuzzle = 75, kBeamPerFrame = 0.5;

    double divisor_ = 20;
    double middle_ = 540;
    double beam_angle_ = 270;
    double damage_ = kBeamPerFrame;
};

class o_enemy_1_4 final : public o_enemyPar {
    ZV_OBJECT(o_enemy_1_4, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;

    static constexpr int kRest = 0, kApproach = 1, kFire = 2, kAim = 4;
    static constexpr int kRestTimer = 0, kAimTimer = 1, kFireTimer = 2;
    static constexpr double kHp = 150, kAimFrames = 60, kFireFrames = 60, kRestFrames = 60;
    static constexpr double kBeamPerFrame = 0.25, kBeamWidth = 15;

    double divisor_ = 20;
    double beam_angle_ = 270;
};

}  // namespace zv
