#include "persistence/savegame.hpp"

#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>

#include "customization/company_name.hpp"
#include "persistence/keep_aside.hpp"
#include "persistence/save_codec.hpp"
#include "persistence/save_settings.hpp"
#include "platform/excerpt.hpp"
#include "platform/log.hpp"
#include "starmap/overworld.hpp"

namespace zv {

using nlohmann::json;
using nlohmann::ordered_json;
namespace ss = save_settings;

namespace {

// Play holds currencies and the tutorial counter at this ceiling.
constexpr int kMaxCount = kCountCeiling;
// Sub-image indices of the logo, ship and crew pictures, which have a handful of frames each.
constexpr int kMaxPick = 1000;

// What a reader made of a key's value. Refused leaves the globals alone; Cut took
// the value, shortened to what the game can hold.
enum class Read { Refused, Taken, Cut };

Read taken_if(bool ok) {
    return ok ? Read::Taken : Read::Refused;
}

// One save key: how it is written and how it is read back.
struct KeyRule {
    std::string_view key;
    void (*write)(const CampaignGlobals&, ordered_json&, std::string_view key);
    Read (*read)(CampaignGlobals&, const json&);
};

template <auto Member>
void write_value(const CampaignGlobals& g, ordered_json& out, std::string_view key) {
    out[std::string(key)] = g.*Member;
}

template <auto Member, int Lo, int Hi>
Read read_int(CampaignGlobals& g, const json& j) {
    const auto v = json_int(j, Lo, Hi);
    if (v) g.*Member = *v;
    return taken_if(v.has_value());
}

template <auto Member>
void write_list(const CampaignGlobals& g, ordered_json& out, std::string_view key) {
    out[std::string(key)] = int_list_to_text(g.*Member);
}

template <auto Member>
Read read_list(CampaignGlobals& g, const json& j) {
    if (!j.is_string()) return Read::Refused;
    auto list = int_list_from_text(j.get_ref<const std::string&>(), 0, kMaxPick);
    if (list) g.*Member = std::move(*list);
    return taken_if(list.has_value());
}

// Owned items: catalogue items of the slot, each once.
template <int Slot>
Read read_owned(CampaignGlobals& g, const json& j) {
    if (!j.is_string()) return Read::Refused;
    const int count = equip_item_count(g.EquipmentData, Slot);
    auto list = int_list_from_text(j.get_ref<const std::string&>(), 0, count - 1);
    if (!list || static_cast<int>(list->size()) > count) return Read::Refused;
    for (std::size_t i = 0; i < list->size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if ((*list)[i] == (*list)[k]) return Read::Refused;
    g.LIST_Equip[Slot] = std::move(*list);
    return Read::Taken;
}

template <int Slot>
void write_owned(const CampaignGlobals& g, ordered_json& out, std::string_view key) {
    out[std::string(key)] = int_list_to_text(g.LIST_Equip[Slot]);
}

template <int Slot>
Read read_equipped(CampaignGlobals& g, const json& j) {
    const auto v = json_int(j, -1, equip_item_count(g.EquipmentData, Slot) - 1);
    if (v) g.Equip[Slot] = *v;
    return taken_if(v.has_value());
}

template <int Slot>
void write_equipped(const CampaignGlobals& g, ordered_json& out, std::string_view key) {
    out[std::string(key)] = g.Equip[Slot];
}

// By the rules of typing one, so no stored name costs more to show than the longest the
// field takes; cut on a whole character, never swapped for the default.
Read read_company(CampaignGlobals& g, const json& j) {
    if (!j.is_string()) return Read::Refused;
    const auto& stored = j.get_ref<const std::string&>();
    g.CompanyName = company_name_append({}, stored);
    return g.CompanyName == stored ? Read::Taken : Read::Cut;
}

Read read_grid(CampaignGlobals& g, const json& j) {
    if (!j.is_string()) return Read::Refused;
    auto grid = grid_from_text(j.get_ref<const std::string&>(), -2, 1);
    if (grid) g.GRID_Overworld = std::move(*grid);
    return taken_if(grid.has_value());
}

void write_grid(const CampaignGlobals& g, ordered_json& out, std::string_view key) {
    out[std::string(key)] = grid_to_text(g.GRID_Overworld);
}

// The grid comes before the list in the file, so every record can be checked
// against the cells it claims.
Read read_overworld(CampaignGlobals& g, const json& j) {
    if (!j.is_string()) return Read::Refused;
    auto list = scr_stringarray_to_list(j.get_ref<const std::string&>());
    if (!list) return Read::Refused;
    for (const auto& entry : *list)
        if (entry && !g.GRID_Overworld.in_bounds(static_cast<int>(entry->x), static_cast<int>(entry->y)))
            return Read::Refused;
    g.LIST_Overworld = std::move(*list);
    return Read::Taken;
}

void write_overworld(const CampaignGlobals& g, ordered_json& out, std::string_view key) {
    out[std::string(key)] = scr_list_to_stringarray(g.LIST_Overworld);
}

Read read_equip_table(CampaignGlobals& g, const json& j) {
    auto table = equip_table_from_json(j);
    if (table) g.ARY_Equip = *table;
    return taken_if(table.has_value());
}

void write_equip_table(const CampaignGlobals& g, ordered_json& out, std::string_view key) {
    out[std::string(key)] = equip_table_to_json(g.ARY_Equip);
}

using G = CampaignGlobals;
const KeyRule kRules[] = {
    {"Boss", write_value<&G::Boss>, read_int<&G::Boss, 0, 1>},
    {"Faction", write_value<&G::Faction>, read_int<&G::Faction, 0, kBiomeCount - 1>},
    {"Biome", write_value<&G::Biome>, read_int<&G::Biome, 0, kBiomeCount - 1>},
    {"Coin", write_value<&G::Coin>, read_int<&G::Coin, 0, kMaxCount>},
    {"Scrap", write_value<&G::Scrap>, read_int<&G::Scrap, 0, kMaxCount>},
    {"Gem", write_value<&G::Gem>, read_int<&G::Gem, 0, kMaxCount>},
    {"LIST_Equip[0]", write_owned<0>, read_owned<0>},
    {"LIST_Equip[1]", write_owned<1>, read_owned<1>},
    {"LIST_Equip[2]", write_owned<2>, read_owned<2>},
    {"Equip[0]", write_equipped<0>, read_equipped<0>},
    {"Equip[1]", write_equipped<1>, read_equipped<1>},
    {"Equip[2]", write_equipped<2>, read_equipped<2>},
    {"Company", write_value<&G::CompanyName>, read_company},
    {"Logo", write_value<&G::CompanyLogo>, read_int<&G::CompanyLogo, 0, kMaxPick>},
    {"LIST_logos", write_list<&G::LIST_logos>, read_list<&G::LIST_logos>},
    {"Ship", write_value<&G::Ship>, read_int<&G::Ship, 0, kMaxPick>},
    {"LIST_ships", write_list<&G::LIST_ships>, read_list<&G::LIST_ships>},
    {"Captain", write_value<&G::Captain>, read_int<&G::Captain, 0, kMaxPick>},
    {"Engineer", write_value<&G::Engineer>, read_int<&G::Engineer, 0, kMaxPick>},
    {"LIST_crew", write_list<&G::LIST_crew>, read_list<&G::LIST_crew>},
    {"Milestone", write_value<&G::Milestone>, read_int<&G::Milestone, 0, kMaxCount>},
    // Checked against the list once that is read.
    {"Overworld_Location", write_value<&G::Overworld_Location>, read_int<&G::Overworld_Location, -1, kMaxCount>},
    {"GRID_Overworld", write_grid, read_grid},
    {"LIST_Overworld", write_overworld, read_overworld},
    {"Array_Equip", write_equip_table, read_equip_table},
};

std::string file_label() {
    return std::string(ss::kSaveFile);
}

// The size is checked before reading, so a huge file is never pulled into memory.
std::optional<std::string> read_bounded(const Storage& storage, std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(storage.dir() / file_label(), ec);
    if (!ec && size > ss::kMaxSaveBytes) {
        problem = "file is " + std::to_string(size) + " bytes, more than a save can hold";
        return std::nullopt;
    }
    auto bytes = storage.read(file_label());
    if (!bytes) problem = "file cannot be read";
    return bytes;
}

}  // namespace

const std::vector<std::string_view>& savegame_keys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (const KeyRule& rule : kRules) k.push_back(rule.key);
        return k;
    }();
    return keys;
}

std::string savegame_text(const CampaignGlobals& g) {
    ordered_json map = ordered_json::object();
    for (const KeyRule& rule : kRules) rule.write(g, map, rule.key);
    return map.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool savegame_save(const CampaignGlobals& g, Storage& storage) {
    std::string bytes = savegame_text(g);
    bytes.push_back('\0');
    // A file past the limit would not load: keep the last one that does.
    if (bytes.size() > ss::kMaxSaveBytes) {
        log::error(file_label() + ": not saved: the save would take " + std::to_string(bytes.size()) +
                   " bytes, more than the " + std::to_string(ss::kMaxSaveBytes) + " a save can hold");
        return false;
    }
    return storage.write(file_label(), bytes);
}

bool savegame_exists(const Storage& storage) {
    return storage.exists(file_label());
}

namespace {

// What gen_Overworld and the navigation need: a list with a live place on a map of the
// size regeneration gives. The game never saves anything else.
bool star_map_usable(const CampaignGlobals& g) {
    return g.GRID_Overworld.width() == kOverworldSize && g.GRID_Overworld.height() == kOverworldSize &&
           live_location_count(g.LIST_Overworld) > 0;
}

}  // namespace

SaveLoadReport savegame_load_bytes(CampaignGlobals& g, std::string_view bytes, Random& rng) {
    SaveLoadReport report;
    report.result = SaveLoad::Unreadable;
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    if (text.empty()) {
        log::warn(file_label() + ": file is empty");
        return report;
    }
    const auto map = parse_save_json(text);
    if (!map || !map->is_object()) {
        log::warn(file_label() + (map ? ": not a map of saved values" : ": not valid JSON (truncated or damaged)"));
        return report;
    }
    int star_map_keys_read = 0;
    try {
        for (const KeyRule& rule : kRules) {
            const auto it = map->find(rule.key);
            if (it == map->end()) continue;
            const Read read = rule.read(g, *it);
            if (read == Read::Refused) {
                report.skipped.emplace_back(rule.key);
            } else if (read == Read::Cut) {
                report.cut.emplace_back(rule.key);
            } else if (rule.key == "GRID_Overworld" || rule.key == "LIST_Overworld") {
                ++star_map_keys_read;
            }
        }
    } catch (const std::exception& e) {
        // The readers check types before they read; this is the last line, not the plan.
        log::error(file_label() + ": " + e.what());
        report.skipped.emplace_back("?");
    }
    if (star_map_keys_read < 2 || !star_map_usable(g)) {
        // Made as at the start of a new game: the star map's keys give way together, the others keep what was read.
        log::warn(file_label() + ": no usable star map; a fresh one is made");
        g.LIST_Overworld.clear();
        gen_Overworld(g, rng);
        report.fresh_star_map = true;
    }
    // The location indexes the list, which may be shorter than the file claimed.
    if (g.Overworld_Location >= static_cast<int>(g.LIST_Overworld.size())) {
        log::warn(file_label() + ": Overworld_Location " + std::to_string(g.Overworld_Location) +
                  " lies outside the star map of " + std::to_string(g.LIST_Overworld.size()) + " entries; cleared");
        g.Overworld_Location = -1;
    }
    for (const std::string& key : report.skipped)
        log::warn(file_label() + ": key \"" + key + "\" has a value of the wrong type or range; keeping its default");
    for (const std::string& key : report.cut)
        log::warn(file_label() + ": key \"" + key + "\" holds more than the game takes; loaded cut to what it takes");
    report.result = SaveLoad::Loaded;
    return report;
}

SaveLoadReport savegame_load(CampaignGlobals& g, Storage& storage, Random& rng) {
    const auto where = [&](const std::string& name) { return shown(storage.dir() / name); };
    storage.remove_stale_temporaries(file_label());
    if (!savegame_exists(storage)) {
        // Never read through: the link could point anywhere. The new game's first save puts a file in its place.
        if (storage.taken(file_label())) {
            std::error_code ec;
            const bool link =
                std::filesystem::is_symlink(std::filesystem::symlink_status(storage.dir() / file_label(), ec));
            log::warn(where(file_label()) +
                      (link ? ": a symbolic link, not followed" : ": not a regular file, not read") +
                      "; starting a fresh game");
        }
        return {};
    }
    std::string problem;
    const auto bytes = read_bounded(storage, problem);
    SaveLoadReport report;
    if (bytes) {
        report = savegame_load_bytes(g, *bytes, rng);
    } else {
        log::warn(file_label() + ": " + problem);
        report.result = SaveLoad::Unreadable;
    }
    if (report.result == SaveLoad::Unreadable) {
        report.kept_as = keep_aside(storage, file_label(), ss::kUnreadableSuffix);
        if (report.kept_as.empty())
            log::error(where(file_label()) + ": unreadable and could not be kept aside; starting a fresh game");
        else
            log::warn(where(file_label()) + ": unreadable, kept as " + where(report.kept_as) +
                      "; starting a fresh game");
    } else if (!report.skipped.empty() || !report.cut.empty()) {
        // The next save replaces the file, so keep what it held.
        report.kept_as = keep_copy_aside(storage, file_label(), ss::kDamagedSuffix, *bytes);
        if (!report.kept_as.empty())
            log::warn(where(file_label()) + ": its content is kept as " + where(report.kept_as));
    }
    return report;
}

}  // namespace zv
