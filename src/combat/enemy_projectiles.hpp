#pragma once
// The enemies' shots: gun bullets, fighter shots, twin-cannon shells, snare orbs and
// the boss missile. Each lives until contact, its lifetime or the fight's boundary.
#include "combat/families.hpp"

namespace zv {

// Gun bullet: sprite, speed, heading and damage come from scr_make_bullet.
class o_ebullet final : public o_ebulletPar {
    ZV_OBJECT(o_ebullet, o_ebulletPar)
public:
    void create() override;
    void alarm(int timer) override;
};

// Fighter shot: 20 px a frame, spinning, leaving green smoke.
class o_ebullet_01 final : public o_ebulletPar {
    ZV_OBJECT(o_ebullet_01, o_ebulletPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
};

// Twin-cannon shell: 60 px a frame straight down.
class obj_Ebullet_04 final : public o_ebulletPar {
    ZV_OBJECT(obj_Ebullet_04, o_ebulletPar)
public:
    void create() override;
    void alarm(int timer) override;
};

// Snare orb: no damage, snares the hero; a flickering, spinning double image.
class o_e1_0_bullet final : public o_ebulletPar {
    ZV_OBJECT(o_e1_0_bullet, o_ebulletPar)
public:
    void create() override;
    void step() override;
    void draw() override;
};

// Boss missile: homes on the hero with a fixed turn gain, or falls when Follow_ is false.
class o_boss_missile final : public o_ebulletPar {
    ZV_OBJECT(o_boss_missile, o_ebulletPar)
public:
    void create() override;
    void step() override;
    void alarm(int timer) override;
    void draw() override;
    void destroy() override;

    InstanceId target_;
    double maxspd_ = 20, turnaccel_ = 0.25, acceleration_ = 0;
    bool Follow_ = true;
    double Hp_ = 50;  // carried, but hero shots pass through it
    bool invincible_ = false;
    bool launched_ = false;
};

}  // namespace zv
