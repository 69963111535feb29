/*
 * Registers the particle systems and particle types with the game's world and stores their ids in
 * the globals, where effects can pick them up. Each type is put together by chained setters on a
 * temporary value and then handed to the world, which returns the id. Nothing is emitted here, so
 * this must run before any code that uses those ids, and the sprites must be known to the world by
 * then. Running it again overwrites the stored ids.
 */
#include "data/particle_types.hpp"

#include "core/game.hpp"

namespace zv {
namespace {
// Shared by the falling dots and the middle colour of pt_hitflare_1, so a change here shows in
// both.
constexpr Color kSilver{192, 192, 192};
}

void scr_particle_system(Game& game) {
    World& w = game.world();
    Globals& G = game.g();
    // The depth can only be set once the system exists, so the id is created first and then used
    // to reach the system.
    auto system = [&](double depth) {
        const int ps = w.particle_system_create();
        w.particle_system(ps)->depth = depth;
        return ps;
    };
    // The names run against the numbers: ps_floor has the lowest depth and ps_ceil the highest. Go
    // by the depth value when choosing a system for an effect.
    G.ps_floor = system(-1600);
    G.ps_mid = system(-450);
    G.ps_ceil = system(-100);

    // Looked up once and reused, since several types share a shape: the circle alone serves four
    // of them.
    const SpriteIndex pixel = w.sprite("s_pt_pixel"), square = w.sprite("s_pt_square"), line = w.sprite("s_pt_line"),
                      circle = w.sprite("s_pt_circle"), sphere = w.sprite("s_pt_sphere"),
                      flare = w.sprite("s_pt_flare"), streak = w.sprite("s_pt_streak");
    // Each type starts from a fresh ParticleType with only its shape set, so whatever a chain
    // leaves out keeps the struct's default. The two flashes, for example, set no speed, direction
    // or orientation.
    auto type = [&](SpriteIndex shape) {
        ParticleType t;
        t.shape = shape;
        return t;
    };

    // Life, direction and angle have equal lower and upper bounds, so the dots differ only in size
    // and speed. Even the slowest, at 15 for 1000 steps, covers a distance of 15000.
    G.pt_Falling_Dots = w.particle_type_create(type(pixel)
                                                   .set_size(3, 6, 0, 0)
                                                   .set_color1(kSilver)
                                                   .set_alpha1(0.75)
                                                   .set_life(1000, 1000)
                                                   .set_speed(15, 28, 0, 0)
                                                   .set_direction(270, 270, 0, 0)
                                                   .set_gravity(0, 270)
                                                   .set_orientation(270, 270, 0, 0, false));
    // Drawn as light streaks along their flight, so the warp reads as stars rushing past;
    // the random image angle is still drawn, which keeps every later draw the same.
    G.pt_Warp_Dots = w.particle_type_create(type(streak)
                                                .set_size(3, 6, 0.2f, 0)
                                                .set_color3(c_black, c_white, c_white)
                                                .set_alpha3(1, 1, 1)
                                                .set_blend(true)
                                                .set_streak(4)
                                                .set_life(60, 60)
                                                .set_speed(15, 40, 0, 0)
                                                .set_direction(0, 360, 0, 0)
                                                .set_gravity(0, 0)
                                                .set_orientation(0, 360, 0, 0, false));
    // Opacity climbs from 0.3 to 0.5 and then falls to 0, so the flash swells and fades instead of
    // cutting off. It grows by 0.4 a step, adding about 2 to its size over the longest life of 5.
    G.pt_flash1 = w.particle_type_create(type(sphere)
                                             .set_size(2.5f, 4.2f, 0.4f, 0)
                                             .set_color2(c_white, Color{0, 128, 0})
                                             .set_alpha3(0.3f, 0.5f, 0)
                                             .set_blend(true)
                                             .set_life(3, 5));
    // Shares its opacity curve and life with pt_flash1 but shrinks slightly: 0.04 a step takes off
    // only 0.2 in 5 steps, so the change shows mainly in the colours.
    G.pt_flash2 = w.particle_type_create(type(sphere)
                                             .set_size(3.5f, 4.5f, -0.04f, 0)
                                             .set_color3(c_white, c_yellow, c_red)
                                             .set_alpha3(0.3f, 0.5f, 0)
                                             .set_blend(true)
                                             .set_life(3, 5));
    // Fragments fly straight out in all directions, as gravity and the speed change are both 0.
    // Speed times life puts their reach between 10 x 10 = 100 and 20 x 30 = 600. Opacity ends at
    // 0.17, not 0, so they are still faintly visible when they expire.
    G.pt_explosion_particle1 = w.particle_type_create(type(square)
                                                          .set_size(0.05f, 0.25f, 0, 0)
                                                          .set_color3(c_white, c_white, c_red)
                                                          .set_alpha3(1, 0.7f, 0.17f)
                                                          .set_life(10, 30)
                                                          .set_speed(10, 20, 0, 0)
                                                          .set_direction(0, 360, 0, 0)
                                                          .set_gravity(0, 0)
                                                          .set_orientation(0, 359, 0, 0, false));
    // Directions from 88 to 92 make a narrow jet around 90, with a wiggle of 1 to loosen it.
    // Opacity stays at 1 throughout, so ageing shows only in the colours, from yellow through
    // silver to black.
    G.pt_hitflare_1 = w.particle_type_create(type(flare)
                                                 .set_size(0.2f, 0.65f, 0, 0)
                                                 .set_color3(c_yellow, kSilver, c_black)
                                                 .set_alpha3(1, 1, 1)
                                                 .set_life(40, 80)
                                                 .set_speed(13, 15, 0, 0.1f)
                                                 .set_direction(88, 92, 0, 1)
                                                 .set_gravity(0, 90)
                                                 .set_orientation(0, 0, 0, 0, false));
    // The scale stretches the shape to 3.5 by 0.2, a thin streak. The final true makes the angle
    // relative to the direction of flight, so with an angle of 0 each streak lies along its own
    // path.
    G.pt_lines = w.particle_type_create(type(line)
                                            .set_size(0.25f, 0.7f, 0, -0.25f)
                                            .set_scale(3.5f, 0.2f)
                                            .set_color3(Color{255, 255, 128}, Color{62, 16, 68}, Color{65, 146, 90})
                                            .set_alpha3(0.96f, 0.69f, 0.01f)
                                            .set_blend(true)
                                            .set_life(34, 60)
                                            .set_speed(2.49f, 3.38f, 0.01f, 0)
                                            .set_direction(0, 359, 0, 0)
                                            .set_gravity(0, 270)
                                            .set_orientation(0, 0, 0, 0, true));
    // Starts as a fan 69 degrees wide, from 133 to 202, and turns by 1 degree a step. Growth
    // dominates: 0.29 a step adds about 11 over 38 steps to a starting size below 0.5. Slowing by
    // 0.11 a step costs at most 4.4 in 40 steps, so even the slowest particle, at 8.9, is still
    // moving at the end, apart from wiggle. Opacity rises with age, so it is at its strongest when
    // the particle expires.
    G.pt_force = w.particle_type_create(type(circle)
                                            .set_size(0.1f, 0.47f, 0.29f, 0)
                                            .set_scale(3.3f, 3.64f)
                                            .set_color3(Color{249, 255, 33}, Color{128, 255, 255}, Color{0, 64, 0})
                                            .set_alpha2(0.1f, 0.36f)
                                            .set_life(38, 40)
                                            .set_speed(8.9f, 10.96f, -0.11f, 5)
                                            .set_direction(133, 202, -1, 4)
                                            .set_gravity(0, 270)
                                            .set_orientation(37, 180, 0.4f, 0, false));
    // Slowing by 0.2 a step uses up the starting speed in about 13 steps for the slowest particle
    // and 33 for the fastest. Both fall within the shortest life of 49, so the outward burst is
    // spent before the particles fade.
    G.pt_e10 = w.particle_type_create(type(circle)
                                          .set_size(0.1f, 0.72f, 0, 0)
                                          .set_scale(2.69f, 2.36f)
                                          .set_color3(Color{128, 255, 255}, c_blue, Color{44, 45, 18})
                                          .set_alpha3(0.68f, 0.32f, 0.09f)
                                          .set_blend(true)
                                          .set_life(49, 59)
                                          .set_speed(2.61f, 6.48f, -0.2f, 0)
                                          .set_direction(0, 359, -1, 0)
                                          .set_gravity(0, 270)
                                          .set_orientation(0, 0, 0, 0, false));
    // A short-lived relative of pt_e10 that curves the other way, by +1 a step. It loses at most
    // 1.2 of its speed in 12 steps, less than the lowest start of 1.48, so it moves outward until
    // it expires. The random angle is added to the direction of flight.
    G.pt_e11 = w.particle_type_create(type(circle)
                                          .set_size(1, 1, 0.01f, 0)
                                          .set_scale(2, 2)
                                          .set_color3(Color{128, 255, 255}, Color{128, 0, 255}, Color{64, 0, 64})
                                          .set_alpha3(0.7f, 0.35f, 0.1f)
                                          .set_blend(true)
                                          .set_life(11, 12)
                                          .set_speed(1.48f, 4.57f, -0.1f, 0)
                                          .set_direction(0, 359, 1, 0)
                                          .set_gravity(0, 270)
                                          .set_orientation(0, 359, 0, 0, true));
    // The only type here with a gravity other than 0: 5 a step toward 270, the direction in which
    // pt_Falling_Dots travel. No speed is set, so this pull drives the motion, adding up to 500
    // over the fixed life of 100 steps.
    G.pt_e0_1_0 = w.particle_type_create(type(line)
                                             .set_size(0.2f, 0.93f, 0, 0.25f)
                                             .set_scale(1.22f, 1)
                                             .set_color3(Color{30, 233, 21}, Color{128, 255, 255}, Color{38, 109, 79})
                                             .set_alpha3(0.85f, 0.68f, 0.06f)
                                             .set_blend(true)
                                             .set_life(100, 100)
                                             .set_direction(0, 359, 0, 0)
                                             .set_gravity(5, 270)
                                             .set_orientation(0, 0, 0, 0, false));
    // Lives from 5 to 55 steps make a cluster thin out gradually instead of vanishing at once.
    // Shrinking by 0.02 a step brings a size of 0.7 to 0.8 down to zero after 35 to 40 steps,
    // wiggle aside, so the longest-lived particles dwindle away before their time is up.
    G.pt_e0_1_1 = w.particle_type_create(type(circle)
                                             .set_size(0.7f, 0.8f, -0.02f, 0.05f)
                                             .set_scale(3.75f, 3.73f)
                                             .set_color3(Color{128, 255, 128}, c_green, Color{28, 46, 32})
                                             .set_alpha3(0.7f, 0.66f, 0.02f)
                                             .set_blend(true)
                                             .set_life(5, 55)
                                             .set_direction(0, 359, 0, 0)
                                             .set_gravity(0, 270)
                                             .set_orientation(0, 0, 0, 0, true));
}

}  // namespace zv
