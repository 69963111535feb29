#pragma once
// Owning, equipping, crafting and upgrading items, and what the upgrades are worth.
#include <string>
#include <vector>

#include "core/campaign_globals.hpp"

namespace zv {

// Both comparisons are inclusive: exactly enough is enough.
bool scr_check_material(const CampaignGlobals& g, int coin, int scrap);
// Pays when affordable and says whether it did; otherwise changes nothing.
bool scr_use_material(CampaignGlobals& g, int coin, int scrap);

// The weapon objects of the equipped items, one per non-empty slot, slot order.
std::vector<std::string> equip_weapon_objects(const CampaignGlobals& g);
// Destroys every weapon ("o_equipPar") and creates the equipped items' weapons.
void scr_Equip_activate(const CampaignGlobals& g, const CampaignHooks& hooks);
// Equips an item: it becomes owned and listed in its slot, and the weapons are
// re-created. Costs and ownership are the caller's business. False (and no change)
// for a slot or item outside the progress table.
bool scr_Equip(CampaignGlobals& g, int slot, int item, const CampaignHooks& hooks);

// A stat's level (value 1 or 2 of the item's row); 0 outside the table.
int equip_level(const CampaignGlobals& g, int slot, int item, int stat);
bool equip_owned(const CampaignGlobals& g, int slot, int item);

struct Price {
    int coin = 0;
    int scrap = 0;
    friend bool operator==(const Price&, const Price&) = default;
};
// Levels below the cap can be raised.
bool upgrade_offered(int level);
// Fib[level] units of the base costs.
Price upgrade_price(const CampaignGlobals& g, int level);
// "100%" at level 0, then "110%" .. "150%".
std::string upgrade_percent_text(const CampaignGlobals& g, int level);

// Crafting an unowned catalogue item pays its price and equips it.
bool scr_craft(CampaignGlobals& g, int slot, int item, const CampaignHooks& hooks);
// Raising stat 1 or 2 of an owned item pays the price of its level.
bool scr_upgrade(CampaignGlobals& g, int slot, int item, int stat);

// The multiplier a weapon applies for an upgrade level: damages and durations grow,
// periods between shots shrink, the laser beam's damage grows four times as fast.
double equip_stat_factor(const CampaignGlobals& g, int slot, int item, int stat, int level);

}  // namespace zv
