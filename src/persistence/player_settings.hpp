#pragma once
// The player's settings, in "settings.json" beside the save (never inside it): the two
// volumes, screen shake, vibration, and on a desktop where the window was left.
#include <optional>
#include <string>
#include <string_view>

#include "platform/device.hpp"
#include "platform/storage.hpp"

namespace zv {

inline constexpr std::string_view kSettingsFile = "settings.json";
// A settings file that cannot be used is kept as "settings.json.damaged-<n>".
inline constexpr std::string_view kSettingsDamagedSuffix = ".damaged-";

struct PlayerSettings {
    static constexpr int kVolumeStep = 10;  // percent: one tap of a finger
    int music_volume = 100;                 // percent, 0 to 100
    int sound_volume = 100;
    bool screen_shake = true;
    bool vibration = true;
    std::optional<WindowPlace> window;  // desktop only: the window as the player left it
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

struct SettingsLoad {
    PlayerSettings settings;
    std::string kept_as;  // where a damaged file was moved; empty when none was
};

// A missing file gives the defaults; a damaged one is moved aside (logged with its
// path and the problem) and the defaults are used.
SettingsLoad load_player_settings(Storage& storage);
// The text, and what reading it back finds wrong (empty when nothing).
std::string player_settings_text(const PlayerSettings& s);
std::string parse_player_settings(std::string_view text, PlayerSettings& out);
bool save_player_settings(Storage& storage, const PlayerSettings& s);

}  // namespace zv
