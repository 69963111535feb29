#pragma once
// A game in play with the hero at the centre and the state set to Combat without a
// director, so a test decides which enemies exist; weapons are made the game's way,
// by equipping, and the finger comes through the harness's touch.
#include <gtest/gtest.h>

#include "combat/combat_effects.hpp"
#include "combat/families.hpp"
#include "combat/o_hero.hpp"
#include "core/gamestate.hpp"
#include "equipment/weapons/weapons.hpp"
#include "game/campaign_bridge.hpp"
#include "game/sys_game.hpp"
#include "harness/test_game.hpp"

namespace zv::test {

// Holds still where it is put; a 40 x 40 box without art.
class Dummy final : public o_enemyPar {
    ZV_OBJECT(Dummy, o_enemyPar)
public:
    void step() override { check_killed(); }
};

// Sprites the weapons draw that the generated art may not have yet: stand-ins, so
// a test can see them drawn. Names the catalogue already has are left alone.
inline void ensure_sprites() {
    AssetCatalog& a = assets();
    for (const char* name : {"s_shield", "s_muzzleflash", "s_rocket_fire", "s_equip_0", "s_equip_1", "s_equip_2",
                             "s_equip_2_HUD", "s_triangle", "s_bullet_1_1", "s_bullet_1_2"}) {
        if (a.sprite(name) != kNoAsset) continue;
        SpriteInfo s;
        s.name = name;
        s.frames = 4;
        s.width = s.height = 40;
        s.xorig = s.yorig = 20;
        s.bbox = Rect{0, 0, 40, 40};
        a.add_sprite(s);
    }
}

struct Armed : TestGame {
    Armed() : TestGame(prepared()) {
        step(4);                    // boot, controller, backdrop, main menu
        g().Milestone = 1000;       // past the tutorial, which would grant its own weapons
        scr_Play(game(), Arrived);  // as the new-game introduction does
        step();
        hero = world().find<o_Hero>(g().Hero);
        g().Gamestate = Combat;
        step();
    }
    static TestGameOptions prepared() {
        ensure_sprites();
        return {};
    }

    // Equips the item at those levels; the activation makes its weapon.
    template <class W>
    W* equip(int slot, int item, int level1 = 0, int level2 = 0) {
        auto& row = g().ARY_Equip[static_cast<std::size_t>(slot)][static_cast<std::size_t>(item)];
        row[1] = level1;
        row[2] = level2;
        g().Equip[static_cast<std::size_t>(slot)] = item;
        scr_Equip_activate(game());
        return world().first_instance<W>();
    }
    Dummy* dummy(double dx, double dy, double hp = 1e9) {
        const InstanceId id = world().create<Dummy>(dx, dy);
        auto* d = world().find<Dummy>(id);
        d->Hp_ = hp;
        fit_default_box(*d);
        return d;
    }
    // A finger that steers the ship without moving it sideways: the target lies 350 px above.
    void steer() { touch_down(hero->x, hero->y + 350); }
    int sounds_started(const char* name) {
        int n = 0;
        const SoundIndex s = world().sound(name);
        for (const VoiceState& v : audio().last)
            if (v.sound == s) ++n;
        return n;
    }
    std::size_t drawn(const char* sprite) {
        std::size_t n = 0;
        const SpriteIndex s = world().sprite(sprite);
        for (const DrawCall& c : renderer().calls)
            if (c.kind == DrawCall::Kind::Sprite && c.sprite == s) ++n;
        return n;
    }
    o_Hero* hero = nullptr;
};

}  // namespace zv::test
