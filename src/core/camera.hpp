#pragma once
// The flight camera with its trauma-model screen shake, the following camera of
// the mining run, and the camera queries both use. The game has one view, 0.
#include "core/game.hpp"

namespace zv {

class sys_Camera final : public GameObject {
    ZV_OBJECT(sys_Camera, GameObject)
public:
    void create() override;
    void step() override;
    void room_start() override;

    double trauma = 0, trauma_dur = 0.03, trans_shake = 0;
    double ease = 80, tween = 80;
    double zoom = 1, follow_zoom = 1, zoom_spd_ = 0.02;
    double xto = 0, yto = 0;
};

class obj_camera final : public GameObject {
    ZV_OBJECT(obj_camera, GameObject)
public:
    void create() override;
    void step() override;
    void bind(InstanceId instance) { target = instance; }
    void unbind();

    InstanceId target;
    double sp_move_min = 1, sp_move_max = 40, sp_ratio = 0.4, sp_move = 0;
};

// Replaces the flight camera's trauma and decay; nothing without a flight camera.
void scr_screenshake(Game& game, double trauma, double decay);
// A short buzz where the device has one and the player has not turned it off.
void scr_vibrate(Game& game, int ms);

void scr_camera_set_pos(World& w, int view, double x, double y);  // centre the view on (x, y)
double scr_camw(const World& w, int view);
double scr_camh(const World& w, int view);
double scr_camx(const World& w, int view);
double scr_camy(const World& w, int view);
double scr_camx_cent(const World& w, int view);
double scr_camy_cent(const World& w, int view);

// Registers the core folder's objects by name.
void register_core(ObjectRegistry& r);

}  // namespace zv
