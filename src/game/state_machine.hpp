#pragma once
// The objects and actions the state machine's entry actions use.
#include "core/gamestate.hpp"

namespace zv {

// The waiter: when its timer 0 fires it removes itself and requests GotoState_.
class o_wait final : public GameObject {
    ZV_OBJECT(o_wait, GameObject)
public:
    void create() override { GotoState_ = Combat; }
    void alarm(int timer) override;
    GameState GotoState_ = Combat;
};

// The autosave trigger: saves on creation, nothing else.
class sys_Idle final : public GameObject {
    ZV_OBJECT(sys_Idle, GameObject)
public:
    void create() override;
};

// The game's states; a change removes their leftovers and screens in this order.
StateTable game_states();

// Enters the state play starts in; there is no state before it to go back to.
void scr_start_play(Game& game, GameState state);

// The backdrop gets a horizontal and a vertical scale of -1 or 1 at random.
void scr_mirror_backdrop(Game& game);

}  // namespace zv
