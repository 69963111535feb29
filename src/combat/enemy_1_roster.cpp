#include "combat/enemy_1_roster.hpp"

#include "combat/damage.hpp"
#include "core/utilities.hpp"
#include "data/formations.hpp"

namespace zv {

void cryo_cell_point(Game& game, int row, double& px, double& py) {
    Random& r = game.world().random();
    const auto column = static_cast<int>(r.irange(0, kFormationColumns - 1));
    const Region cell = game.g().GRID_formation_regions.get(column, row, Region{});
    px = r.real(cell.x1, cell.x2);
    py = r.real(cell.y1, cell.y2);
}

bool cryo_approach(o_enemyPar& e, double& divisor) {
    divisor = scr_approach(divisor, 15, 0.2);
    e.ease_to_slot(divisor);
    return point_distance(e.x, e.y, e.gotoX_, e.gotoY_) <= 10;
}

Beam cryo_beam(Game& game, double x, double y, double direction, double length, double damage) {
    World& w = game.world();
    const Beam b = scr_make_beam(w, x, y, direction, length, &o_allyPar::static_type());
    if (auto* ally = w.find<o_allyPar>(b.target)) {
        scr_take_damage(game, damage);
        ally->Flash_ = 1;
    }
    return b;
}

void cryo_sound(World& w, const char* name, bool loop) {
    const SoundIndex s = w.sound(name);
    if (s != kNoAsset) w.audio().play(s, loop);
}

}  // namespace zv
