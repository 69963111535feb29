#include "tutorial/tutorial_next.hpp"

namespace zv {

void scr_tutorial_next(Game& game, int delay) {
    World& w = game.world();
    // By name: the tutorial controller is looked up, not linked to.
    if (const ObjectType* t = w.registry().type("sys_Tutorial"))
        for (InstanceId id : w.all(*t))
            if (Instance* tutorial = w.find(id)) tutorial->set_timer(0, delay);
    game.g().Milestone = add_count(game.g().Milestone, 1);
}

}  // namespace zv
