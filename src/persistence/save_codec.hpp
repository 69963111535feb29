#pragma once
// Text forms of the values inside the save map. Every reader validates what it
// reads and gives nothing for a value of the wrong type, size or range.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bounty.hpp"
#include "data/equipment_catalogue.hpp"
#include "data/grid.hpp"

namespace zv {

// Parses JSON text no deeper than the save's limit; nothing for anything else.
std::optional<nlohmann::json> parse_save_json(std::string_view text);

// A whole number in [lo, hi]; integral reals count too.
std::optional<int> json_int(const nlohmann::json& j, int lo, int hi);

// Members in field order.
nlohmann::ordered_json bounty_to_json(const Bounty& b);
std::optional<Bounty> bounty_from_json(const nlohmann::json& j);

// LIST_Overworld as a JSON array: a record object per location, -1 per cleared one.
std::string scr_list_to_stringarray(const OverworldList& list);
std::optional<OverworldList> scr_stringarray_to_list(std::string_view text);

// Lists of whole numbers as JSON text, each entry within [lo, hi].
std::string int_list_to_text(const std::vector<int>& list);
std::optional<std::vector<int>> int_list_from_text(std::string_view text, int lo, int hi);

// {"width":W,"height":H,"cells":[...]} with the cells row by row.
std::string grid_to_text(const Grid<int>& grid);
std::optional<Grid<int>> grid_from_text(std::string_view text, int lo, int hi);

nlohmann::json equip_table_to_json(const EquipProgress& table);
std::optional<EquipProgress> equip_table_from_json(const nlohmann::json& j);

}  // namespace zv
