#pragma once
// How touch-downs and lifts become the game's per-frame flags: one rule for the window
// host and the touch-script player, so a replay is what a player would have done. A
// lift in the frame of its own touch-down lands in the next frame: the game always sees
// a touch-down frame with the finger held, then a lift frame.
#include "platform/input.hpp"

namespace zv {

class FingerLatch {
public:
    // Starts a frame; a lift held over from the last frame lands now.
    void begin_frame() {
        pressed_ = released_ = false;
        if (lift_next_) lift_next_ = false, released_ = true, down_ = false;
    }
    void down() {
        pressed_ = down_ = true;
        lift_next_ = false;  // down, up, down in one frame: the finger ends the frame down
    }
    void up() {
        if (!down_) return;
        if (pressed_)
            lift_next_ = true;
        else
            released_ = true, down_ = false;
    }
    // The frame's flags into in (position and the rest stay as they are).
    void write(InputFrame& in) const {
        in.pressed = pressed_;
        in.held = down_;
        in.released = released_;
    }
    bool finger_down() const { return down_; }

private:
    bool down_ = false, pressed_ = false, released_ = false, lift_next_ = false;
};

}  // namespace zv
