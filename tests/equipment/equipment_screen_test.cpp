// The equipment screen played with a finger: holds, costs, the level cap, equipping
// across slots and leaving by the bottom menu.
#include <algorithm>

#include "equipment/weapons/weapons.hpp"
#include "equipment_screen_fixture.hpp"

namespace zv::test {
namespace {

// These are screen points, passed to the touch helpers as they are and not through sx and sy. They
// hold for the fixture's 1080 x 1920 screen.
constexpr double kStat1X = 600, kStat1Y = 250;  // on the first stat's upgrade button
constexpr double kCraftX = 590, kCraftY = 500;
constexpr double kEquipX = 540, kEquipY = 800;

TEST(EquipmentScreen, OpensOnSlotZeroWithItsItemAndInputLockedForOneFrame) {
    EquipScreen t;
    // The screen is opened by hand because open() steps two frames and would already be past the
    // locked one.
    t.g().Coin = 5000;
    scr_Gamestate(t.game(), Equipment);
    t.touch_down(kStat1X, kStat1Y);  // lands in the locked first frame
    // Longer than the 100 frames a purchase takes, so only the lock can explain that nothing is
    // bought. A finger that lands during the lock does not start counting when the lock ends.
    t.step(120);
    t.touch_up();
    t.step();
    ASSERT_NE(t.screen(), nullptr);
    EXPECT_EQ(t.screen()->Slot_Select_, 0);
    EXPECT_EQ(t.screen()->Equip_Select_, 0);
    EXPECT_EQ(t.level(0, 0, 1), 0);
    EXPECT_EQ(t.g().Coin, 5000);
}

TEST(EquipmentScreen, AnUpgradeHoldBuysOnlyAtItsHundredthFrameAndOnlyOnce) {
    struct Case {
        int frames;
        int level;
    };
    // Frames 99 and 100 pin the threshold from both sides. At 300 frames there would be time and
    // money for a second level at 500 coin, so staying at level 1 shows that a finger must lift
    // before it can buy again.
    for (const Case c : {Case{1, 0}, Case{99, 0}, Case{100, 1}, Case{300, 1}}) {
        SCOPED_TRACE(c.frames);
        // A new game for each case, so no level or spending carries over.
        EquipScreen t;
        t.open(5000, 5000);
        t.hold(kStat1X, kStat1Y, c.frames);
        EXPECT_EQ(t.level(0, 0, 1), c.level);
        EXPECT_EQ(t.level(0, 0, 2), 0);
        EXPECT_EQ(t.g().Coin, 5000 - 250 * c.level);
        EXPECT_EQ(t.g().Scrap, 5000 - 350 * c.level);
        // The count is back at 0 once the finger has lifted, whether or not the hold bought
        // something.
        EXPECT_EQ(t.screen()->Hold_, 0);
    }
}

TEST(EquipmentScreen, AHoldStartedBesideTheButtonInsideTheStatPanelCounts) {
    EquipScreen t;
    t.open(5000, 5000);
    // This point is 200 px left of and 130 px below the button's point.
    t.hold(400, 380, 100);
    EXPECT_EQ(t.level(0, 0, 1), 1);
}

TEST(EquipmentScreen, AHoldThatBeganOutsideAControlNeverBuys) {
    EquipScreen t;
    t.open(5000, 5000);
    t.touch_down(700, 600);  // the panel between the stats and the Equip button
    t.step();
    t.touch_move(kStat1X, kStat1Y);
    // The finger now rests on the button for more than 100 frames. What decides is where the touch
    // began, not where it is.
    t.step(150);
    t.touch_up();
    t.step();
    EXPECT_EQ(t.level(0, 0, 1), 0);
    EXPECT_EQ(t.g().Coin, 5000);
}

TEST(EquipmentScreen, WhatThePlayerCannotAffordIsRefusedWithTheCancelSound) {
    struct Case {
        const char* what;
        int coin, scrap;
        int slot, item;  // the item shown; unowned items show the craft button
        double x, y;
    };
    // Each case is short by one unit of one currency and has exactly enough of the other, so both
    // are tested for upgrading and for crafting.
    for (const Case c : {Case{"upgrade one coin short", 249, 350, 0, 0, kStat1X, kStat1Y},
                         Case{"upgrade one scrap short", 250, 349, 0, 0, kStat1X, kStat1Y},
                         Case{"craft one coin short", 199, 200, 0, 1, kCraftX, kCraftY},
                         Case{"craft one scrap short", 200, 199, 1, 1, kCraftX, kCraftY}}) {
        SCOPED_TRACE(c.what);
        EquipScreen t;
        t.open(c.coin, c.scrap);
        t.select(c.slot, c.item);
        t.touch_down(c.x, c.y);
        t.step();
        // Checked after a single frame: the refusal comes as the finger lands, not at the end of a
        // hold.
        EXPECT_EQ(t.plays("snd_cancel"), 1);
        // Holding on past the 100 frames must not turn the refusal into a purchase.
        t.step(150);
        t.touch_up();
        t.step();
        EXPECT_EQ(t.g().Coin, c.coin);
        EXPECT_EQ(t.g().Scrap, c.scrap);
        EXPECT_EQ(t.level(c.slot, c.item, 1), 0);
        // The fixture equips item 0 in slots 0 and 1, so those are owned from the start; the item
        // 1 cases must still be unowned.
        EXPECT_EQ(equip_owned(t.g(), c.slot, c.item), c.item == 0);
    }
}

TEST(EquipmentScreen, ExactlyEnoughIsEnoughForAnUpgrade) {
    EquipScreen t;
    t.open(250, 350);
    t.hold(kStat1X, kStat1Y, 100);
    EXPECT_EQ(t.level(0, 0, 1), 1);
    EXPECT_EQ(t.g().Coin, 0);
    EXPECT_EQ(t.g().Scrap, 0);
}

TEST(EquipmentScreen, CurrencyLostDuringAHoldStopsItsCount) {
    EquipScreen t;
    t.open(5000, 5000);
    t.touch_down(kStat1X, kStat1Y);
    t.step(50);
    // Halfway through the hold the price is out of reach. The 100 frames that follow would carry
    // the count past its threshold if it went on.
    t.g().Coin = 10;
    t.step(100);
    t.touch_up();
    t.step();
    EXPECT_EQ(t.level(0, 0, 1), 0);
    EXPECT_EQ(t.g().Coin, 10);
}

TEST(EquipmentScreen, AStatAtTheCapOffersNothingAndTakesNothing) {
    EquipScreen t;
    // Set before the screen opens, so the first hold buys the last step from 4 to 5.
    t.g().ARY_Equip[0][0][1] = 4;
    t.open(10000, 10000);
    t.hold(kStat1X, kStat1Y, 100);
    EXPECT_EQ(t.level(0, 0, 1), kEquipMaxLevel);
    EXPECT_EQ(t.g().Coin, 10000 - 2000);
    EXPECT_EQ(t.g().Scrap, 10000 - 2800);
    // 8000 coin and 7200 scrap are left, so this hold is stopped by the cap and not by the price.
    t.hold(kStat1X, kStat1Y, 200);
    EXPECT_EQ(t.level(0, 0, 1), kEquipMaxLevel);
    EXPECT_EQ(t.g().Coin, 10000 - 2000);
    // A capped stat stays silent; the cancel sound belongs to a price that cannot be paid.
    EXPECT_EQ(t.plays("snd_cancel"), 0);
}

TEST(EquipmentScreen, CraftingEquipsInItsOwnSlotAndEquipSwitchesBack) {
    EquipScreen t;
    // Exactly the price of the craft below, so the purse ends at 0 and the later switch back has
    // to be free.
    t.open(200, 200);
    t.select(1, 1);  // Shotgun, not owned
    t.hold(kCraftX, kCraftY, 100);
    EXPECT_TRUE(equip_owned(t.g(), 1, 1));
    // Crafting equips at once, in the item's own slot: slot 1 goes from item 0 to 1 while slot 0
    // keeps its weapon.
    EXPECT_EQ(t.g().Equip, (std::array<int, 3>{0, 1, -1}));
    EXPECT_EQ(t.g().Coin, 0);
    EXPECT_EQ(t.g().LIST_Equip[1], (std::vector<int>{0, 1}));
    EXPECT_EQ(t.count("o_equip_1_1"), 1U);
    EXPECT_EQ(t.count("o_equip_0_0"), 1U);

    // Slot 1 is still selected, so tapping the item is enough. Equipping then takes a tap, not a
    // hold.
    t.tap(t.item_x(0), t.item_y(0));  // Missiles, owned
    t.tap(kEquipX, kEquipY);
    EXPECT_EQ(t.g().Equip, (std::array<int, 3>{0, 0, -1}));
    EXPECT_EQ(t.count("o_equip_1_0"), 1U);
    EXPECT_EQ(t.count("o_equip_1_1"), 0U);
    EXPECT_EQ(t.g().LIST_Equip[1], (std::vector<int>{0, 1}));

    t.select(0, 0);  // the equipped laser: its button reads Equipped and does nothing
    t.tap(kEquipX, kEquipY);
    EXPECT_EQ(t.g().Equip, (std::array<int, 3>{0, 0, -1}));
}

TEST(EquipmentScreen, TheRailGunIsShownButNeitherCraftedUpgradedNorEquipped) {
    for (const bool owned : {false, true}) {  // owned: a save from before it was taken off sale
        EquipScreen t;
        if (owned) t.g().ARY_Equip[1][3][kEquipOwned] = 1;
        t.open(5000, 5000);
        t.tap(t.slot_x(), t.slot_y(1));
        std::vector<std::string> texts;
        t.touch_down(t.item_x(3), t.item_y(3));
        for (int frame = 0; frame < 3; ++frame) {
            t.step();
            t.touch_up();
            const auto drawn = t.renderer().texts();
            texts.insert(texts.end(), drawn.begin(), drawn.end());
        }
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Not Yet Available"), texts.end());
        for (const char* control : {"Hold to Craft", "Hold to Upgrade", "Equip"})
            EXPECT_EQ(std::find(texts.begin(), texts.end(), control), texts.end()) << control;
        for (const auto& [x, y] : {std::pair{kCraftX, kCraftY}, {kStat1X, kStat1Y}, {kEquipX, kEquipY}}) {
            t.hold(x, y, 120);
            t.tap(x, y);
        }
        EXPECT_EQ(t.g().Coin, 5000);
        EXPECT_EQ(t.g().Scrap, 5000);
        EXPECT_EQ(t.g().Equip[1], 0) << "the missiles stay equipped";
        EXPECT_EQ(t.level(1, 3, 1), 0);
    }
}

TEST(EquipmentScreen, AnEmptySlotSelectsNoItemAndOffersNoControl) {
    EquipScreen t;
    t.open(5000, 5000);
    // The fixture fills only slots 0 and 1, so slot 2 has no equipped item to select.
    t.tap(t.slot_x(), t.slot_y(2));
    EXPECT_EQ(t.screen()->Equip_Select_, -1);
    // Long enough to craft if an item were selected.
    t.hold(kCraftX, kCraftY, 100);
    EXPECT_FALSE(equip_owned(t.g(), 2, 0));
    EXPECT_EQ(t.g().Coin, 5000);
}

TEST(EquipmentScreen, AHoldPlaysTheUpgradingSoundUntilItEnds) {
    EquipScreen t;
    t.open(5000, 5000);
    t.touch_down(kStat1X, kStat1Y);
    t.step(10);
    EXPECT_EQ(t.plays("snd_upgrading"), 1);
    t.touch_up();
    // The lifted finger needs a frame to be seen before the sound can be gone.
    t.step(2);
    EXPECT_EQ(t.plays("snd_upgrading"), 0);
}

TEST(EquipmentScreen, LeavingByTheHomeIconSavesAndTheSaveReloadsWhole) {
    const auto dir = std::filesystem::temp_directory_path() / "zv_equipment_screen_save";
    // Clears what an interrupted run may have left, which the first game could otherwise load.
    std::filesystem::remove_all(dir);
    {
        // The block ends this game before the second one opens the same directory.
        EquipScreen t({.save_dir = dir});
        t.open(5000, 5000);
        t.hold(kStat1X, kStat1Y, 100);
        t.select(1, 2);  // Bolter
        t.hold(kCraftX, kCraftY, 100);
        // Values changed only in memory, among them a name with a non-ASCII letter, so that the
        // reload tests more than equipment and money.
        t.g().CompanyName = "Ωmega Ltd";
        t.g().Ship = 2;
        t.g().Engineer = 3;
        // Removes any save written by the steps so far; the file found below must then come from
        // leaving the screen.
        std::filesystem::remove(dir / "savedgame1.save");
        t.tap(120, 1820);
        EXPECT_EQ(t.g().Gamestate, Idle);
        ASSERT_TRUE(std::filesystem::exists(dir / "savedgame1.save"));
    }
    TestGame again({.save_dir = dir});
    again.step(4);  // boot and load
    Globals& g = again.g();
    EXPECT_EQ(equip_level(g, 0, 0, 1), 1);
    EXPECT_TRUE(equip_owned(g, 1, 2));
    EXPECT_EQ(g.Equip[1], 2);
    // One upgrade at 250 and one craft at 200 leave 4550.
    EXPECT_EQ(g.Coin, 5000 - 250 - 200);
    EXPECT_EQ(g.CompanyName, "Ωmega Ltd");
    EXPECT_EQ(g.Ship, 2);
    EXPECT_EQ(g.Engineer, 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// The button picture the panel drew last (Craft, or Equip under the stats' buttons), in panel
// pixels: its inked box's left, right and middle row.
struct Drawn {
    double left, right, y;
};
Drawn drawn_button(EquipScreen& t) {
    t.screen()->UpdateScreen_ = 1;  // the panel drawn again in the next frame
    t.step();
    const SpriteIndex button = t.world().sprite("s_gui_button_0");
    const SpriteInfo* info = t.world().assets().sprite_info(button);
    const auto& calls = t.renderer().calls;
    for (auto c = calls.rbegin(); c != calls.rend(); ++c)
        if (c->kind == DrawCall::Kind::Sprite && c->sprite == button && c->target != kNoAsset && info)
            return {c->x - info->xorig + info->bbox.left, c->x - info->xorig + info->bbox.right, c->y};
    ADD_FAILURE() << "no button drawn on the panel";
    return {0, 0, 0};
}

TEST(EquipmentScreen, CraftAndEquipAnswerNearBothEndsOfTheirPictures) {
    for (const bool left_end : {true, false}) {
        SCOPED_TRACE(left_end ? "left end" : "right end");
        EquipScreen t;
        t.open(200, 200);
        t.select(1, 1);  // Shotgun, not owned: Hold to Craft
        Drawn b = drawn_button(t);
        const double inset = 12;
        t.hold(t.sx(left_end ? b.left + inset : b.right - inset), t.sy(b.y), 100);
        EXPECT_TRUE(equip_owned(t.g(), 1, 1));

        t.tap(t.item_x(0), t.item_y(0));  // Missiles, owned: Equip
        b = drawn_button(t);
        t.tap(t.sx(left_end ? b.left + inset : b.right - inset), t.sy(b.y));
        EXPECT_EQ(t.g().Equip[1], 0);
    }
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// The weapons made by a craft or an Equip keep their gauges and the shield's button for
// the flight: none of them shows over the equipment screen.
TEST(EquipmentScreen, WeaponsMadeOnTheScreenDrawNoGaugesOverIt) {
    EquipScreen t;
    t.open(200, 200);
    const auto gauges = [&] {
        int n = 0;
        const SpriteIndex shield = t.world().sprite("s_equip_2_HUD");
        for (const DrawCall& c : t.renderer().calls)
            if ((c.kind == DrawCall::Kind::Text && (c.text == "P" || c.text == "S")) ||
                (c.kind == DrawCall::Kind::Sprite && c.sprite == shield))
                ++n;
        return n;
    };
    t.select(1, 1);  // Shotgun: crafted and equipped
    t.hold(590, 500, 100);
    ASSERT_TRUE(equip_owned(t.g(), 1, 1));
    EXPECT_EQ(gauges(), 0);
    t.g().ARY_Equip[2][0][0] = 1;  // the shield, owned: Equip
    t.select(2, 0);
    t.tap(540, 800);
    ASSERT_EQ(t.g().Equip[2], 0);
    t.step();
    EXPECT_EQ(gauges(), 0);
}

}  // namespace
}  // namespace zv::test
