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

// The three-byte key of the obfuscated text file (writer and reader share it).
inline constexpr std::array<std::uint8_t, 3> kObfuscationKey = {0x5A, 0xC3, 0x7E};
inline constexpr std::string_view kCorruptedMessage = "Savegame File is Corrupted!";

// Bounds on what a save may hold, each well above what play can write. The writer
// refuses a save past the file limit, so every file it writes loads again.
// A fresh save is about 10 KB. The star map only grows between regenerations, by at most
// one cleared entry ("-1," three bytes) per warp beyond its 24 live records, so the limit
// holds some 300 000 warps; nothing else grows with play. The star map's length, the
// company name and every other size without a table behind it are bounded by it alone.
inline constexpr std::size_t kMaxSaveBytes = 1 << 20;
// The deepest value written is "Array_Equip" at 4 levels, the texts inside at 2.
inline constexpr int kMaxJsonDepth = 8;
// The logo, ship and crew lists hold at most one entry per picture.
inline constexpr std::size_t kMaxListEntries = 256;
// A record's name and description come from the game's tables, none of them 80 bytes long.
inline constexpr std::size_t kMaxRecordTextBytes = 256;
// Maps are 6 x 6, and 10 x 10 before the first regeneration.
inline constexpr int kMaxGridSide = 64;

}  // namespace zv::save_settings
