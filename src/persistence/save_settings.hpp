#pragma once
// Settings of the save file and of the obfuscated text file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zv::save_settings {

inline constexpr std::string_view kSaveFile = "savedgame1.save";
// A file that cannot be read is kept as "<save>.unreadable-<n>"; one that loaded
// only in part is copied to "<save>.damaged-<n>" before the next save replaces it.
inline constexpr std::string_view kUnreadableSuffix = ".unreadable-";
inline constexpr std::string_view kDamagedSuffix = ".damaged-";
inline constexpr int kMaxAsideFiles = 100;

// The three-byte key of the obfuscated text file (writer and reader share it).
inline constexpr std::array<std::uint8_t, 3> kObfuscationKey = {0x5A, 0xC3, 0x7E};
inline constexpr std::string_view kCorruptedMessage = "Savegame File is Corrupted!";

// Bounds on what a save may hold; a full save is about 10 KB.
inline constexpr std::size_t kMaxSaveBytes = 1 << 20;
inline constexpr int kMaxJsonDepth = 8;
inline constexpr std::size_t kMaxListEntries = 256;
inline constexpr std::size_t kMaxOverworldEntries = 64;
inline constexpr std::size_t kMaxTextBytes = 256;
inline constexpr int kMaxGridSide = 64;

}  // namespace zv::save_settings
