#pragma once
// Particle systems: types, emitters, bursts and streams, advanced once per frame
// (or N steps at once) and drawn at the system's depth in batches.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/renderer.hpp"
#include "runtime/random.hpp"

namespace zv {

class AssetCatalog;

// Every parameter a particle type can give a new particle. Ranges are drawn
// uniformly per particle; "incr" is added every step, "wiggle" is a random +-
// amount added every step on top.
struct ParticleType {
    SpriteIndex shape = kNoAsset;  // one of the base-shape sprites (pixel, square, line, circle, sphere, flare)
    float size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
    float xscale = 1, yscale = 1;
    Color colors[3] = {c_white, c_white, c_white};
    int color_stops = 1;  // 1, 2 or 3 stops, blended over the particle's life
    float alphas[3] = {1, 1, 1};
    int alpha_stops = 1;
    bool additive = false;
    int life_min = 100, life_max = 100;
    float speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
    float dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
    float grav_amount = 0, grav_dir = 270;
    float ang_min = 0, ang_max = 0, ang_incr = 0, ang_wiggle = 0;
    bool ang_relative = false;  // image angle is added to the direction of motion
    // Above 0: drawn as a streak along the motion instead, with its head at the
    // particle and as long as the way it came in this many frames; size is its width.
    float streak = 0;

    // Convenience setters mirroring how the tables read.
    ParticleType& set_size(float mn, float mx, float incr, float wiggle);
    ParticleType& set_scale(float sx, float sy);
    ParticleType& set_color1(Color a);
    ParticleType& set_color2(Color a, Color b);
    ParticleType& set_color3(Color a, Color b, Color c);
    ParticleType& set_alpha1(float a);
    ParticleType& set_alpha2(float a, float b);
    ParticleType& set_alpha3(float a, float b, float c);
    ParticleType& set_blend(bool add);
    ParticleType& set_life(int mn, int mx);
    ParticleType& set_speed(float mn, float mx, float incr, float wiggle);
    ParticleType& set_direction(float mn, float mx, float incr, float wiggle);
    ParticleType& set_gravity(float amount, float dir);
    ParticleType& set_orientation(float mn, float mx, float incr, float wiggle, bool relative);
    ParticleType& set_streak(float frames);
};

enum class EmitterShape : std::uint8_t { Rectangle, Ellipse, Diamond, Line };
enum class EmitterDistribution : std::uint8_t { Linear, Gaussian, InvGaussian };

using EmitterIndex = int;
using ParticleTypeIndex = int;

class ParticleSystem {
public:
    ParticleSystem(const std::vector<ParticleType>* types, std::uint64_t seed);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    double depth = 0;
    bool auto_update = true;
    bool auto_draw = true;

    // At a point, n particles at once.
    void burst(ParticleTypeIndex type, float x, float y, int n);
    void clear();  // removes every particle and trail
    // A trail through n points, head first, each `apart` frames older than the one before:
    // drawn at the next draw after the next step() as one strip of the type's shape and
    // blend, as wide as the shape's inked rows at its mean size grown by its size_incr with
    // age, its colour and alpha running along it as a particle's run over its (mean) life.
    // It ends where it fades past seeing. The step after drops it, so a trail is given anew
    // every frame and costs at most its n - 1 quads whatever the fight's length; when the
    // trails of one draw would pass a fixed number of quads, each is cut back from its tail
    // by the same share (keeping its head).
    void trail(ParticleTypeIndex type, const float* xs, const float* ys, int n, float apart);
    std::size_t trail_count() const;  // trails drawn at the next draw
    std::size_t count() const;

    EmitterIndex emitter_create();
    void emitter_destroy(EmitterIndex e);
    void emitter_region(EmitterIndex e, float xmin, float xmax, float ymin, float ymax, EmitterShape shape,
                        EmitterDistribution dist);
    void emitter_burst(EmitterIndex e, ParticleTypeIndex type, int n);
    // n particles every step; 0 stops the stream. Negative n: one particle with chance 1/-n per step.
    void emitter_stream(EmitterIndex e, ParticleTypeIndex type, int n);

    // One frame: the streams emit first, then every particle (new ones included) ages and moves.
    void step();
    void advance(int n);  // n frames at once, exactly as n calls of step()

    // Draws every particle, oldest first, one renderer call per run of equal shape and blend.
    // The catalogue gives the shape sprites' sizes and origins.
    void draw(Renderer& r, const AssetCatalog& assets, float offset_x, float offset_y);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv
