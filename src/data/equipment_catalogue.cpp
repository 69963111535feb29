#include "data/equipment_catalogue.hpp"

namespace zv {

std::string_view equip_slot_label(int slot) {
    switch (slot) {
        case kSlotPrimary:
            return "Primary :\r\n";
        case kSlotSecondary:
            return "Secondary :\r\n";
        case kSlotUtility:
            return "Utility :\r\n";
        default:
            return "";
    }
}

EquipmentCatalogue scr_set_equipment_data() {
    // The bolter and the rail gun really do share the launcher's text.
    const std::string launcher =
        "A true force multiplier, the grenade launcher lobs explosive projectiles that can take out multiple "
        "enemies at once.";
    EquipmentCatalogue data;
    data[kSlotPrimary] = {
        {"Laser Cannon",
         "Fires powerful beams of energy capable of vaporizing anything in its path, the laser cannon is the Miners "
         "go to weapon of destruction.",
         0, 0, "Damage", "Rate of Fire"},
        {"Laser Beam",
         "This bad boy generates a razor-sharp beam of light that can slice through steel like a hot knife through "
         "butter.",
         200, 200, "Damage", "Overcharge Time"},
    };
    data[kSlotSecondary] = {
        {"Missiles",
         "Rain death from above with volleys of guided missiles, capable of turning any enemy spaceship into a "
         "smoldering debris field.",
         0, 0, "Damage", "Reload Speed"},
        {"Shotgun",
         "Up close and personal, the shotgun unleashes a devastating blast of small pellets at close range, perfect "
         "for taking out multiple enemies at once.",
         200, 200, "Damage", "Recharge Speed"},
        {"Bolter", launcher, 200, 200, "Damage", "Recharge Speed"},
        // No weapon object yet: on show, not on sale.
        {"Rail Gun", launcher, 200, 200, "Damage", "Recharge Speed", false},
    };
    data[kSlotUtility] = {
        {"Shield",
         "A protective force-field barrier, the shield is a lifesaver in any space battle and will keep you safe in "
         "the heat of the action, as well as repair your ship upon use",
         200, 200, "Active Time", "Gained Health"},
    };
    return data;
}

// The empty braces zero every value, so no item starts owned, not even those priced 0.
EquipProgress scr_set_equip_Array_default() {
    return EquipProgress{};
}

// The two seeds count toward the 21 entries, so the loop appends 19 sums.
std::vector<int> scr_Fib() {
    std::vector<int> fib = {1, 2};
    while (fib.size() < 21) fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
    return fib;
}

int equip_item_count(const EquipmentCatalogue& data, int slot) {
    if (slot < 0 || slot >= kEquipSlots) return 0;
    return static_cast<int>(data[static_cast<std::size_t>(slot)].size());
}

// The pointer leads into data, so it lasts only as long as that catalogue and its slot's vector
// stay unchanged.
const EquipmentEntry* equip_entry(const EquipmentCatalogue& data, int slot, int item) {
    if (item < 0 || item >= equip_item_count(data, slot)) return nullptr;
    return &data[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)];
}

}  // namespace zv
