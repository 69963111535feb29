#pragma once
// The fight's income: the coin ship (500 coins when shot down), the crates enemies
// drop, and the scrap items crates turn into, which fly to the hero.
#include "combat/families.hpp"

namespace zv {

class oCoinShip final : public o_enemyPar {
    ZV_OBJECT(oCoinShip, o_enemyPar)
public:
    void create() override;
    void step() override;

    double mSpeed = 12, moveY = 2;
    double goToX = 0, goToY = 0;
    double time = 0;  // loop angle, degrees
    int phase = 0;    // 0 entry, 1 hover, 2 escape

    static constexpr int kBounty = 500;
};

class o_crate final : public GameObject, public Hittable {
    ZV_OBJECT(o_crate, GameObject)
public:
    void create() override;
    void begin_step() override;
    void step() override;
    void end_step() override { fade_flash(); }
    void draw() override;

    double gotoX_ = 0, gotoY_ = 0, Maxspeed_ = 8, Speed_ = 0;
    static constexpr int kStopTimer = 0;
    static constexpr double kPickupRadius = 200;
};

class o_item_scrap final : public GameObject {
    ZV_OBJECT(o_item_scrap, GameObject)
public:
    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace zv
