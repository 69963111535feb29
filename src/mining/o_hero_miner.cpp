#include "mining/o_hero_miner.hpp"

#include <algorithm>
#include <cmath>

#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "core/utilities.hpp"
#include "devtools/debug_print.hpp"
#include "maths/maths.hpp"
#include "mining/o_asteroid.hpp"
#include "mining/sys_mining.hpp"

namespace zv {
namespace {

bool key_pressed(const World& w, Key k) {
    const auto& keys = w.input().keys;
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

double box_bottom(const World& w, const Instance& i) {
    const auto b = w.bbox(i);
    return b ? b->bottom : i.y;
}

double box_top(const World& w, const Instance& i) {
    const auto b = w.bbox(i);
    return b ? b->top : i.y;
}

}  // namespace

void o_Hero_Miner::create() {
    Globals& G = g();
    World& w = world();
    sprite_index = w.sprite("s_miner");
    image_speed = 0;
    depth = G.L_hero;
    mining_move_sp = G.mining_move_sp;
    mining_time = G.mining_time;
    G.herotween = 30;
    G.HeroGotoX = x;
    G.HeroGotoY = y;
    const InstanceId me = id();
    drill = w.create<oDrill>(x, y, [&](oDrill& d) {
        d.hero = me;
        d.depth = depth - 1;
    });
    // The developer displays come on with the miner, but only where the tools are present.
    if (game().options().dev) {
        scr_debug_ini(G);
        G.VAR_BAR_ROW_DELTA = 30;
    }
}

o_asteroid* o_Hero_Miner::asteroid() const {
    return world().find<o_asteroid>(mined_asteroid);
}

// Distance from the box's top edge down to the sprite's origin. With the origin at 60 and the box
// top at 10 it is 50, so set_top(200) puts y at 250.
double o_Hero_Miner::box_top_offset() const {
    const SpriteInfo* s = world().assets().sprite_info(sprite_index);
    return s ? s->yorig - s->bbox.top : 0;
}

double o_Hero_Miner::top() const {
    return box_top(world(), *this);
}

void o_Hero_Miner::set_top(double ty) {
    y = ty + box_top_offset();
}

void o_Hero_Miner::update_with_controller(const TouchController& c) {
    Globals& G = g();
    hsp = vsp = 0;
    switch (c.state) {
        case CtlHold:
            if (state == Flying) {
                // herotween divides the remaining distance and shrinks while the touch is held, so
                // the ship follows more and more closely: 300 away gives 75 a frame once it
                // reaches 4.
                G.herotween = scr_approach(G.herotween, 4, 0.5);
                G.HeroGotoX = G.Mx + world().view_x;
                G.HeroGotoY = G.My + world().view_y;
                hsp = (G.HeroGotoX - x) / G.herotween;
                vsp = (G.HeroGotoY - y) / G.herotween;
                const double fall = G.asteroid_sp;
                if ((!up_free && vsp < fall) || (!down_free && vsp > fall)) vsp = fall;
                if ((hsp < 0 && !left_free) || (hsp > 0 && !right_free)) hsp = 0;
            } else if (state == Drilling) {
                move_h = c.direction;
            }
            break;
        case CtlRelease:
            G.herotween = herotweenmax_;
            break;
        // The controller keeps its state but zeroes direction on the next update, so a tap or
        // swipe sets move_h for one frame and a quiet frame after it clears move_h again.
        case CtlSwipe:
        case CtlTap:
            move_h = c.direction;
            break;
        default:
            break;
    }
}

void o_Hero_Miner::controll_use_powerup(int kind) {
    if (kind == Explosive)
        controll_use_explosive = true;
    else if (kind == Breaker)
        controll_use_breaker = true;
}

InstanceId o_Hero_Miner::get_block(int gx, int gy) const {
    const o_asteroid* a = asteroid();
    return a ? get_asteroid_block(gx, gy, *a) : InstanceId::none();
}

// Larger y is lower. One pixel of overlap is allowed: for a block bottom at 500, a ship top of 499
// passes and 498 does not.
bool o_Hero_Miner::is_above_me(const o_asteroid_part& block) const {
    return top() >= box_bottom(world(), block) - 1;
}

bool o_Hero_Miner::no_block_below(const o_asteroid_part& block) const {
    const auto* a = world().find<o_asteroid>(block.asteroid_inst);
    return !a || !find_asteroid_block(world(), block.gridx, block.gridy + 1, *a);
}

// Walks up the column towards row 0 and skips holes, so the result is the nearest live block
// above.
InstanceId o_Hero_Miner::get_next_block(const o_asteroid_part& block) const {
    const auto* a = world().find<o_asteroid>(block.asteroid_inst);
    if (!a) return InstanceId::none();
    for (int gy = block.gridy - 1; gy >= 0; --gy)
        if (auto* b = find_asteroid_block(world(), block.gridx, gy, *a)) return b->id();
    return InstanceId::none();
}

// Clears the row below the drilled block, where the ship sits: both sides and straight beneath.
void o_Hero_Miner::destroy_adjacent_blocks(const o_asteroid_part& block) {
    const auto* a = world().find<o_asteroid>(block.asteroid_inst);
    if (!a) return;
    const int gx = block.gridx, gy = block.gridy;
    try_destroy_asteroid_block(world(), gx + 1, gy + 1, *a);
    try_destroy_asteroid_block(world(), gx - 1, gy + 1, *a);
    try_destroy_asteroid_block(world(), gx, gy + 1, *a);
}

void o_Hero_Miner::try_destroy_block(int gx, int gy) {
    if (const o_asteroid* a = asteroid()) try_destroy_asteroid_block(world(), gx, gy, *a);
}

void o_Hero_Miner::reset_mining_mode() {
    mining_timer = 0;
    // asteroid() resolves mined_asteroid, so the rock must be released before the ids are cleared.
    if (o_asteroid* a = asteroid()) a->mining_mode_off();
    mined_asteroid = mined_block = binded_block = InstanceId::none();
    if (auto* cam = world().first_instance<obj_camera>()) cam->unbind();
}

void o_Hero_Miner::use_explosive_powerup(int gx, int gy) {
    for (const grid_offset& o : g().explosive_powerup_coords) try_destroy_block(gx + o.gridx, gy + o.gridy);
}

void o_Hero_Miner::point_drill(int side) {
    if (auto* d = world().find<oDrill>(drill)) {
        d->canRotate = false;
        d->directionTo = side < 0 ? 135 : side > 0 ? 45 : 90;
    }
}

void o_Hero_Miner::draw_breaker_arrows() {
    const double ms = static_cast<double>(world().frame()) * 1000.0 / 60.0;
    const double alpha = maths::cos(ms * 0.5 * kDegToRad);
    if (alpha <= 0) return;
    const double dist = g().ui_breaker_arrows_dist;
    const SpriteIndex arrows = world().sprite("s_arrows");
    Draw& d = draw_api();
    d.sprite_ext(arrows, 0, x - dist, y, 1, 1, 0, c_white, alpha);
    d.sprite_ext(arrows, 1, x + dist, y, 1, 1, 0, c_white, alpha);
}

void o_Hero_Miner::draw() {
    draw_self();
    if (state == Breaking) draw_breaker_arrows();
}

// Distance is measured from the box's top edge, which shifts together with y. At 25 away and speed
// 10 the calls return 15, then 5, and the callers snap to the target once less than a step is
// left.
double o_Hero_Miner::move_toward(double tx, double ty) {
    const double d = point_distance(x, top(), tx, ty);
    // Never past the target: a ship already on it would otherwise swing to and fro.
    const double step = std::min(mining_move_sp, d);
    if (step > 0) {
        const double dir = point_direction(x, top(), tx, ty);
        x += lengthdir_x(step, dir);
        y += lengthdir_y(step, dir);
    }
    return point_distance(x, top(), tx, ty);
}

InstanceId o_Hero_Miner::resolve_collision(double h, double v) {
    World& w = world();
    const ObjectType& blocks = o_asteroid_part::static_type();
    InstanceId last = w.instance_place(*this, x, y, blocks);
    if (!last) return InstanceId::none();
    const double len = maths::hypot(h, v);
    const double ux = -h / len, uy = -v / len;
    // Back out one pixel at a time; a ship wedged deeper than the screen is tall gives up.
    for (int k = 0; k < 4000; ++k) {
        x += ux;
        y += uy;
        const InstanceId hit = w.instance_place(*this, x, y, blocks);
        if (!hit) break;
        last = hit;
    }
    return last;
}

void o_Hero_Miner::begin_step() {
    World& w = world();
    const ObjectType& blocks = o_asteroid_part::static_type();
    if (key_pressed(w, Key::Z) && state == Drilling) controll_use_explosive = true;
    if (key_pressed(w, Key::X) && state == Drilling) controll_use_breaker = true;
    up_free = !w.place_meeting(*this, x, y + 1, blocks);
    down_free = !w.place_meeting(*this, x, y - 1, blocks);
    left_free = !w.place_meeting(*this, x - 1, y, blocks);
    right_free = !w.place_meeting(*this, x + 1, y, blocks);
    switch (state) {
        case Flying:
            fly();
            break;
        case Docking:
            dock();
            break;
        case Drilling:
            drill_block();
            break;
        case Leaving:
            leave();
            break;
        case Breaking:
            run_breaker();
            break;
        default:
            break;
    }
}

void o_Hero_Miner::fly() {
    Globals& G = g();
    World& w = world();
    // Once the ship's top is above the first row's centres, a countdown of 90 flying frames starts
    // and is not called off if the ship sinks back; at 0 sys_Mining is told to bring the next
    // rock.
    if (finish_mining_timer == 0)
        if (const auto* a = w.first_instance<o_asteroid>(); a && top() < a->y)
            finish_mining_timer = G.finish_mining_delay;
    if (finish_mining_timer != 0) {
        finish_mining_timer -= 1;
        if (finish_mining_timer == 0) G.finished_mining_asteroid = true;
    }
    x += hsp;
    y += vsp;
    vsp -= G.asteroid_sp;  // relative to an asteroid falling at its base speed
    // A resting ship now has a vsp of -4, so a rock falling onto it pushes it down. Without
    // relative motion there is no direction to back out in, and resolve_collision would divide by
    // zero.
    if (hsp == 0 && vsp == 0) return;
    auto* block = w.find<o_asteroid_part>(resolve_collision(hsp, vsp));
    // Only a block overhead with no live one beneath it can be drilled; other contacts just push
    // the ship out.
    if (!block || !is_above_me(*block) || !no_block_below(*block)) return;
    binded_block = mined_block = block->id();
    mined_asteroid = block->asteroid_inst;
    block->mining_mode_on();
    if (auto* cam = w.first_instance<obj_camera>()) cam->bind(id());
    state = Docking;
}

void o_Hero_Miner::dock() {
    const auto* block = world().find<o_asteroid_part>(mined_block);
    if (!block) {  // the asteroid was rebuilt under the ship
        reset_mining_mode();
        state = Flying;
        return;
    }
    const double tx = block->x, ty = box_bottom(world(), *block);
    if (move_toward(tx, ty) < mining_move_sp) {
        x = tx;
        set_top(ty);
        mining_timer = mining_time;
        state = Drilling;
        if (auto* d = world().find<oDrill>(drill)) d->canRotate = false;
    }
}

void o_Hero_Miner::drill_block() {
    World& w = world();
    auto* block = w.find<o_asteroid_part>(mined_block);
    if (!block) {
        reset_mining_mode();
        state = Flying;
        return;
    }
    if (controll_use_explosive) {
        controll_use_explosive = false;
        // The blast looks the rock up through mined_asteroid, so it has to come before
        // reset_mining_mode.
        use_explosive_powerup(block->gridx, block->gridy);
        state = Flying;
        reset_mining_mode();
        if (auto* d = w.find<oDrill>(drill)) d->canRotate = true;
        return;
    }
    if (controll_use_breaker) {
        controll_use_breaker = false;
        use_breaker_powerup();
    }
    mining_timer -= 1;
    if (mining_timer <= 0) {
        // The next block and the exit point are read before break_block destroys this one. The
        // search uses this block's column, so drilling a side block moves the ship over to that
        // column.
        destroy_adjacent_blocks(*block);
        const InstanceId next = get_next_block(*block);
        if (next) {
            state = Docking;
        } else {
            state = Leaving;
            if (auto* d = w.find<oDrill>(drill)) d->canRotate = true;
            finish_mining_xto = block->x;
            finish_mining_yto = box_top(w, *block);
        }
        block->break_block();
        binded_block = mined_block = next;
        return;
    }
    const auto* bound = w.find<o_asteroid_part>(binded_block);
    // The side is counted from binded_block, which the choice leaves alone, so holding a direction
    // picks the same neighbour each frame and not one further along. The timer is not restarted.
    if (move_h != 0) {
        if (bound)
            if (auto* side = find_asteroid_block(w, bound->gridx + move_h, bound->gridy, *asteroid())) {
                mined_block = side->id();
                point_drill(move_h);
            }
    } else {
        point_drill(0);
    }
}

// Two legs: first to the top edge of the last block, then 300 further up, with the rock frozen
// until reset_mining_mode. asteroid_spawn_number is already 0 while the last rock is out, so
// climbing out of that one ends the run.
void o_Hero_Miner::leave() {
    const double d = move_toward(finish_mining_xto, finish_mining_yto);
    if (d >= mining_move_sp) return;
    if (finish_mining_phase == 0) {
        x = finish_mining_xto;
        set_top(finish_mining_yto);
        finish_mining_yto = top() - finish_mining_dist_from_ast;
        finish_mining_phase = 1;
        return;
    }
    reset_mining_mode();
    state = Flying;
    if (auto* dr = world().find<oDrill>(drill)) dr->canRotate = true;
    finish_mining_phase = 0;
    const auto* run = world().first_instance<sys_Mining>();
    if (run && run->asteroid_spawn_number <= 0) scr_Gamestate(game(), Reward);
}

void o_Hero_Miner::run_breaker() {
    World& w = world();
    Globals& G = g();
    pu_breaker_record& b = G.pu_breaker;
    // Until a side is chosen the ship waits here with the arrows blinking.
    if (!pu_breaker_running(b)) {
        const auto* a = asteroid();
        const auto* block = w.find<o_asteroid_part>(mined_block);
        if (!a || !block) {
            reset_mining_mode();
            state = Flying;
            return;
        }
        if (move_h != 0 && !pu_breaker_start(w, b, move_h, *a, *block)) state = Drilling;
    } else {
        hsp = pu_breaker_step(w, b, G.asteroid_block_size);
        if (!pu_breaker_running(b)) {
            const auto* a = asteroid();
            // b.gridy is the ship's own row, so the block to drill next is one row up in the last
            // broken column.
            const o_asteroid_part* next = a ? find_asteroid_block(w, b.gridx, b.gridy - 1, *a) : nullptr;
            if (next) {
                mined_block = binded_block = next->id();
                state = Drilling;
            } else {
                reset_mining_mode();
                state = Flying;
            }
        }
        x += hsp;
    }
}

// --- oDrill

void oDrill::create() {
    sprite_index = world().sprite("s_drill");
    image_speed = 0;
    direction = 90;
}

void oDrill::step() {
    const auto* ship = world().find<o_Hero_Miner>(hero);
    if (!ship) return;
    x = ship->x;
    y = ship->top();
    if (canRotate) {
        const double px = g().Mx + world().view_x, py = g().My + world().view_y;
        // A finger level with or below the tip leaves the drill pointing up, so targets stay
        // between 0 and 180 and the plain difference below never has to wrap round.
        directionTo = py < y ? point_direction(x, y, px, py) : 90;
    }
    // A tenth of the gap closes each step: from 90 towards 45 it reads 85.5, then 81.45.
    direction += (directionTo - direction) * 0.1;
}

void oDrill::draw() {
    draw_api().sprite_ext(sprite_index, image_index, x, y, 1, 1, direction - 90, c_white, 1);
}

}  // namespace zv
