/*
 * Supplies the random target points and sprite measurements that the enemies use, and registers
 * the faction's five types.
 */
#include "combat/enemy_0_roster.hpp"

#include "combat/enemy_0_carrier.hpp"
#include "combat/enemy_0_fighter.hpp"
#include "combat/enemy_0_gunship.hpp"
#include "combat/enemy_0_laser.hpp"
#include "data/formations.hpp"

namespace zv {

void formation_cell_point(Game& game, int row, double& px, double& py) {
    Random& r = game.world().random();
    // The range includes both ends, so the - 1 keeps the last column valid.
    const auto column = static_cast<int>(r.irange(0, kFormationColumns - 1));
    const Region cell = game.g().GRID_formation_regions.get(column, row, Region{});
    // The point is written through the references, so callers pass gotoX_ and gotoY_ and are
    // retargeted directly.
    px = r.real(cell.x1, cell.x2);
    py = r.real(cell.y1, cell.y2);
}

double sprite_half_width(const Instance& i) {
    const SpriteInfo* s = i.world().assets().sprite_info(i.sprite_index);
    // Dividing by 2.0 keeps the half pixel: a width of 75 gives 37.5.
    return s ? s->width / 2.0 : 0.0;
}

double sprite_height(const Instance& i) {
    const SpriteInfo* s = i.world().assets().sprite_info(i.sprite_index);
    return s ? static_cast<double>(s->height) : 0.0;
}

void register_faction0(ObjectRegistry& r) {
    r.add<o_enemy_0_0>();
    r.add<o_enemy_0_1>();
    r.add<o_enemy_0_2>();
    r.add<o_enemy_0_3>();
    r.add<o_enemy_0_4>();
}

}  // namespace zv
