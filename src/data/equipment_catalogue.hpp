#pragma once
// The fixed item catalogue, the per-item progress table and the upgrade cost table.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Slots: 0 primary gun, 1 secondary gun, 2 utility (the shield).
inline constexpr int kSlotPrimary = 0, kSlotSecondary = 1, kSlotUtility = 2;
inline constexpr int kEquipSlots = 3;
inline constexpr int kEquipRows = 10;    // item rows per slot in the progress table
inline constexpr int kEquipValues = 10;  // values per item row
inline constexpr int kEquipOwned = 0;    // value 0 of a row: crafted or granted
inline constexpr int kEquipMaxLevel = 5;

struct EquipmentEntry {
    std::string equipment;    // display name
    std::string description;  // shown before the item is crafted
    int coin = 0;             // craft price
    int scrap = 0;
    std::string upgrade1;  // names of the two upgradable stats
    std::string upgrade2;
    bool available = true;  // false: shown, but neither crafted, equipped nor upgraded
};

using EquipmentCatalogue = std::array<std::vector<EquipmentEntry>, kEquipSlots>;
// [slot][item][value]: owned flag, level of stat 1, level of stat 2, seven reserved zeros.
using EquipProgress = std::array<std::array<std::array<int, kEquipValues>, kEquipRows>, kEquipSlots>;

// The label of a slot on the equipment screen.
std::string_view equip_slot_label(int slot);

EquipmentCatalogue scr_set_equipment_data();
EquipProgress scr_set_equip_Array_default();
// 1, 2, 3, 5, 8, ... 17711: 21 entries.
std::vector<int> scr_Fib();

// Number of catalogue items in a slot (0 for a slot that does not exist).
int equip_item_count(const EquipmentCatalogue& data, int slot);
const EquipmentEntry* equip_entry(const EquipmentCatalogue& data, int slot, int item);

}  // namespace zv
