#pragma once
// One-shot sprite animations (explosions, hit flashes) and the spark streaks of
// weapon hits.
#include "core/game.hpp"

namespace zv {

inline constexpr double L_effects_depth = -100;

class o_play_animation final : public GameObject {
    ZV_OBJECT(o_play_animation, GameObject)
public:
    o_play_animation() { depth = L_effects_depth; }
    void animation_end() override { world().destroy(id()); }
};

class o_EF_spark final : public GameObject {
    ZV_OBJECT(o_EF_spark, GameObject)
public:
    o_EF_spark() { depth = L_effects_depth; }
    void create() override;
    void step() override;
    void alarm(int timer) override;

    bool fade_ = false;
};

// Plays every frame of sprite once at (x, y); sound kNoAsset plays nothing.
InstanceId scr_play_animation(Game& game, SpriteIndex sprite, double speed, double x, double y, double xscale,
                              double yscale, SoundIndex sound, double angle);

}  // namespace zv
