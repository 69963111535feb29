#pragma once
// The miner ship of a mining run and the drill on its nose. It flies after the
// finger, binds under the lowest block of a column that hits it, drills its way up
// the column and climbs out; it also decides when an asteroid is done with.
#include "core/game.hpp"

namespace zv {

class o_asteroid;
class o_asteroid_part;

enum MinerState : int { Flying = 0, Docking = 1, Drilling = 2, Leaving = 3, Breaking = 4 };

class o_Hero_Miner final : public GameObject {
    ZV_OBJECT(o_Hero_Miner, GameObject)
public:
    void create() override;
    void begin_step() override;
    void draw() override;

    void update_with_controller(const TouchController& c);
    void controll_use_powerup(int kind);

    InstanceId get_block(int gx, int gy) const;
    bool is_above_me(const o_asteroid_part& block) const;
    bool no_block_below(const o_asteroid_part& block) const;
    InstanceId get_next_block(const o_asteroid_part& block) const;
    void destroy_adjacent_blocks(const o_asteroid_part& block);
    void try_destroy_block(int gx, int gy);
    void reset_mining_mode();
    void use_explosive_powerup(int gx, int gy);
    void use_breaker_powerup() { state = Breaking; }
    void point_drill(int side);
    void draw_breaker_arrows();

    // The ship's collision box edges in the world.
    double top() const;
    // Places the ship so that its box's top edge is at ty.
    void set_top(double ty);

    int state = Flying;
    double hsp = 0, vsp = 0;
    bool up_free = false, down_free = false, left_free = false, right_free = false;
    int move_h = 0;
    double herotweenmax_ = 30;
    InstanceId mined_asteroid, binded_block, mined_block;
    double mining_move_sp = 10;
    int mining_time = 20;
    int mining_timer = 0;
    InstanceId drill;
    double finish_mining_xto = 0, finish_mining_yto = 0;
    int finish_mining_phase = 0;
    double finish_mining_dist_from_ast = 300;
    int finish_mining_timer = 0;
    bool controll_use_explosive = false, controll_use_breaker = false;

private:
    void fly();
    void dock();
    void drill_block();
    void leave();
    void run_breaker();
    // Moves up to mining_move_sp toward (tx, ty), measured from (x, top); the distance left.
    double move_toward(double tx, double ty);
    // resolve_collision of the movement script against the asteroid's blocks.
    InstanceId resolve_collision(double h, double v);
    o_asteroid* asteroid() const;
    double box_top_offset() const;
};

class oDrill final : public GameObject {
    ZV_OBJECT(oDrill, GameObject)
public:
    void create() override;
    void step() override;
    void draw() override;

    InstanceId hero;
    bool canRotate = true;
    double directionTo = 90;
};

}  // namespace zv
