/*
 * Spawns short-lived sprite effects that remove themselves. An animation takes its look from the
 * caller and ends with its last frame, while a spark runs on two chained timers: the first starts
 * the fade and sets the second, which destroys it.
 */
#include "effects/animation.hpp"

#include "core/utilities.hpp"

namespace zv {

InstanceId scr_play_animation(Game& game, SpriteIndex sprite, double speed, double x, double y, double xscale,
                              double yscale, SoundIndex sound, double angle) {
    World& w = game.world();
    if (sound != kNoAsset) w.audio().play(sound, false);
    return w.create<o_play_animation>(x, y, [&](o_play_animation& a) {
        a.sprite_index = sprite;
        a.image_speed = speed;
        a.image_xscale = xscale;
        a.image_yscale = yscale;
        a.image_angle = angle;
    });
}

void o_EF_spark::create() {
    sprite_index = world().sprite("s_EF_spark");
    image_speed = 0;
    fade_ = false;
    set_timer(0, 2);
    Random& r = world().random();
    image_xscale = r.real(50, 120);
    image_yscale = r.real(2, 6);
}

void o_EF_spark::step() {
    image_angle = direction;
    if (fade_) {
        // An alpha of 1 is used up in ten steps, before timer 1 ends the spark after 20.
        image_alpha -= 0.1;
        speed = scr_approach(speed, 0, 5);
    }
}

void o_EF_spark::alarm(int timer) {
    if (timer == 0) {
        fade_ = true;
        set_timer(1, 20);
    } else if (timer == 1) {
        world().destroy(id());
    }
}

}  // namespace zv
