#pragma once
// The settings file, "settings.json" beside the save (never inside it).
#include <optional>
#include <string>
#include <string_view>

#include "core/player_settings.hpp"
#include "platform/storage.hpp"

namespace zv {

inline constexpr std::string_view kSettingsFile = "settings.json";
// A settings file that cannot be used is kept as "settings.json.damaged-<n>".
inline constexpr std::string_view kSettingsDamagedSuffix = ".damaged-";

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
