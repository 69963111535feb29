#pragma once
// The director of one fight: spawns the bounty's waves one after another, releases
// the coin ship, spawns the boss of a boss bounty, keeps projectiles inside the
// boundary, draws the waves-left bar and ends the fight.
#include <optional>

#include "combat/families.hpp"
#include "data/formations.hpp"

namespace zv {

class sys_Combat final : public GameObject {
    ZV_OBJECT(sys_Combat, GameObject)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw_gui() override;
    void destroy() override;

    int faction_ = 0, threat_ = 0, waves_ = 0, mine_ = 0, boss_ = 0;
    FormationList LIST_Formations_;
    std::size_t Formation_count_ = 0;
    bool coinShip_spawn = true;
    InstanceId BossMob_;
    bool killed_ = false;
    bool Accomplished_ = false;
    // Held back from the walk and fought as the last wave (the gateway's carrier).
    std::optional<Formation> gate_guard_;

    static constexpr int kWaveTimer = 0, kEndTimer = 1;
    static constexpr int kEndDelay = 60;
    static constexpr double kSpawnBandTop = -900, kSpawnBandBottom = -600;
    static constexpr double kCoinShipX = -500, kCoinShipY = 600;

private:
    void spawn_wave();
    void spawn_boss();
    void win();
    void keep_projectiles_inside();
    // An enemy by type character at a random point of the spawn band, heading for a random point of cell (column, row).
    InstanceId spawn_enemy(char type, int column, int row);
};

}  // namespace zv
