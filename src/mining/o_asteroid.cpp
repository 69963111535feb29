#include "mining/o_asteroid.hpp"

#include <string>

#include "core/camera.hpp"
#include "core/utilities.hpp"
#include "devtools/debug_print.hpp"
#include "mining/sys_mining.hpp"

namespace zv {
namespace {

// The rock layer sits behind the block icons, both behind the miner.
// In front of the backdrop's structures and drifting rocks (200 and a little over), behind the ships.
constexpr double kTilesDepth = 160, kBlocksDepth = 150;

}  // namespace

// --- o_asteroid

double o_asteroid::block_size() const {
    return g().asteroid_block_size;
}

void o_asteroid::create() {
    const Globals& G = g();
    depth = kBlocksDepth;
    sp = sp_to = G.asteroid_sp;
    // The tile map starts one empty cell up and left of the first block, so step shifts it by
    // minus one block to keep both layers in line.
    tiles_displ = -block_size();
    y += block_size() * height;
    x = get_x0();
    autotiler = create_autotiler(world().sprite("s_asteroid_tiles"));
}

void o_asteroid::draw_gui() {
    scr_debug_show_var(game(), "ast y", y);
}

void o_asteroid::clean_up() {
    autotiler.reset();  // the tile map goes back to the world while the world still exists
}

// Six blocks of 120 give centre - 360 + 60, so the columns stand from 300 left of the view's
// centre to 300 right of it.
double o_asteroid::get_x0() const {
    // Blocks stand at their centres, so half a block more puts the rock's middle on the view's.
    return scr_camx_cent(world(), 0) - block_size() * width / 2 + block_size() / 2;
}

std::vector<std::vector<InstanceId>> o_asteroid::create_blocks() {
    const double B = block_size();
    const InstanceId me = id();
    std::vector<std::vector<InstanceId>> grid(static_cast<std::size_t>(width));
    for (int gx = 0; gx < width; ++gx) {
        auto& column = grid[static_cast<std::size_t>(gx)];
        for (int gy = 0; gy < height; ++gy) {
            column.push_back(world().create<o_asteroid_part>(x + gx * B, y + gy * B, [&](o_asteroid_part& p) {
                p.asteroid_inst = me;
                p.gridx = gx;
                p.gridy = gy;
                p.depth = depth;
            }));
        }
    }
    return grid;
}

std::unique_ptr<Autotiling> o_asteroid::create_autotiler(SpriteIndex tile_set) {
    // One empty cell around the rock on the top and left, two on the bottom and right:
    // the last tile column and row read one cell further.
    Grid<int> tiles(width + 3, height + 3, 0);
    // Block (gx, gy) is cell (gx + 1, gy + 1). A 6 x 5 rock gets a 9 x 8 grid with columns 1 to 6
    // and rows 1 to 5 filled.
    for (int i = 1; i <= width; ++i)
        for (int j = 1; j <= height; ++j) tiles.set(i, j, 1);
    const double B = block_size();
    return std::make_unique<Autotiling>(world(), kTilesDepth, x - B, y - B, tile_set, static_cast<int>(B), width + 2,
                                        height + 2, std::move(tiles));
}

void o_asteroid::mining_mode_off() {
    mining_mode = false;
    sp = g().asteroid_sp;
    sp_to = g().asteroid_boost_sp;
}

void o_asteroid::change_tile(int gx, int gy, int value) {
    if (!autotiler) return;
    autotiler->set_grid_value(gx + 1, gy + 1, value);
    // A tile's look depends on its neighbours, so the 3 x 3 around the changed cell is drawn
    // again: block (2, 3) is cell (3, 4) and redraws from (2, 3).
    autotiler->draw_region(gx, gy, 3, 3);
}

void o_asteroid::step() {
    if (mining_mode) return;
    const double B = block_size();
    sp = scr_approach(sp, sp_to, g().asteroid_accel);
    // Blocks are placed from the rock's y and their own row; broken ones are dead ids that find
    // does not resolve.
    for (const auto& column : blocks_grid)
        for (InstanceId b : column)
            if (auto* p = world().find<o_asteroid_part>(b)) p->y = y + p->gridy * B;
    y += sp;
    if (autotiler) autotiler->set_pos(x + tiles_displ, y + tiles_displ);
}

void o_asteroid::transform_to_new_asteroid() {
    World& w = world();
    const Globals& G = g();
    const double B = block_size();
    w.destroy_all<o_asteroid_part>();
    // The size comes first, since y, get_x0, create_blocks and the tile map all read it. Five rows
    // of 120 and a start distance of 1 put the first row's centres 720 above scr_camy.
    width = G.asteroid_width;
    height = G.asteroid_height;
    y = scr_camy(w, 0) - B * (height + G.asteroid_start_dist);
    x = get_x0();
    blocks_grid = create_blocks();
    autotiler.reset();
    autotiler = create_autotiler(w.sprite("s_asteroid_tiles"));
    autotiler->draw();
    autotiler->set_pos(x, y);
}

// --- o_asteroid_part

void o_asteroid_part::create() {
    sprite_index = world().sprite("s_asteroid_part");
    image_speed = 0;
    init_type();
}

void o_asteroid_part::init_type() {
    // Five plain blocks in seven, one power-up, one gem.
    static constexpr int kTypes[] = {PlainBlock, PlainBlock,   PlainBlock, PlainBlock,
                                     PlainBlock, PowerupBlock, GemBlock};
    Type_ = kTypes[world().random().irange(0, 6)];
}

void o_asteroid_part::draw() {
    Draw& d = draw_api();
    if (Type_ == PowerupBlock)
        d.sprite(world().sprite("s_powerups"), 0, x, y);
    else if (Type_ == GemBlock)
        d.sprite(world().sprite("s_gem_pickup"), 0, x, y);
}

void o_asteroid_part::perform_type_action() {
    if (Type_ == PowerupBlock) {
        if (auto* m = world().first_instance<sys_Mining>()) m->add_powerup();
    } else if (Type_ == GemBlock) {
        g().Gem = add_count(g().Gem, 1);
    }
}

void o_asteroid_part::break_block() {
    World& w = world();
    if (!alive()) return;
    if (auto* a = w.find<o_asteroid>(asteroid_inst)) a->change_tile(gridx, gridy, 0);
    g().Iron = add_count(g().Iron, static_cast<int>(w.random().irange(10, 40)));
    perform_type_action();
    const double bx = x, by = y;
    w.destroy(id());
    const auto which = w.random().irange(0, 6);
    w.audio().play(w.sound("snd_rock_break_" + std::to_string(which)), false);
    for (int k = 0; k < 4; ++k) w.create<o_rock_debris>(bx, by);
}

void o_asteroid_part::mining_mode_on() {
    if (auto* a = world().find<o_asteroid>(asteroid_inst)) a->mining_mode_on();
}

void o_asteroid_part::mining_mode_off() {
    if (auto* a = world().find<o_asteroid>(asteroid_inst)) a->mining_mode_off();
}

// --- o_rock_debris

void o_rock_debris::create() {
    Random& r = world().random();
    sprite_index = world().sprite("s_rock_debris");
    image_speed = 0;
    image_index = static_cast<double>(r.irange(0, 3));
    depth = g().L_effects;
    const double dir = r.real(20, 160);
    const double spd = r.real(4, 12);
    set_motion(lengthdir_x(spd, dir), lengthdir_y(spd, dir));
    spin_ = r.real(-12, 12);
    const double scale = r.real(0.6, 1.1);
    image_xscale = image_yscale = scale;
}

void o_rock_debris::step() {
    // Gravity pulls the chip down while it fades out.
    set_motion(hspeed(), vspeed() + 0.6);
    image_angle += spin_;
    // From full opacity a chip lasts 29 steps, as 29 x 0.035 passes 1.
    image_alpha -= 0.035;
    if (image_alpha <= 0) world().destroy(id());
}

// --- the Mining script: lookups, the explosive's mask and the breaker

bool in_asteroid_bounds(int gx, int gy, const o_asteroid& asteroid) {
    return gx >= 0 && gy >= 0 && gx < asteroid.width && gy < asteroid.height;
}

InstanceId get_asteroid_block(int gx, int gy, const o_asteroid& asteroid) {
    if (!in_asteroid_bounds(gx, gy, asteroid)) return InstanceId::none();
    const auto cx = static_cast<std::size_t>(gx), cy = static_cast<std::size_t>(gy);
    if (cx >= asteroid.blocks_grid.size() || cy >= asteroid.blocks_grid[cx].size()) return InstanceId::none();
    return asteroid.blocks_grid[cx][cy];
}

o_asteroid_part* find_asteroid_block(World& w, int gx, int gy, const o_asteroid& asteroid) {
    return w.find<o_asteroid_part>(get_asteroid_block(gx, gy, asteroid));
}

void try_destroy_asteroid_block(World& w, int gx, int gy, const o_asteroid& asteroid) {
    if (auto* b = find_asteroid_block(w, gx, gy, asteroid)) b->break_block();
}

// The column count starts at 1, so the picture's centre, row 2 and column 3, becomes offset (0,
// 0), and the first mark, row 0 and column 2, becomes (-1, -2). Dots advance the column without
// adding an offset.
std::vector<grid_offset> make_explosive_powerup_coords() {
    static constexpr const char* kMask = ".###.\n#####\n#####\n#####\n.###.\n";
    std::vector<grid_offset> out;
    int row = 0, col = 1;
    for (const char* c = kMask; *c; ++c) {
        if (*c == '\n') {
            ++row;
            col = 1;
            continue;
        }
        if (*c == '#') out.push_back({col - 3, row - 2});
        ++col;
    }
    return out;
}

// Clears the progress of a breaker run but keeps sp and power_, which are tuning; dir 0 marks the
// record as idle.
void pu_breaker_reset(pu_breaker_record& b) {
    const double sp = b.sp;
    const int power = b.power_;
    b = pu_breaker_record{};
    b.sp = sp;
    b.power_ = power;
}

void pu_breaker_destroy_row(World& w, pu_breaker_record& b) {
    if (auto* a = w.find<o_asteroid>(b.asteroid)) {
        try_destroy_asteroid_block(w, b.gridx, b.gridy, *a);
        try_destroy_asteroid_block(w, b.gridx, b.gridy + 1, *a);
    }
}

bool pu_breaker_start(World& w, pu_breaker_record& b, int side, const o_asteroid& asteroid,
                      const o_asteroid_part& block) {
    pu_breaker_reset(b);
    b.gridx = block.gridx + side;
    b.gridy = block.gridy + 1;  // the row below the drilled block, level with the ship
    // With 5 rows, a drilled block in row 4 gives row 5, which is out of bounds, so the start
    // fails and run_breaker goes back to drilling.
    if (!in_asteroid_bounds(b.gridx, b.gridy, asteroid)) {
        pu_breaker_reset(b);
        return false;
    }
    b.dir = side;
    b.asteroid = asteroid.id();
    b.dist_moved = 0;
    pu_breaker_destroy_row(w, b);
    b.rows_broken = 1;
    return true;
}

// At 20 a step and blocks of 120, every sixth call reaches a new column. With power_ 3 the second
// pair falls at call 6, the third at call 12, and call 18 raises rows_broken to 4 and stops. gridx
// stays on the last broken column, where run_breaker looks for its next block.
double pu_breaker_step(World& w, pu_breaker_record& b, double block_size) {
    b.dist_moved += b.sp;
    if (b.dist_moved >= block_size) {
        const auto* a = w.find<o_asteroid>(b.asteroid);
        if (!a || !in_asteroid_bounds(b.gridx, b.gridy, *a)) {
            b.dir = 0;
            return 0;
        }
        // Subtracting keeps the overshoot, so the spacing holds for speeds that do not divide the
        // block.
        b.dist_moved -= block_size;
        b.rows_broken += 1;
        if (b.rows_broken > b.power_ || !in_asteroid_bounds(b.gridx + b.dir, b.gridy, *a)) {
            b.dir = 0;
        } else {
            b.gridx += b.dir;
            pu_breaker_destroy_row(w, b);
        }
    }
    return b.sp * b.dir;
}

}  // namespace zv
