#pragma once
// The hero's shots: bullets with a glowing trail and the floating, then homing missile.
#include <array>

#include "combat/families.hpp"

namespace zv {

// Pellet or bolt: sprite, speed, heading and damage come from scr_make_bullet.
class o_bullet final : public o_bulletPar {
    ZV_OBJECT(o_bullet, o_bulletPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;

private:
    // Where the bullet was, newest first: the head every frame, then one point every
    // kTrailApart frames. Only drawn; no game state reads it.
    static constexpr int kTrailPoints = 18, kTrailApart = 2;
    std::array<float, kTrailPoints> trail_x_{}, trail_y_{};
    int trail_n_ = 0, trail_age_ = 0;
};

// Floats to its station for 56 to 64 frames, then homes on the nearest enemy, turning ever harder.
class o_missile_01 final : public o_bulletPar {
    ZV_OBJECT(o_missile_01, o_bulletPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;
    void destroy() override;

    double gotoX_ = 0, gotoY_ = 0;
    double tween_ = 20;
    InstanceId target_;
    double maxspd_ = 40, turnaccel_ = 0.5, acceleration_ = 0, floatang_ = 0;
    bool launched_ = false;
};

inline constexpr int kMissileLaunchTimer = 0, kMissileLifeTimer = 1, kMissileSignalTimer = 2;

// The 800 px signal of an exploding missile: nearby hero missiles without a target die next frame.
void signal_missiles(World& w, const Instance& from);
// The missiles' shared steering: the direction turns toward (ax, ay) by min(|d|, gain x 0.05 x |d|).
void turn_toward(Instance& self, double ax, double ay, double gain);
// The flame and then the missile's own sprite.
void draw_missile(Instance& self);

}  // namespace zv
