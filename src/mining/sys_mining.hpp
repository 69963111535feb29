#pragma once
// The mining run: swaps the hero for the miner ship, sends the asteroids down one
// after another, keeps the two power-up slots with their buttons, and turns each
// frame's touch into a gesture for the miner. It ends in Reward.
#include <array>

#include "core/game.hpp"

namespace zv {

class sys_Mining final : public GameObject {
    ZV_OBJECT(sys_Mining, GameObject)
public:
    void create() override;
    void step() override;
    void draw() override;
    void draw_gui() override;
    void destroy() override;
    void clean_up() override;

    int get_random_powerup();
    void add_powerup();
    // Throws std::out_of_range naming the slot when it is not below the queue's length.
    void use_powerup(int slot);
    void perform_powerup_ui(const TouchController& c);
    void draw_powerup_ui();

    int asteroid_spawn_number = 3;
    std::array<int, 2> powerup_queue{Breaker, PowerupNone};
    int powerup_max_num = 2;

private:
    TouchSample sample_touch();
    // Everything the run made goes; the hero ship and the flight camera come back.
    void restore_flight();
};

// The power-up panel's anchor: keeps the buttons fixed on the screen.
class o_powerup_ui final : public GameObject {
    ZV_OBJECT(o_powerup_ui, GameObject)
public:
    void create() override;
    void end_step() override;
    void draw() override {}
    double offset_x_ = 0, offset_y_ = 0;
    std::array<InstanceId, 2> buttons_{};
};

class o_powerup_ui_button final : public GameObject {
    ZV_OBJECT(o_powerup_ui_button, GameObject)
public:
    void create() override;
    void draw() override;
    int slot_number = 0;
};

void register_mining(ObjectRegistry& r);

}  // namespace zv
