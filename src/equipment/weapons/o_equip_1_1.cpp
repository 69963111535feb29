// Shotgun: held 80 frames while loaded, it fires a five-pellet fan; lifting the
// finger earlier loses the charge but keeps the shells.
#include <algorithm>

#include "combat/shots.hpp"
#include "core/gamestate.hpp"
#include "core/utilities.hpp"
#include "equipment/weapons/weapons.hpp"

namespace zv {
namespace {
// The timers form a cycle: recharge loads the gun, a full charge starts the fire timer, and firing
// starts the recharge again.
constexpr int kChargeTimer = 0, kFireTimer = 1, kRechargeTimer = 2;
struct Pellet {
    double dx, heading;
};
// Heading 90 is straight up. Offsets and headings lean the same way, so the pellets spread apart
// and never cross.
constexpr Pellet kFan[] = {{-40, 100}, {-20, 95}, {0, 90}, {20, 85}, {40, 80}};
}  // namespace

void o_equip_1_1::create() {
    weapon_created(*this, 1, 1);
    Damage_ = weapon_stat(g(), 1, 1, 1, 30);
    recharge_ = std::clamp(whole_frames(weapon_stat(g(), 1, 1, 2, 60)), 0, 60);
    loaded_ = false;
    // The gun starts unloaded, so even the first shot waits for a full recharge.
    set_timer(kRechargeTimer, recharge_);
}

void o_equip_1_1::alarm(int timer) {
    switch (timer) {
        case kRechargeTimer:
            loaded_ = true;
            break;
        case kChargeTimer:
            // Firing waits one more frame, and Action_ is checked again there.
            set_timer(kFireTimer, 1);
            break;
        case kFireTimer: {
            if (Action_) {
                World& w = world();
                const SpriteIndex pellet = w.sprite("s_bullet_1_1");
                for (const Pellet& p : kFan)
                    scr_make_bullet(game(), kHeroSide, x + p.dx, y, pellet, 100, p.heading, Damage_);
                w.audio().play(w.sound("snd_shotgun"), false);
            }
            // Spent even when the finger left on this very frame.
            set_timer(kRechargeTimer, recharge_);
            loaded_ = false;
            break;
        }
        default:
            break;
    }
}

void o_equip_1_1::step() {
    weapon_copy_hero_scale(*this);
    const Globals& G = g();
    if (G.Gamestate != Combat) {
        Action_ = false;
        return;
    }
    Action_ = G.k_TOUCH0_HOLD && G.shipcontrol;
    if (Action_ && loaded_) {
        // Started only when it isn't running: setting it on every held frame would keep pushing
        // the shot away.
        if (timer(kChargeTimer) < 0) set_timer(kChargeTimer, kCharge);
    } else {
        // Stops the timer, so the next hold charges from the beginning.
        set_timer(kChargeTimer, -1);
    }
}

void o_equip_1_1::draw() {
    draw_self();
    if (timer(kChargeTimer) < 0) return;
    const double p = std::clamp((kCharge - timer(kChargeTimer)) / static_cast<double>(kCharge), 0.0, 1.0);
    Draw& d = draw_api();
    d.set_color(g().GuiColor[1]);
    d.set_alpha(static_cast<float>(p));
    // The aiming lines close in with the charge: halfway they stand at 55 and 125 degrees, and at
    // full charge at 80 and 100, the headings of the outermost pellets.
    const double right = 30 + 50 * p, left = 150 - 50 * p;
    // Drawing the same lines twice makes them stronger while their alpha is still below 1.
    for (int twice = 0; twice < 2; ++twice) {
        d.line_width(x + 50, y, x + lengthdir_x(2000, right), y + lengthdir_y(2000, right), 2);
        d.line_width(x - 50, y, x - 50 + lengthdir_x(2000, left), y + lengthdir_y(2000, left), 2);
    }
    d.set_alpha(1);
    d.set_color(c_white);
}

}  // namespace zv
