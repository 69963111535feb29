#pragma once
// What a mining run shares between its controller, the asteroid and the miner: the
// tuning values, the run's iron, the touch controller and the breaker record.
#include <vector>

#include "runtime/instance_id.hpp"

namespace zv {

// Gestures the touch controller reports.
enum Ctl : int { CtlNone = 0, CtlPress = 1, CtlHold = 2, CtlRelease = 3, CtlSwipe = 4, CtlTap = 5, CtlButton = 6 };

// Power-up kinds; -1 marks an empty slot.
enum PowerupKind : int { PowerupNone = -1, Explosive = 0, Breaker = 1 };

// One frame of the primary touch, as the controller reads it.
struct TouchSample {
    bool pressed = false, held = false, released = false;
    double finger_x = 0;             // world x of the finger
    double miner_x = 0;              // world x of the miner ship
    InstanceId button_under_finger;  // the power-up button whose box holds the finger, if any
};

// Turns raw touches into one gesture a frame; one record serves every run.
struct TouchController {
    bool is_swiping = false;
    double swipe_start_x = 0;
    double swipe_dist = 300;
    int direction = 0;
    int state = CtlNone;
    InstanceId ui_button;

    int update(const TouchSample& s);
};

struct grid_offset {
    int gridx = 0, gridy = 0;
};

// Carves sideways through up to power_ column pairs, one every block of travel.
struct pu_breaker_record {
    int dir = 0;
    InstanceId asteroid;
    int gridx = -1, gridy = -1;
    double sp = 20;
    double dist_moved = 0;
    int rows_broken = 0;
    int power_ = 3;
};

struct MiningGlobals {
    double asteroid_block_size = 120;  // the width of s_asteroid_part, read when a run starts
    double asteroid_sp = 4;
    double asteroid_accel = 0.5;
    double asteroid_boost_sp = 16;
    int asteroid_width = 6;
    int asteroid_height = 5;
    int asteroid_start_dist = 1;
    int asteroid_spawn_number = 3;
    bool finished_mining_asteroid = false;
    int finish_mining_delay = 90;
    int mining_time = 20;
    double mining_move_sp = 10;
    double powerup_slot_size = 150;  // the height of s_powerup_ui, read when a run starts
    int powerup_max_num = 2;
    double ui_breaker_arrows_dist = 100;

    int Iron = 0;
    TouchController controller;
    pu_breaker_record pu_breaker;
    std::vector<grid_offset> explosive_powerup_coords;
};

}  // namespace zv
