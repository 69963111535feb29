#pragma once
// What a fight shares beyond its director: the wave count and list that enemies
// leave when they go, and the rectangle projectiles may not leave.
#include <vector>

#include "core/globals.hpp"
#include "platform/types.hpp"
#include "runtime/instance_id.hpp"

namespace zv {

struct CombatGlobals {
    int enemy_wave = 0;                       // waves spawned so far in this fight
    int wavelimit = 0;                        // waves of this fight
    std::vector<InstanceId> LIST_enemy_wave;  // wave enemies still alive
    Region bulboundary{-100, -100, 1180, 2020};

    // Particle types made on first use: the hero bullet's trail and the smoke puffs.
    int pt_bullet_trail = -1;
    struct Smoke {
        Color colour;
        double size = 0;
        int type = -1;
    };
    std::vector<Smoke> smoke_types;
};

}  // namespace zv
