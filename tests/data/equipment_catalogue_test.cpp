#include "data/equipment_catalogue.hpp"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(EquipmentCatalogue, ItemsPricesAndStatNames) {
    struct Row {
        int slot, item;
        const char* name;
        int coin, scrap;
        const char *upgrade1, *upgrade2;
    };
    const Row rows[] = {
        {0, 0, "Laser Cannon", 0, 0, "Damage", "Rate of Fire"},
        {0, 1, "Laser Beam", 200, 200, "Damage", "Overcharge Time"},
        {1, 0, "Missiles", 0, 0, "Damage", "Reload Speed"},
        {1, 1, "Shotgun", 200, 200, "Damage", "Recharge Speed"},
        {1, 2, "Bolter", 200, 200, "Damage", "Recharge Speed"},
        {1, 3, "Rail Gun", 200, 200, "Damage", "Recharge Speed"},
        {2, 0, "Shield", 200, 200, "Active Time", "Gained Health"},
    };
    const EquipmentCatalogue data = scr_set_equipment_data();
    // The counts catch an item added without a row here, which the loop over the rows would not
    // notice.
    EXPECT_EQ(equip_item_count(data, 0), 2);
    EXPECT_EQ(equip_item_count(data, 1), 4);
    EXPECT_EQ(equip_item_count(data, 2), 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const EquipmentEntry* e = equip_entry(data, r.slot, r.item);
        // Stops before the entry is read if the lookup fails.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->equipment, r.name);
        EXPECT_EQ(e->coin, r.coin);
        EXPECT_EQ(e->scrap, r.scrap);
        EXPECT_EQ(e->upgrade1, r.upgrade1);
        EXPECT_EQ(e->upgrade2, r.upgrade2);
        EXPECT_FALSE(e->description.empty());
    }
    // These two weapons share one description, while their names are checked apart above.
    EXPECT_EQ(equip_entry(data, 1, 2)->description, equip_entry(data, 1, 3)->description);
    // One past the last item, one past the last slot and a negative item cover the bounds.
    EXPECT_EQ(equip_entry(data, 0, 2), nullptr);
    EXPECT_EQ(equip_entry(data, 3, 0), nullptr);
    EXPECT_EQ(equip_entry(data, 0, -1), nullptr);
}

TEST(EquipmentCatalogue, SlotLabelsAsShown) {
    EXPECT_EQ(equip_slot_label(0), "Primary :\r\n");
    EXPECT_EQ(equip_slot_label(1), "Secondary :\r\n");
    EXPECT_EQ(equip_slot_label(2), "Utility :\r\n");
}

TEST(EquipmentCatalogue, FibonacciCostTable) {
    const std::vector<int> fib = scr_Fib();
    ASSERT_EQ(fib.size(), 21u);
    EXPECT_EQ(fib[0], 1);
    EXPECT_EQ(fib[1], 2);
    EXPECT_EQ(fib.back(), 17711);
    // The sequence starts 1, 2, so the next is 3, and 21 entries end at 6765 + 10946 = 17711.
    for (std::size_t i = 2; i < fib.size(); ++i) EXPECT_EQ(fib[i], fib[i - 1] + fib[i - 2]);
}

}  // namespace
}  // namespace zv
