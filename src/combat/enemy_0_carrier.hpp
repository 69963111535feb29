#pragma once
// The faction-0 carrier and the faction-0 boss, which fights the same way with
// fewer hit points and its own bar: both wander along the top, lay mines, fire
// twin-cannon barrages after a charge and a warning, and launch divers.
#include "combat/families.hpp"

namespace zv {

// What the carrier and the boss share: a family of two, never instanced itself.
class Carrier0 : public o_enemyPar {
    ZV_OBJECT(Carrier0, o_enemyPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;
    void draw_gui() override;

    static constexpr int kShiftTimer = 0, kMineTimer = 3, kBarrageTimer = 4, kBarrageEndTimer = 5,
                         kChargeSoundTimer = 6, kDiverTimer = 7;
    static constexpr double kFirstMines = 540, kFirstBarrage = 1320, kFirstCharge = 1080, kFirstDiver = 100;
    static constexpr double kBarrageFrames = 480, kBarrageEvery = 1500, kChargeLead = 240;
    static constexpr double kWarningFrames = 150, kShellPairEvery = 5, kShellOffset = 220;
    static constexpr double kMoveSpeed = 3;
    static constexpr double kWarningWidth = 100, kWarningWidthMin = 3, kWarningOffset = 120;

    double MaxHp_ = 0;
    double shiftX_ = 668, shiftY_ = 100;
    bool barrage_ = false;
    int shots_ = 0;
    double warn_width_ = kWarningWidth;

    bool warning() const;

protected:
    virtual double max_hp() const = 0;
    virtual void draw_bar() = 0;
    virtual void on_killed() {}

private:
    void lay_mines();
    void launch_diver();
    void fire_shells();
    void draw_warning();
};

class o_enemy_0_3 final : public Carrier0 {
    ZV_OBJECT(o_enemy_0_3, Carrier0)
public:
    static constexpr double kHp = 7000;

protected:
    double max_hp() const override { return kHp; }
    void draw_bar() override;
};

class o_enemy_0_4 final : public Carrier0 {
    ZV_OBJECT(o_enemy_0_4, Carrier0)
public:
    void create() override;
    static constexpr double kHp = 4000;
    static constexpr double kBarX1 = 60, kBarY1 = 100, kBarX2 = 80, kBarY2 = 700, kBarAlpha = 0.5;

protected:
    double max_hp() const override { return kHp; }
    void draw_bar() override;
    void on_killed() override;
};

}  // namespace zv
