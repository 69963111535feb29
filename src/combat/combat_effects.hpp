#pragma once
// Effects and lookups the combat objects share: explosions, smoke puffs, particle
// bursts, and the box a shape-less projectile or enemy collides with.
#include "core/game.hpp"

namespace zv {

// A one-shot explosion animation with a random rotation in [0, 359).
void combat_explosion(Game& game, const char* sprite, double speed, double x, double y, double xscale, double yscale,
                      const char* sound);
// A silent one-shot animation at a given angle.
void combat_animation(Game& game, const char* sprite, double speed, double x, double y, double xscale, double yscale,
                      double angle);
// The engine-style smoke puff: one soft particle of that colour, size as the puff's scale.
void combat_smoke(Game& game, double x, double y, double size, Color colour);
// n particles of a type into ps_ceil; nothing when either is missing.
void combat_burst(Game& game, int particle_type, double x, double y, int n);
// A trail of that type through points (head first, `apart` frames between them) into
// ps_ceil for this frame's draw; nothing when either is missing.
void combat_trail(Game& game, int particle_type, const float* xs, const float* ys, int n, float apart);
// The hero bullet's trail spark: slows with a random kick, turns, is drawn along its
// motion and fades through three colours; the game's own has no gravity.
ParticleType bullet_trail_type(SpriteIndex shape, float gravity = 0);
// The hero bullet's trail type (drawn as a strip), made on first use.
int combat_bullet_trail(Game& game);
// A carrier's warning: large half-transparent yellow text in the middle of the screen.
void combat_warning(Game& game, const char* text);

// An instance whose sprite has no shape (an unknown name) collides as a 40 x 40 box.
void fit_default_box(Instance& i);

// Every active instance of the object or family named, by the registry's name; none for unknown names.
std::vector<InstanceId> instances_named(World& w, std::string_view name);

}  // namespace zv
