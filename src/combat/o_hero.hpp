#pragma once
// The hero ship: the player's one ship, steered by the controller.
#include "combat/families.hpp"

namespace zv {

class o_Hero final : public o_allyPar {
    ZV_OBJECT(o_Hero, o_allyPar)
public:
    void create() override;
};

}  // namespace zv
