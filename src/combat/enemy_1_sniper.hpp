#pragma once
// The Cryo snipers: the turret o_enemy_1_1 spins into place, aims 60 frames along a
// visible line and burns a beam for 60 that stops at the hero; the faction's boss
// o_enemy_1_4 does the same with a weaker, steadier beam and an unturned hull.
#include <optional>

#include "combat/enemy_1_roster.hpp"

namespace zv {

// What both snipers share: the cycle, winding up by aiming for 60 frames, then 60 of fire.
struct CryoSniper : CryoCycle {
    static constexpr int kAim = kWindUp, kAimTimer = kWindUpTimer;
    static constexpr double kAimFrames = 60, kFireFrames = 60;
};

class o_enemy_1_1 final : public o_enemyPar, public CryoSniper {
    ZV_OBJECT(o_enemy_1_1, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void end_step() override;  // the beam burns here; the draw only shows it
    void draw() override;

    static constexpr double kHp = 200, kSpin = 5, kMuzzle = 75, kBeamPerFrame = 0.5;

    double divisor_ = 20;
    double middle_ = 540;
    double beam_angle_ = 270;
    double damage_ = kBeamPerFrame;
    std::optional<Beam> beam_;  // this frame's, while firing

private:
    double muzzle_x() const;
    double muzzle_y() const;
};

class o_enemy_1_4 final : public o_enemyPar, public CryoSniper {
    ZV_OBJECT(o_enemy_1_4, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void end_step() override;
    void draw() override;

    static constexpr double kHp = 150, kBeamPerFrame = 0.25, kBeamWidth = 15;

    double divisor_ = 20;
    double beam_angle_ = 270;
    std::optional<Beam> beam_;
};

}  // namespace zv
