#pragma once
// The particle controller: the three systems, the named types, and the background
// ambience (falling dust, or warp streaks from the screen centre).
#include "core/game.hpp"

namespace zv {

class sys_Particles final : public GameObject {
    ZV_OBJECT(sys_Particles, GameObject)
public:
    sys_Particles() { persistent = true; }
    void create() override;
    void alarm(int timer) override;
    void clean_up() override;

    int part_ambience_ = -1;  // the ambience in force
    EmitterIndex pe_Falling_Dots_ = -1, pe_Warp_Dots_ = -1, pe_HyperWarp_ = -1;
};

// Requests ambience n (0 falling dust, 1 warp streaks), applied next frame.
void scr_particle_ambience(Game& game, int n);

// Registers the effects folder's objects by name.
void register_effects(ObjectRegistry& r);

}  // namespace zv
