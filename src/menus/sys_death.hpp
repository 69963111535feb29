#pragma once
// The death screen: the game slows to half speed and eases back to full while a
// single "Retry" restarts the whole game from the save file.
#include "core/game.hpp"

namespace zv {

inline constexpr double kDeathSpeed = 30, kNormalSpeed = 60, kDeathSpeedStep = 0.25;
inline constexpr double kRetryY = 400, kRetryCircle = 225, kRetryReach = 300;

class sys_Death final : public GameObject {
    ZV_OBJECT(sys_Death, GameObject)
public:
    void create() override;
    void step() override;
    void draw_gui() override;

    double Speed_ = kDeathSpeed;  // the game's frame rate now

private:
    void set_speed();
};

}  // namespace zv
