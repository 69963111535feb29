#pragma once
// Backdrop props: rocks drifting down at several apparent distances, the planet of
// a location, and a far asteroid. The warps sweep them off the screen.
#include "core/game.hpp"

namespace zv {

class o_propPar : public GameObject {
    ZV_OBJECT(o_propPar, GameObject)
public:
    void create() override { angle_ = 0; }
    double angle_ = 0;  // direction of the warp fly-out
};

class o_prop_rock final : public o_propPar {
    ZV_OBJECT(o_prop_rock, o_propPar)
public:
    void create() override;
    void step() override;
    void draw() override;
    double scale_ = 1;
    int distance_ = 1;
};

class o_prop_planet final : public o_propPar {
    ZV_OBJECT(o_prop_planet, o_propPar)
public:
    void create() override;
    void draw() override;
    double shade_ = 0;
};

class o_far_asteroid final : public o_propPar {
    ZV_OBJECT(o_far_asteroid, o_propPar)
public:
    void create() override;
    void step() override;
};

inline constexpr int kMaxRocks = 25;

// One rock above the screen at height y, unless kMaxRocks exist.
void scr_Generate_rock(Game& game, double y);

// Registers the travel folder's objects by name.
void register_travel(ObjectRegistry& r);

}  // namespace zv
