#pragma once
// The hero ship: the player's one ship, steered by the controller. It carries the
// weapons along, shows snare sparks, and draws its flame, exhaust, hit flash and shield.
#include "combat/families.hpp"

namespace zv {

class o_Hero final : public o_allyPar {
    ZV_OBJECT(o_Hero, o_allyPar)
public:
    void create() override;
    void begin_step() override;
    void end_step() override { fade_flash(); }
    void draw() override;

    int pt_exhaust_ = -1;  // the ship's own exhaust particle type
};

}  // namespace zv
