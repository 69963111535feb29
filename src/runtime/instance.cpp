#include "runtime/instance.hpp"

#include "maths/maths.hpp"
#include "runtime/world.hpp"

namespace zv {

void Instance::set_timer(int i, double frames) {
    const auto k = static_cast<int>(frames);  // fractional lengths are cut to whole frames
    timers_[static_cast<size_t>(i)] = k > 0 ? k : -1;
    // A timer armed during a frame starts counting in the next one, so k fires k frames later.
    timer_set_frame_[static_cast<size_t>(i)] = world_ ? world_->timer_stamp() : UINT64_MAX;
}

void Instance::set_motion(double hs, double vs) {
    speed = maths::hypot(hs, vs);
    if (speed > 0) direction = maths::atan2(-vs, hs) / kDegToRad;
}

void Instance::draw() {
    draw_self();
}

void Instance::draw_self() {
    if (sprite_index == kNoAsset) return;
    world_->draw().sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                              image_alpha);
}

}  // namespace zv
