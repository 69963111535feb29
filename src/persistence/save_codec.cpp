/*
 * Converts the save's values to JSON text and back. Text being read first passes parse_save_json,
 * which limits size and depth, and then the typed readers, which check kind and range through
 * json_int, json_real and json_text. Failure travels up as an empty optional, so one bad element
 * rejects the whole list, grid or table rather than yielding part of it. The writers do no range
 * checks of their own.
 */
#include "persistence/save_codec.hpp"

#include <cmath>
#include <limits>

#include "persistence/save_settings.hpp"

namespace zv {

using nlohmann::json;
namespace ss = save_settings;

namespace {

// Nesting depth of JSON text, counting brackets outside strings; stops early past the limit.
bool depth_within(std::string_view text, int limit) {
    // Counts opening brackets not yet closed. With a limit of 8, eight nested arrays pass and the
    // ninth bracket fails.
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            // Brackets inside strings are text, and an escaped quote must not end the string, or
            // the count would go wrong from there on.
            continue;
        }
        if (c == '"')
            in_string = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            // Unmatched closing brackets can take this below zero; the parse that follows rejects
            // such text.
            --depth;
        }
    }
    return true;
}

std::optional<double> json_real(const json& j, double lo, double hi) {
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    // NaN compares false with both bounds, so the range tests alone would let it through.
    if (!std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<std::string> json_text(const json& j) {
    if (!j.is_string()) return std::nullopt;
    const auto& s = j.get_ref<const std::string&>();
    // The limit counts bytes, not characters, and a text of exactly that size still passes.
    if (s.size() > ss::kMaxRecordTextBytes) return std::nullopt;
    return s;
}

// Reads one member of a record into out; false when missing or out of range.
bool read_int(const json& obj, const char* key, int lo, int hi, int& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;
    const auto v = json_int(*it, lo, hi);
    // out keeps its old value on failure, so callers must test the result before using it.
    if (v) out = *v;
    return v.has_value();
}

bool read_text(const json& obj, const char* key, std::string& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;
    auto v = json_text(*it);
    if (v) out = std::move(*v);
    return v.has_value();
}

bool read_coordinate(const json& obj, const char* key, double& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return false;
    // Strictly inside the largest grid a save may carry.
    const auto v = json_real(*it, 0, ss::kMaxGridSide - 1e-9);
    if (v) out = *v;
    return v.has_value();
}

// Element by element: GCC's optimiser sees a null pointer in the library's bulk
// array conversion that is not there, and CI treats its warning as an error.
template <class Json, class Range>
Json int_array(const Range& values) {
    // Starting from an explicit array makes an empty range come out as [] rather than null.
    Json a = Json::array();
    for (int v : values) a.push_back(v);
    return a;
}

std::string dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::optional<json> parse_save_json(std::string_view text) {
    // Both limits are applied before the parser runs, so it is not given oversized or too deeply
    // nested text.
    if (text.size() > ss::kMaxSaveBytes || !depth_within(text, ss::kMaxJsonDepth)) return std::nullopt;
    // The last argument turns exceptions off; malformed text gives a discarded value, tested next.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::optional<int> json_int(const json& j, int lo, int hi) {
    // The library also counts unsigned values as integers, so this case must come before the
    // signed one; otherwise a value past the signed 64-bit range would be converted first and
    // could turn negative.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        const auto s = static_cast<std::int64_t>(v);
        if (s < lo || s > hi) return std::nullopt;
        return static_cast<int>(s);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return static_cast<int>(v);
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // Accepts 3.0 as 3 but refuses 3.5. The range test comes before the cast because
        // converting a double that does not fit in int is undefined.
        if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// The ordered type writes members in the order they are assigned here. The reader finds them by
// name, so a member added here needs a matching line in bounty_from_json.
nlohmann::ordered_json bounty_to_json(const Bounty& b) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["x"] = b.x;
    j["y"] = b.y;
    j["type"] = b.type;
    j["faction"] = b.faction;
    j["name"] = b.name;
    j["description"] = b.description;
    j["namenum"] = b.namenum;
    j["threat"] = b.threat;
    j["coin"] = b.coin;
    j["waves"] = b.waves;
    j["mine"] = b.mine;
    j["planet"] = b.planet;
    j["ambience"] = b.ambience;
    j["boss"] = b.boss;
    return j;
}

std::optional<Bounty> bounty_from_json(const json& j) {
    if (!j.is_object()) return std::nullopt;
    constexpr int kAny = 1'000'000;
    Bounty b;
    // The chain stops at the first member that is missing or out of range. b may then be half
    // filled, which is why it is returned only when ok holds.
    const bool ok = read_coordinate(j, "x", b.x) && read_coordinate(j, "y", b.y) && read_text(j, "type", b.type) &&
                    read_int(j, "faction", 0, kBiomeCount - 1, b.faction) && read_text(j, "name", b.name) &&
                    read_text(j, "description", b.description) && read_int(j, "namenum", -kAny, kAny, b.namenum) &&
                    read_int(j, "threat", 0, kThreatGateway, b.threat) && read_int(j, "coin", 0, kAny, b.coin) &&
                    read_int(j, "waves", 0, 1000, b.waves) && read_int(j, "mine", 0, 1, b.mine) &&
                    read_int(j, "planet", -kAny, kAny, b.planet) && read_int(j, "ambience", -kAny, kAny, b.ambience) &&
                    read_int(j, "boss", 0, 1, b.boss);
    if (!ok) return std::nullopt;
    return b;
}

std::string scr_list_to_stringarray(const OverworldList& list) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    // A cleared location still takes up an entry, so the positions of the later ones survive the
    // round trip.
    for (const auto& entry : list) array.push_back(entry ? bounty_to_json(*entry) : nlohmann::ordered_json(-1));
    // Replaces invalid UTF-8 in names and descriptions; the library's default would throw and
    // abort the save.
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<OverworldList> scr_stringarray_to_list(std::string_view text) {
    const auto j = parse_save_json(text);
    if (!j || !j->is_array()) return std::nullopt;
    OverworldList list;
    list.reserve(j->size());
    for (const json& e : *j) {
        // A range of -1 to -1 matches just the cleared marker. A record object is not a number, so
        // it falls through to the full reader.
        if (json_int(e, -1, -1)) {
            list.emplace_back(std::nullopt);
            continue;
        }
        auto b = bounty_from_json(e);
        // Skipping a bad record would shift the locations after it, so the whole list is refused.
        if (!b) return std::nullopt;
        list.emplace_back(std::move(*b));
    }
    return list;
}

std::string int_list_to_text(const std::vector<int>& list) {
    return dump(int_array<json>(list));
}

std::optional<std::vector<int>> int_list_from_text(std::string_view text, int lo, int hi) {
    const auto j = parse_save_json(text);
    // An empty array is valid and gives an empty list, which is distinct from the empty optional
    // for bad text.
    if (!j || !j->is_array() || j->size() > ss::kMaxListEntries) return std::nullopt;
    std::vector<int> list;
    list.reserve(j->size());
    for (const json& e : *j) {
        const auto v = json_int(e, lo, hi);
        if (!v) return std::nullopt;
        list.push_back(*v);
    }
    return list;
}

std::string grid_to_text(const Grid<int>& grid) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["width"] = grid.width();
    j["height"] = grid.height();
    j["cells"] = int_array<nlohmann::ordered_json>(grid.cells());
    return j.dump();
}

std::optional<Grid<int>> grid_from_text(std::string_view text, int lo, int hi) {
    const auto j = parse_save_json(text);
    if (!j || !j->is_object()) return std::nullopt;
    int w = 0, h = 0;
    // Both sides are checked before they are multiplied; at 64 by 64 at most, w * h stays at 4096
    // or below.
    if (!read_int(*j, "width", 1, ss::kMaxGridSide, w) || !read_int(*j, "height", 1, ss::kMaxGridSide, h))
        return std::nullopt;
    const auto cells = j->find("cells");
    // The cell count must match exactly, so the loop below can index cells without a further
    // check.
    if (cells == j->end() || !cells->is_array() || cells->size() != static_cast<std::size_t>(w * h))
        return std::nullopt;
    Grid<int> grid(w, h);
    for (int i = 0; i < w * h; ++i) {
        const auto v = json_int((*cells)[static_cast<std::size_t>(i)], lo, hi);
        if (!v) return std::nullopt;
        // Undoes the row-by-row order: with width 3, cell 5 lands in column 2 of row 1.
        grid.set(i % w, i / w, *v);
    }
    return grid;
}

// Nests slots, rows and values by position alone, without names, so reordering any of the three
// would change what an existing save means.
json equip_table_to_json(const EquipProgress& table) {
    json slots = json::array();
    for (const auto& rows : table) {
        json items = json::array();
        for (const auto& values : rows) items.push_back(int_array<json>(values));
        slots.push_back(std::move(items));
    }
    return slots;
}

std::optional<EquipProgress> equip_table_from_json(const json& j) {
    // Sizes must match exactly at all three levels; a table with more or fewer slots, rows or
    // values is refused, not padded or cut.
    if (!j.is_array() || j.size() != kEquipSlots) return std::nullopt;
    EquipProgress table{};
    for (std::size_t s = 0; s < kEquipSlots; ++s) {
        const json& rows = j[s];
        if (!rows.is_array() || rows.size() != kEquipRows) return std::nullopt;
        for (std::size_t r = 0; r < kEquipRows; ++r) {
            const json& values = rows[r];
            if (!values.is_array() || values.size() != kEquipValues) return std::nullopt;
            for (std::size_t v = 0; v < kEquipValues; ++v) {
                // Owned is a flag and the two levels stop at the cap; the reserved values are unread.
                const int hi = v == kEquipOwned ? 1 : v <= 2 ? kEquipMaxLevel : std::numeric_limits<int>::max();
                // Values 0 to 2 may not be negative, while the later ones accept the full int
                // range so that whatever was written there reads back unchanged.
                const int lo = v <= 2 ? 0 : std::numeric_limits<int>::min();
                const auto value = json_int(values[v], lo, hi);
                if (!value) return std::nullopt;
                table[s][r][v] = *value;
            }
        }
    }
    return table;
}

}  // namespace zv
