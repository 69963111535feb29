#pragma once
// A parked game with the equipment screen open, on a 1080 x 1920 screen, and the
// screen points of its controls.
#include <gtest/gtest.h>

#include "combat/o_hero.hpp"
#include "core/gamestate.hpp"
#include "equipment/economy.hpp"
#include "equipment/sys_equipment.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"

namespace zv::test {

struct EquipScreen : TestGame {
    explicit EquipScreen(TestGameOptions o = {}) : TestGame(o) {
        step(4);
        scr_Play(game(), Arrived);  // as the new-game introduction does
        step();
        g().Milestone = 5;
        scr_Equip(g(), 0, 0, game().hooks());
        scr_Equip(g(), 1, 0, game().hooks());
        scr_Gamestate(game(), Idle);
        step();
    }
    void open(int coin, int scrap) {
        g().Coin = coin;
        g().Scrap = scrap;
        scr_Gamestate(game(), Equipment);
        step(2);  // the first frame is locked
    }
    sys_Equipment* screen() { return find<sys_Equipment>(); }
    void tap(double x, double y) {
        touch_down(x, y);
        step();
        touch_up();
        step();
    }
    // Finger down on (x, y) for exactly `frames` frames, then lifted.
    void hold(double x, double y, int frames) {
        touch_down(x, y);
        step(frames);
        touch_up();
        step();
    }
    // Panel point to screen point: the panel's top-left is (40, 100) on this screen.
    static double sx(double px) { return px + 40; }
    static double sy(double py) { return py + 100; }
    static double slot_x() { return 420; }
    static double slot_y(int slot) { return 1195 + 130 * slot; }
    static double item_x(int n) { return 645 + 130 * (n % 3); }
    static double item_y(int n) { return 1195 + 130 * (n / 3); }
    void select(int slot, int item) {
        tap(slot_x(), slot_y(slot));
        tap(item_x(item), item_y(item));
    }
    int level(int slot, int item, int stat) { return equip_level(g(), slot, item, stat); }
    int plays(const char* sound) {
        int n = 0;
        for (const VoiceState& v : audio().last)
            if (v.sound == world().sound(sound)) ++n;
        return n;
    }
};

}  // namespace zv::test
