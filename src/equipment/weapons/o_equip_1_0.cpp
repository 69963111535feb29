// Missiles: each lifted finger launches four missiles when loaded; the lock-on
// triangles close in on every enemy while the launcher waits.
#include <algorithm>

#include "combat/hero_projectiles.hpp"
#include "combat/obj_mine.hpp"
#include "core/gamestate.hpp"
#include "core/utilities.hpp"
#include "core/widgets.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {
namespace {
// Landing offsets from the ship. With the random 50 px either way, the first falls within -350 to
// -250 and the second within -200 to -100, so the missiles keep their order and don't share a
// spot.
constexpr double kOffsets[4] = {-300, -150, 150, 300};
}

void o_equip_1_0::create() {
    weapon_created(*this, 1, 0);
    Damage_ = weapon_stat(g(), 1, 0, 1, 50);
    reload_ = std::clamp(whole_frames(weapon_stat(g(), 1, 0, 2, 450)), 0, 450);
    Action_ = true;
    targets_.clear();
    // Triangle distance, which shrinks by 10 per draw down to 100: 30 draws from here, but only 15
    // from the 250 set after a launch.
    lockon_ = 400;
    set_timer(0, 1);
}

void o_equip_1_0::alarm(int timer) {
    if (timer == 0) world().audio().play(world().sound("snd_rocketload"), false);
}

void o_equip_1_0::step() {
    World& w = world();
    Globals& G = g();
    weapon_copy_hero_scale(*this);
    // Rebuilt on every step, so enemies that are gone drop out. Mines are enemies too, but get
    // neither a lock nor a missile.
    targets_.clear();
    for (InstanceId id : w.all<o_enemyPar>())
        if (!w.find<obj_mine>(id)) targets_.push_back(id);

    if (!G.ActivateEquip[1]) return;
    G.ActivateEquip[1] = false;  // a lift during the reload is spent here
    if (!loaded() || !Action_) return;
    set_timer(0, reload_);
    lockon_ = 250;
    w.audio().play(w.sound("snd_missiles_out"), false);
    for (std::size_t i = 0; i < 4; ++i) {
        const double offset = kOffsets[i] + static_cast<double>(w.random().irange(-50, 50));
        // Each missile takes its own enemy while they last, and the rest go to the first: with two
        // enemies A and B the order is A, B, A, A. With none, the missiles fly without a target.
        const InstanceId target = i < targets_.size() ? targets_[i]
                                  : targets_.empty()  ? InstanceId::none()
                                                      : targets_[0];
        const InstanceId id = w.create<o_missile_01>(x, y);
        if (auto* m = w.find<o_missile_01>(id)) {
            m->gotoX_ = x + offset;
            m->gotoY_ = y;
            m->image_angle = 90;
            m->Damage_ = Damage_;
            m->target_ = target;
        }
    }
}

void o_equip_1_0::draw_gui() {
    World& w = world();
    const Globals& G = g();
    if (loaded()) {
        if (lockon_ > 100) lockon_ -= 10;
        const SpriteIndex triangle = w.sprite("s_triangle");
        Draw& d = draw_api();
        for (InstanceId id : targets_) {
            const Instance* e = w.find(id);
            if (!e) continue;
            const double gx = e->x - w.view_x, gy = e->y - w.view_y;
            for (const double a : {45.0, 165.0, 285.0})
                d.sprite_ext(triangle, 0, gx + lengthdir_x(lockon_, a), gy + lengthdir_y(lockon_, a), 1, 1, a - 180,
                             G.GuiColor[1], G.guialpha[1]);
        }
    }
    if (!flight_hud_state(G.Gamestate)) return;
    const double left = timer(0) > 0 ? timer(0) : 0;
    const double value = std::clamp(reload_ - left, 0.0, static_cast<double>(reload_));
    scr_draw_status_bar(game(), value, reload_, 1, 1, kWeaponBarBlue, StatusLabel{kNoAsset, "S"});
}

void o_equip_1_0::clean_up() {
    targets_.clear();
}

}  // namespace zv
