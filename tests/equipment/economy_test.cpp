/*
 * Exercises paying, crafting, upgrading and equipping on a bare CampaignGlobals, with no game
 * running. Each test sets Coin, Scrap or levels directly, calls the economy functions and reads
 * the globals back, so a refused call can be seen to change nothing. Where the effect on the world
 * matters, the hooks of WeaponWorld stand in for it and record what is destroyed and created;
 * elsewhere empty hooks are passed. Globals are made afresh in each test, and within a test the
 * order of calls matters, since later steps build on the money and ownership left by earlier ones.
 */
#include "equipment/economy.hpp"

#include <gtest/gtest.h>

namespace zv {
namespace {

// The world side of scr_Equip: which weapons exist after each call.
struct WeaponWorld {
    // Objects that exist now, in order of creation, which lets a test see the order in which slots
    // are rebuilt.
    std::vector<std::string> alive;
    // Each hook call in order, including those that leave `alive` unchanged.
    std::vector<std::string> log;
    // The lambdas capture `this`, so the WeaponWorld must outlive the hooks and stay where it is.
    // Each call returns new hooks over the same two lists, so records add up across calls.
    CampaignHooks hooks() {
        CampaignHooks h;
        h.destroy_objects = [this](std::string_view family) {
            log.push_back("destroy " + std::string(family));
            // Only the weapons' parent family empties the list; a destroy of another family is
            // logged and nothing more.
            if (family == "o_equipPar") alive.clear();
        };
        h.create_object = [this](std::string_view object) {
            log.push_back("create " + std::string(object));
            alive.emplace_back(object);
        };
        return h;
    }
};

TEST(Economy, MaterialChecksAreInclusiveAndPayOnlyWhenAffordable) {
    struct Case {
        int coin, scrap, price_coin, price_scrap;
        bool affordable;
    };
    // Covers the exact price, one coin short, one scrap short, a price of nothing with an empty
    // purse, and plenty of coin that cannot make up for missing scrap.
    for (const Case& c : {Case{250, 350, 250, 350, true}, Case{249, 350, 250, 350, false},
                          Case{250, 349, 250, 350, false}, Case{0, 0, 0, 0, true}, Case{1000, 0, 200, 200, false}}) {
        CampaignGlobals g;
        g.Coin = c.coin;
        g.Scrap = c.scrap;
        // The check runs first on the same purse and must not spend: with 250 coin at a price of
        // 250, a check that took the money would make the payment after it fail.
        EXPECT_EQ(scr_check_material(g, c.price_coin, c.price_scrap), c.affordable);
        EXPECT_EQ(scr_use_material(g, c.price_coin, c.price_scrap), c.affordable);
        EXPECT_EQ(g.Coin, c.affordable ? c.coin - c.price_coin : c.coin);
        EXPECT_EQ(g.Scrap, c.affordable ? c.scrap - c.price_scrap : c.scrap);
    }
}

TEST(Economy, UpgradePricesAndPercentagesByLevel) {
    const CampaignGlobals g;
    struct Row {
        int level, coin, scrap;
        const char* shown;
    };
    const Row rows[] = {{0, 250, 350, "100%"},
                        {1, 500, 700, "110%"},
                        {2, 750, 1050, "120%"},
                        {3, 1250, 1750, "130%"},
                        {4, 2000, 2800, "140%"}};
    // Sums the whole way from level 0 to 5: 250 + 500 + 750 + 1250 + 2000 = 4750 coin and 350 +
    // 700 + 1050 + 1750 + 2800 = 6650 scrap.
    Price total;
    for (const Row& r : rows) {
        EXPECT_TRUE(upgrade_offered(r.level));
        EXPECT_EQ(upgrade_price(g, r.level), (Price{r.coin, r.scrap})) << r.level;
        EXPECT_EQ(upgrade_percent_text(g, r.level), r.shown);
        total.coin += r.coin;
        total.scrap += r.scrap;
    }
    EXPECT_EQ(total, (Price{4750, 6650}));
    EXPECT_FALSE(upgrade_offered(5));
    EXPECT_EQ(upgrade_percent_text(g, 5), "150%");
    // A level below 0 reads as level 0.
    EXPECT_EQ(upgrade_percent_text(g, -2), "100%");
}

TEST(Economy, CraftingAFreeItemSucceedsWithNothingAndEquipsIt) {
    CampaignGlobals g;
    WeaponWorld world;
    EXPECT_TRUE(scr_craft(g, 0, 0, world.hooks()));
    EXPECT_EQ(g.Equip[0], 0);
    EXPECT_TRUE(equip_owned(g, 0, 0));
    EXPECT_EQ(world.alive, std::vector<std::string>{"o_equip_0_0"});
    EXPECT_FALSE(scr_craft(g, 0, 0, world.hooks())) << "already owned";
}

TEST(Economy, CraftingPaysTheCatalogueAndFailsShortWithoutChange) {
    CampaignGlobals g;
    g.Coin = 200;
    g.Scrap = 199;
    EXPECT_FALSE(scr_craft(g, 1, 1, {}));
    EXPECT_EQ(g.Equip[1], -1);
    EXPECT_FALSE(equip_owned(g, 1, 1));
    // One more scrap makes exactly 200 of each. This also proves the refused attempt took no coin,
    // since otherwise the second would fall short.
    g.Scrap = 200;
    EXPECT_TRUE(scr_craft(g, 1, 1, {}));
    EXPECT_EQ(g.Coin, 0);
    EXPECT_EQ(g.Scrap, 0);
    EXPECT_EQ(g.Equip[1], 1);
    EXPECT_FALSE(scr_craft(g, 0, 2, {})) << "no such item";
}

TEST(Economy, UpgradeWithExactFundsThenUpToTheCap) {
    CampaignGlobals g;
    // Equipping makes the item owned, which an upgrade requires.
    scr_Equip(g, 0, 0, {});
    g.Coin = 250;
    g.Scrap = 350;
    EXPECT_TRUE(scr_upgrade(g, 0, 0, 1));
    EXPECT_EQ(g.Coin, 0);
    EXPECT_EQ(g.Scrap, 0);
    EXPECT_EQ(equip_level(g, 0, 0, 1), 1);
    EXPECT_EQ(equip_level(g, 0, 0, 2), 0) << "the stats are independent";

    // Jumps to the last paid step. Index 1 of the row holds the level of stat 1, and going from 4
    // to 5 costs 2000 coin and 2800 scrap.
    g.ARY_Equip[0][0][1] = 4;
    g.Coin = 2000;
    g.Scrap = 2800;
    EXPECT_TRUE(scr_upgrade(g, 0, 0, 1));
    EXPECT_EQ(g.Coin, 0);
    EXPECT_EQ(g.Scrap, 0);
    EXPECT_EQ(equip_level(g, 0, 0, 1), 5);
    EXPECT_EQ(upgrade_percent_text(g, 5), "150%");
    // With this much money the refusal can only come from the cap.
    g.Coin = g.Scrap = 1'000'000;
    EXPECT_FALSE(scr_upgrade(g, 0, 0, 1)) << "level 5 is the cap";
    EXPECT_EQ(equip_level(g, 0, 0, 1), 5);
    EXPECT_EQ(g.Coin, 1'000'000);
}

TEST(Economy, UpgradingNeedsAnOwnedItemAndAStat) {
    CampaignGlobals g;
    g.Coin = g.Scrap = 10'000;
    EXPECT_FALSE(scr_upgrade(g, 1, 1, 1));
    scr_Equip(g, 1, 1, {});
    // Stats are numbered 1 and 2; the values on either side are refused even for an owned item
    // with money at hand.
    EXPECT_FALSE(scr_upgrade(g, 1, 1, 0));
    EXPECT_FALSE(scr_upgrade(g, 1, 1, 3));
    EXPECT_EQ(g.Coin, 10'000);
}

TEST(Economy, EquipListsOnceReplacesInTheSlotAndRebuildsEveryWeapon) {
    CampaignGlobals g;
    WeaponWorld world;
    scr_Equip(g, 1, 0, world.hooks());
    scr_Equip(g, 0, 0, world.hooks());
    scr_Equip(g, 1, 2, world.hooks());
    scr_Equip(g, 1, 0, world.hooks());
    // Item 0 was equipped twice in slot 1 but is listed once, in the place of its first equip.
    EXPECT_EQ(g.LIST_Equip[1], (std::vector<int>{0, 2}));
    EXPECT_EQ(g.LIST_Equip[0], (std::vector<int>{0}));
    EXPECT_EQ(g.Equip, (std::array<int, 3>{0, 0, -1}));
    EXPECT_TRUE(equip_owned(g, 1, 2)) << "a replaced item stays owned";
    // Rebuilding goes by slot, not by call: the last call named slot 1, yet slot 0's weapon is
    // created first. Slot 2 holds -1 and creates nothing.
    EXPECT_EQ(world.alive, (std::vector<std::string>{"o_equip_0_0", "o_equip_1_0"}));
    // Every call destroys the weapons before it creates: one per non-empty slot.
    const std::vector<std::string> last(world.log.end() - 3, world.log.end());
    EXPECT_EQ(last, (std::vector<std::string>{"destroy o_equipPar", "create o_equip_0_0", "create o_equip_1_0"}));
}

TEST(Economy, EquipRefusesSlotsAndItemsOutsideTheTable) {
    CampaignGlobals g;
    WeaponWorld world;
    // Each pair breaks one bound: slots run from 0 to 2, and items 0 to 9 are the widest range
    // these cases leave open.
    for (const auto& [slot, item] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 0}, {0, -1}, {0, 10}})
        EXPECT_FALSE(scr_Equip(g, slot, item, world.hooks())) << slot << "," << item;
    EXPECT_EQ(g.Equip, (std::array<int, 3>{-1, -1, -1}));
    // An empty log shows the refusal comes before the existing weapons are destroyed.
    EXPECT_TRUE(world.log.empty());
}

TEST(Economy, StatFactorsPerItem) {
    const CampaignGlobals g;
    struct Row {
        int slot, item, stat, level;
        double factor;
    };
    // Factors move in a straight line from 1.0 at level 0. Level 3 of the cannon gives 1 + 3 x 0.1
    // = 1.3 for damage and 1 - 3 x 0.1 = 0.7 for the period; the beam's damage gains 0.4 a level,
    // so level 2 gives 1.8.
    const Row rows[] = {
        {0, 0, 1, 3, 1.3}, {0, 0, 2, 3, 0.7},  // cannon: damage up, period down
        {0, 1, 1, 2, 1.8}, {0, 1, 2, 2, 1.2},  // beam: damage four times as fast, capacity up
        {1, 0, 2, 5, 0.5}, {1, 2, 1, 1, 1.1},  // missiles, bolter
        {1, 3, 1, 5, 1.0},                     // the rail gun has nothing to scale
        {2, 0, 1, 4, 1.4}, {2, 0, 2, 4, 1.4},  // shield: time on and hull restored
        {0, 0, 1, 0, 1.0},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(equip_stat_factor(g, r.slot, r.item, r.stat, r.level), r.factor, 1e-9)
            << r.slot << "," << r.item << " stat " << r.stat;
}

}  // namespace
}  // namespace zv
