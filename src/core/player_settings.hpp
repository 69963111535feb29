#pragma once
// The player's settings: the two volumes, screen shake, vibration, and on a desktop
// where the window was left. Kept in their own file by persistence/player_settings.
#include <optional>

#include "platform/device.hpp"

namespace zv {

struct PlayerSettings {
    static constexpr int kVolumeStep = 10;  // percent: one tap of a finger
    int music_volume = 100;                 // percent, 0 to 100
    int sound_volume = 100;
    bool screen_shake = true;
    bool vibration = true;
    std::optional<WindowPlace> window;  // desktop only: the window as the player left it
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

}  // namespace zv
