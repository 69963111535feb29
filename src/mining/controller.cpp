#include <cmath>

#include "core/mining_globals.hpp"

namespace zv {
namespace {

int sign_of(double v) {
    return (v > 0) - (v < 0);
}

}  // namespace

int TouchController::update(const TouchSample& s) {
    direction = 0;
    ui_button = InstanceId::none();
    int result = CtlNone;
    if (s.pressed) {
        // The touch-down frame decides what the touch is; hold and lift wait for later frames.
        if (s.button_under_finger) {
            ui_button = s.button_under_finger;
            result = CtlButton;
        } else {
            is_swiping = true;
            swipe_start_x = s.finger_x;
            result = CtlPress;
        }
    } else if (s.held) {
        result = CtlHold;
        direction = sign_of(s.finger_x - s.miner_x);
    } else if (s.released) {
        if (is_swiping) {
            is_swiping = false;
            const double d = s.finger_x - swipe_start_x;
            if (std::abs(d) >= swipe_dist) {
                result = CtlSwipe;
                direction = sign_of(d);
            } else {
                result = CtlTap;
                direction = sign_of(swipe_start_x - s.miner_x);
            }
        } else {
            result = CtlRelease;  // the touch began on a power-up button
        }
    }
    if (result != CtlNone) state = result;
    return result;
}

}  // namespace zv
