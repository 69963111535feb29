#pragma once
// A booted game with the hero parked at the screen centre on a fresh star map, ready
// to jump, and a stand-in tutorial controller whose timer the warp arms.
#include <gtest/gtest.h>

#include "core/gamestate.hpp"
#include "harness/test_game.hpp"
#include "starmap/overworld.hpp"
#include "travel/props.hpp"
#include "travel/sys_hyperwarp.hpp"
#include "travel/sys_warp.hpp"

namespace zv::test {

class TutorialStandIn : public GameObject {
public:
    static const ObjectType& static_type() {
        static const ObjectType t{"sys_Tutorial", &GameObject::static_type()};
        return t;
    }
    const ObjectType& type() const override { return static_type(); }
};

struct Jump : TestGame {
    Jump() {
        world().registry().add<TutorialStandIn>();
        step(4);  // past the start-up: a new game's map, at the main menu
        g().Hero = world().create_by_name("o_Hero", cx(), cy());
        g().Gamestate = Navigation;
    }
    double cx() { return g().ScreenW / 2; }
    double cy() { return g().ScreenH / 2; }
    // The navigation screen's warp: the selection is stored, then the state requested.
    void warp_to(int selected) {
        g().Overworld_Selected = selected;
        scr_Gamestate(game(), Warp);
    }
    void hyperwarp_to(int biome, int faction) {
        g().Biome = biome;
        g().Faction = faction;
        scr_Gamestate(game(), HyperWarp);
    }
    warp_sequence* jump() {
        if (auto* w = find<sys_Warp>()) return w;
        return find<sys_HyperWarp>();
    }
    o_prop_planet* planet() { return jump() ? world().find<o_prop_planet>(jump()->planet_) : nullptr; }
    InstanceId rock_at(double x, double y, double scale) {
        const InstanceId id = world().create<o_prop_rock>(x, y);
        world().find<o_prop_rock>(id)->scale_ = scale;
        return id;
    }
};

}  // namespace zv::test
