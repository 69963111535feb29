#include "combat/o_hero.hpp"

namespace zv {

void o_Hero::create() {
    o_allyPar::create();
    sprite_index = world().sprite("s_rocket");
    image_speed = 0;
    image_index = g().Ship;  // the chosen ship style
    depth = g().L_hero;
}

}  // namespace zv
