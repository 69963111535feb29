#include "equipment/economy.hpp"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

bool in_table(int slot, int item) {
    return slot >= 0 && slot < kEquipSlots && item >= 0 && item < kEquipRows;
}

bool on_sale(const CampaignGlobals& g, int slot, int item) {
    const EquipmentEntry* entry = equip_entry(g.EquipmentData, slot, item);
    return entry && entry->available;
}

// Does no range check: callers must have passed in_table, directly or through equip_owned.
auto& row_of(CampaignGlobals& g, int slot, int item) {
    return g.ARY_Equip[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)];
}

}  // namespace

bool scr_check_material(const CampaignGlobals& g, int coin, int scrap) {
    return g.Coin >= coin && g.Scrap >= scrap;
}

bool scr_use_material(CampaignGlobals& g, int coin, int scrap) {
    // Both amounts are tested before either is taken, so a shortage of scrap cannot cost coin.
    if (!scr_check_material(g, coin, scrap)) return false;
    g.Coin -= coin;
    g.Scrap -= scrap;
    return true;
}

std::vector<std::string> equip_weapon_objects(const CampaignGlobals& g) {
    std::vector<std::string> objects;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const int item = g.Equip[static_cast<std::size_t>(slot)];
        // Slot 1 with item 2 gives "o_equip_1_2"; -1 marks an empty slot.
        if (item != -1) objects.push_back("o_equip_" + std::to_string(slot) + "_" + std::to_string(item));
    }
    return objects;
}

void scr_Equip_activate(const CampaignGlobals& g, const CampaignHooks& hooks) {
    // Old weapons go first, or the new ones would be destroyed with them. Either hook may be
    // unset.
    if (hooks.destroy_objects) hooks.destroy_objects("o_equipPar");
    if (!hooks.create_object) return;
    for (const std::string& object : equip_weapon_objects(g)) hooks.create_object(object);
}

bool scr_Equip(CampaignGlobals& g, int slot, int item, const CampaignHooks& hooks) {
    if (!in_table(slot, item) || !on_sale(g, slot, item)) return false;
    const auto s = static_cast<std::size_t>(slot);
    g.Equip[s] = item;
    auto& owned = g.LIST_Equip[s];
    if (std::find(owned.begin(), owned.end(), item) == owned.end()) owned.push_back(item);
    row_of(g, slot, item)[kEquipOwned] = 1;
    scr_Equip_activate(g, hooks);
    return true;
}

int equip_level(const CampaignGlobals& g, int slot, int item, int stat) {
    if (!in_table(slot, item) || (stat != 1 && stat != 2)) return 0;
    return g.ARY_Equip[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)][static_cast<std::size_t>(stat)];
}

bool equip_owned(const CampaignGlobals& g, int slot, int item) {
    return in_table(slot, item) &&
           g.ARY_Equip[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)][kEquipOwned] == 1;
}

bool upgrade_offered(int level) {
    return level >= 0 && level < kEquipMaxLevel;
}

Price upgrade_price(const CampaignGlobals& g, int level) {
    if (g.Fib.empty()) return {};
    // Levels outside the table use its nearest end; an empty table has already returned a zero
    // price.
    const auto i = static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(g.Fib.size()) - 1));
    return {g.Fib[i] * g.UpgradeCoinBase, g.Fib[i] * g.UpgradeScrapBase};
}

std::string upgrade_percent_text(const CampaignGlobals& g, int level) {
    if (level <= 0) return "100%";
    // With an increase of 0.1, level 3 gives 130. Rounding keeps a product just below a whole
    // number from losing 1.
    const long percent = std::lround((1 + level * g.UpgradeIncreaseAmount) * 100);
    std::string digits = std::to_string(percent);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    return digits + "%";
}

bool scr_craft(CampaignGlobals& g, int slot, int item, const CampaignHooks& hooks) {
    const EquipmentEntry* entry = equip_entry(g.EquipmentData, slot, item);
    if (!entry || !entry->available || !in_table(slot, item) || equip_owned(g, slot, item)) return false;
    if (!scr_use_material(g, entry->coin, entry->scrap)) return false;
    return scr_Equip(g, slot, item, hooks);
}

bool scr_upgrade(CampaignGlobals& g, int slot, int item, int stat) {
    if (!equip_owned(g, slot, item) || !on_sale(g, slot, item) || (stat != 1 && stat != 2)) return false;
    const int level = equip_level(g, slot, item, stat);
    if (!upgrade_offered(level)) return false;
    const Price price = upgrade_price(g, level);
    if (!scr_use_material(g, price.coin, price.scrap)) return false;
    ++row_of(g, slot, item)[static_cast<std::size_t>(stat)];
    return true;
}

// With an increase of 0.1 and level 3, step is 0.3: the laser beam gets 2.2 and 1.3, the shield
// 1.3 for both stats, and an ordinary weapon 1.3 for damage and 0.7 for its period.
double equip_stat_factor(const CampaignGlobals& g, int slot, int item, int stat, int level) {
    const double step = g.UpgradeIncreaseAmount * level;
    if (stat != 1 && stat != 2) return 1;
    if (slot == kSlotPrimary && item == 1) return stat == 1 ? 1 + 4 * step : 1 + step;  // laser beam
    if (slot == kSlotUtility) return 1 + step;          // shield: longer on, more hull restored
    if (slot == kSlotSecondary && item == 3) return 1;  // the rail gun has no weapon to scale
    return stat == 1 ? 1 + step : 1 - step;             // damage up, period between shots down
}

}  // namespace zv
