#include "combat/o_hero.hpp"

#include "combat/combat_effects.hpp"
#include "core/gamestate.hpp"

namespace zv {
namespace {

// A new particle type is registered on every call, so create() calls this once per hero and keeps
// the id.
int make_exhaust_type(World& w) {
    ParticleType t;
    t.shape = w.sprite("s_pt_flare");
    t.set_size(0.45F, 0.8F, 0, 0)
        .set_color3(Color{255, 255, 128}, Color{194, 217, 67}, c_black)
        .set_alpha3(0.6F, 1, 0)
        .set_speed(1.93F, 2.62F, 0.03F, 0)
        .set_direction(0, 359, 0, 0)
        .set_gravity(20, 270)
        .set_orientation(0, 0, 0, 0, false)
        .set_blend(true)
        .set_life(47, 75);
    return w.particle_type_create(t);
}

bool flame_shown(GameState state) {
    return state != Warp && state != HyperWarp;
}

bool exhaust_shown(GameState state) {
    return state == Idle || state == Arrived || state == Combat || state == MiningRun;
}

}  // namespace

void o_Hero::create() {
    o_allyPar::create();
    sprite_index = world().sprite("s_rocket");
    image_speed = 0;
    image_index = g().Ship;  // the chosen ship style
    depth = g().L_hero;
    pt_exhaust_ = make_exhaust_type(world());
}

void o_Hero::begin_step() {
    o_allyPar::begin_step();
    World& w = world();
    // The weapons fire from the ship.
    w.each<o_equipPar>([&](o_equipPar& weapon) {
        weapon.x = x;
        weapon.y = y;
    });
    // The snare is only read here. While it lasts, two bursts a frame appear 50 to 150 px below
    // the ship's position and up to 50 px to either side.
    if (g().Snare > 0) {
        Random& r = w.random();
        for (int i = 0; i < 2; ++i) {
            const double u = r.real(-50, 50);
            const double v = r.real(-50, 50);
            combat_burst(game(), g().pt_e10, x + u, y + 100 + v, 1);
        }
    }
}

void o_Hero::draw() {
    World& w = world();
    Random& r = w.visual_random();
    Draw& d = draw_api();
    const Globals& G = g();
    const SpriteInfo* ship = w.assets().sprite_info(sprite_index);
    const double h = ship ? ship->height : 0;

    if (flame_shown(G.Gamestate)) {
        double across = 1, along = 1;
        if (G.shipcontrol) {
            const double s = r.real(1.5, 2.5);
            across = 0.75 * s;
            along = s;
        } else {
            along = r.real(1, 1.5);
        }
        d.sprite_ext(w.sprite("s_rocket_fire"), 0, x, y + h / 2.5, across, along, 0, c_white, 1);
    }
    d.sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, c_white, 1);
    if (exhaust_shown(G.Gamestate)) {
        const double spread = r.real(0, h / 2);
        if (ParticleSystem* ps = w.particle_system(G.ps_mid))
            ps->burst(pt_exhaust_, static_cast<float>(x), static_cast<float>(y + h / 3 + spread), 1);
    }
    if (Flash_ > 0) {
        d.shader_set_flash(Flash_);
        d.sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, c_white, 1);
        d.shader_reset();
    }
    if (G.invincible && G.Gamestate == Combat) d.sprite_ext(w.sprite("s_shield"), 0, x, y, 1, 1, 0, c_white, 1);
}

}  // namespace zv
