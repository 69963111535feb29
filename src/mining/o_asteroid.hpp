#pragma once
// The asteroid of a mining run: a grid of breakable blocks over an autotiled rock
// layer. One instance serves the whole run and is rebuilt in place for each rock.
#include <memory>
#include <vector>

#include "core/game.hpp"
#include "mining/autotiling.hpp"

namespace zv {

enum BlockType : int { PlainBlock = 0, PowerupBlock = 1, GemBlock = 2 };

class o_asteroid final : public GameObject {
    ZV_OBJECT(o_asteroid, GameObject)
public:
    void create() override;
    void step() override;
    void draw_gui() override;
    void clean_up() override;

    double get_x0() const;
    std::vector<std::vector<InstanceId>> create_blocks();
    std::unique_ptr<Autotiling> create_autotiler(SpriteIndex tile_set);
    void mining_mode_on() { mining_mode = true; }
    void mining_mode_off();
    void change_tile(int gx, int gy, int value);
    void transform_to_new_asteroid();

    int width = 0, height = 0;
    std::vector<std::vector<InstanceId>> blocks_grid;  // [column][row]; broken entries stay as dead ids
    bool mining_mode = false;
    double sp = 4, sp_to = 4;
    std::unique_ptr<Autotiling> autotiler;
    double tiles_displ = 0;

private:
    double block_size() const;
};

class o_asteroid_part final : public GameObject {
    ZV_OBJECT(o_asteroid_part, GameObject)
public:
    void create() override;
    void draw() override;

    void init_type();
    void perform_type_action();
    // Breaking: the hole in the rock, the iron, the block's own reward, the sound.
    void break_block();
    void mining_mode_on();
    void mining_mode_off();

    int gridx = -1, gridy = -1;
    InstanceId asteroid_inst;
    int Type_ = PlainBlock;
};

// A chip of rock thrown off a broken block; falls, spins and fades.
class o_rock_debris final : public GameObject {
    ZV_OBJECT(o_rock_debris, GameObject)
public:
    void create() override;
    void step() override;
    double spin_ = 0;
};

// --- block lookups; a broken block counts as no block everywhere
bool in_asteroid_bounds(int gx, int gy, const o_asteroid& asteroid);
// The grid entry, possibly a dead id; none outside the grid.
InstanceId get_asteroid_block(int gx, int gy, const o_asteroid& asteroid);
// The live block there, or nullptr.
o_asteroid_part* find_asteroid_block(World& w, int gx, int gy, const o_asteroid& asteroid);
void try_destroy_asteroid_block(World& w, int gx, int gy, const o_asteroid& asteroid);

// The 21 offsets of the explosive: a 5 x 5 square without its corners, read from a picture.
std::vector<grid_offset> make_explosive_powerup_coords();

// The breaker's operations on the global record.
void pu_breaker_reset(pu_breaker_record& b);
void pu_breaker_destroy_row(World& w, pu_breaker_record& b);
bool pu_breaker_start(World& w, pu_breaker_record& b, int side, const o_asteroid& asteroid,
                      const o_asteroid_part& block);
double pu_breaker_step(World& w, pu_breaker_record& b, double block_size);
inline bool pu_breaker_running(const pu_breaker_record& b) {
    return b.dir != 0;
}

}  // namespace zv
