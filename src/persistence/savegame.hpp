#pragma once
// The single save slot "savedgame1.save": a JSON map of 25 keys and a zero byte.
#include <string>
#include <string_view>
#include <vector>

#include "core/campaign_globals.hpp"
#include "platform/storage.hpp"
#include "runtime/random.hpp"

namespace zv {

// The keys in the order they are written.
const std::vector<std::string_view>& savegame_keys();

// The map as text, without the trailing zero byte.
std::string savegame_text(const CampaignGlobals& g);
// Replaces the save file atomically; false (and the old file intact) when the write fails.
bool savegame_save(const CampaignGlobals& g, Storage& storage);

enum class SaveLoad {
    Missing,     // no save file: a new game
    Loaded,      // every key found replaced its default
    Unreadable,  // the file was moved aside: start a new game
};
struct SaveLoadReport {
    SaveLoad result = SaveLoad::Missing;
    std::vector<std::string> skipped;  // keys present but of the wrong type, size or range
    std::vector<std::string> cut;      // keys loaded shortened to what the game holds (a name past its length)
    std::string kept_as;               // where the bad file (or a copy of a damaged one) now lies
    bool fresh_star_map = false;       // the file had no usable star map: one was made as for a new game
};
// Overwrites the globals whose keys are present and valid; others keep their value.
// First removes the temporary files an interrupted save left.
// A missing or unusable star map is made afresh with rng. Never throws on a bad file.
SaveLoadReport savegame_load(CampaignGlobals& g, Storage& storage, Random& rng);
// The same, from the raw bytes of a file (no storage involved; the fuzzer's entry).
SaveLoadReport savegame_load_bytes(CampaignGlobals& g, std::string_view bytes, Random& rng);

bool savegame_exists(const Storage& storage);

}  // namespace zv
