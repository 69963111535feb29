/*
 * Runs the background particles. A request only stores the wanted ambience in Globals and sets
 * timer 0; the alarm then compares it with the one in force and rebuilds the floor system's
 * streams if they differ. The emitters are made once in create and reused for each change.
 */
#include "effects/sys_particles.hpp"

#include "data/particle_types.hpp"

namespace zv {
namespace {
constexpr float kDustMargin = 100;
}

void sys_Particles::create() {
    Globals& G = g();
    G.particle_ambience_ = 0;
    // Differs from the requested 0, so the first alarm does not take the ambience as already
    // applied.
    part_ambience_ = -1;
    scr_particle_system(game());
    ParticleSystem* floor = world().particle_system(G.ps_floor);
    const float cx = static_cast<float>(G.ScreenW / 2), cy = static_cast<float>(G.ScreenH / 2);
    pe_Falling_Dots_ = floor->emitter_create();
    // A band just above the top edge, 100 px past either side: on wide screens as well as on the design canvas.
    const float sw = static_cast<float>(G.ScreenW);
    floor->emitter_region(pe_Falling_Dots_, -kDustMargin, sw + kDustMargin, -100, 0, EmitterShape::Rectangle,
                          EmitterDistribution::Linear);
    pe_Warp_Dots_ = floor->emitter_create();
    floor->emitter_region(pe_Warp_Dots_, cx - 10, cx + 10, cy - 10, cy + 10, EmitterShape::Rectangle,
                          EmitterDistribution::Linear);
    pe_HyperWarp_ = floor->emitter_create();
    floor->emitter_region(pe_HyperWarp_, cx - 10, cx + 10, cy - 10, cy + 10, EmitterShape::Rectangle,
                          EmitterDistribution::Linear);
    set_timer(0, 1);
}

void sys_Particles::alarm(int timer) {
    if (timer != 0) return;
    Globals& G = g();
    if (part_ambience_ == G.particle_ambience_) return;
    part_ambience_ = G.particle_ambience_;
    ParticleSystem* floor = world().particle_system(G.ps_floor);
    if (!floor) return;
    floor->clear();
    // Both streams are set to 0 first, so the previous ambience stops emitting; a number other
    // than 0 or 1 leaves both silent.
    floor->emitter_stream(pe_Falling_Dots_, G.pt_Falling_Dots, 0);
    floor->emitter_stream(pe_Warp_Dots_, G.pt_Warp_Dots, 0);
    if (part_ambience_ == 0)
        floor->emitter_stream(pe_Falling_Dots_, G.pt_Falling_Dots, 1);
    else if (part_ambience_ == 1)
        floor->emitter_stream(pe_Warp_Dots_, G.pt_Warp_Dots, 4);
    // Pre-run so the new ambience fills the screen from its first visible frame.
    floor->advance(10 * world().fps());
}

void sys_Particles::clean_up() {
    Globals& G = g();
    for (int* ps : {&G.ps_floor, &G.ps_mid, &G.ps_ceil}) {
        world().particle_system_destroy(*ps);
        *ps = -1;
    }
}

// Several requests before the alarm collapse into the last one.
void scr_particle_ambience(Game& game, int n) {
    game.g().particle_ambience_ = n;
    if (auto* p = game.world().first_instance<sys_Particles>()) p->set_timer(0, 1);
}

}  // namespace zv
