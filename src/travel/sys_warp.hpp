#pragma once
// The warp to a location of the same star system (state Warp).
#include "travel/warp_sequence.hpp"

namespace zv {

class sys_Warp final : public warp_sequence {
    ZV_OBJECT(sys_Warp, warp_sequence)
protected:
    void arrive() override;
    bool gathers_energy() const override { return true; }
    bool glow_needs_hero() const override { return true; }
};

}  // namespace zv
