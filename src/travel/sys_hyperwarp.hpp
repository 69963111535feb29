#pragma once
// The hyperwarp to the other star system (state HyperWarp): the same jump as a
// warp, without the gathering particles, ending in a new map.
#include "travel/warp_sequence.hpp"

namespace zv {

class sys_HyperWarp final : public warp_sequence {
    ZV_OBJECT(sys_HyperWarp, warp_sequence)
protected:
    void arrive() override;
    bool gathers_energy() const override { return false; }
    bool glow_needs_hero() const override { return false; }
};

}  // namespace zv
