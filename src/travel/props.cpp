#include "travel/props.hpp"

#include <algorithm>
#include <cmath>

#include "core/gamestate.hpp"

namespace zv {
namespace {
constexpr Color kRockBrown{158, 100, 40};
constexpr double kRockShade[6] = {0.8, 0.85, 0.8, 0.75, 0.7, 0.65};
}  // namespace

void o_prop_rock::create() {
    o_propPar::create();
    scale_ = 1;
    distance_ = 1;
    depth = -200;
    sprite_index = world().sprite("s_prop_rock");
    image_speed = 0;
    image_index = static_cast<double>(world().random().irange(0, 4));
    image_angle = world().random().real(0, 359);
    direction = 270;
    image_blend = kRockBrown;
}

void o_prop_rock::step() {
    if (g().Gamestate != Warp) image_xscale = image_yscale = scale_;
    if (y > 2 * g().ScreenH) world().destroy(id());
}

void o_prop_rock::draw() {
    // The tint darkened by the layer's shade: the look of a black veil over the rock at that
    // opacity, in one draw instead of two (dozens of large rocks cross the screen at once).
    if (sprite_index == kNoAsset) return;
    const double keep = 1 - kRockShade[std::clamp(distance_, 0, 5)];
    const auto dim = [keep](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(c * keep)); };
    const Color shaded{dim(image_blend.r), dim(image_blend.g), dim(image_blend.b)};
    draw_api().sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, shaded,
                          image_alpha);
}

void o_prop_planet::create() {
    o_propPar::create();
    shade_ = 0;
    image_speed = 0;
}

void o_prop_planet::draw() {
    draw_self();
    draw_api().sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, c_black, shade_);
}

void o_far_asteroid::create() {
    o_propPar::create();
    sprite_index = world().sprite("s_far_asteroid");
    direction = 270;
    speed = world().random().real(1, 3);
    image_xscale = image_yscale = world().random().real(0.75, 1.25);
    depth = g().L_structurefar;
}

void o_far_asteroid::step() {
    if (y > 2 * g().ScreenH) world().destroy(id());
}

void scr_Generate_rock(Game& game, double y) {
    World& w = game.world();
    Globals& g = game.g();
    if (w.count<o_prop_rock>() >= kMaxRocks) return;
    Random& r = w.random();
    const int d = static_cast<int>(r.irange(0, 5));
    // Class 0 is the nearest layer: a big rock rushing past rather than a division by zero.
    const double k = d == 0 ? 0.75 : d;
    const double speed_roll = r.real(1, 1.5);
    const double speed = 10 / k * speed_roll;
    const double scale_roll = r.real(1, 1.25);
    double scale = 1 / k * scale_roll;
    if (d > 3 && r.irange(0, 3) == 3) scale = r.real(1, 1.25);
    const double x = r.real(-50, g.ScreenW + 50);
    if (auto* rock = w.find<o_prop_rock>(w.create<o_prop_rock>(x, y))) {
        rock->speed = speed;
        rock->scale_ = scale;
        rock->depth = g.L_structure + d;
        rock->distance_ = d;
    }
}

}  // namespace zv
