#pragma once
// The audio director: the outside-combat track everywhere but in combat, the battle
// track in combat, and the reward screen's restart of the outside track at 156 s.
#include "core/game.hpp"
#include "runtime/audio.hpp"

namespace zv {

class sys_Audio final : public GameObject {
    ZV_OBJECT(sys_Audio, GameObject)
public:
    sys_Audio() { persistent = true; }
    void create() override;
    void alarm(int timer) override;
};

inline constexpr double kRewardMusicStart = 156;  // seconds into snd_music

}  // namespace zv
