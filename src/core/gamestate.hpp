#pragma once
// The game-state machine: every screen and phase of play is one of thirteen states,
// and every change goes through scr_Gamestate.
#include "core/game.hpp"

namespace zv {

enum GameState : int {
    Idle = 0,
    Navigation = 1,
    Warp = 2,
    Combat = 3,
    MiningRun = 4,
    Arrived = 5,
    Spare = 6,
    Equipment = 7,
    Death = 8,
    Pause = 9,
    MainMenu = 10,
    Reward = 11,
    HyperWarp = 12,
};

// Requests a change. Synchronous; may nest through destroy handlers, and a nested
// request is carried out whole before the outer one goes on.
void scr_Gamestate(Game& game, int new_state);

// False while paused, and in the frames the room change into or out of the pause room
// waits for: a state requested then would be entered in the wrong room or overwrite
// the state the pause returns to.
bool scr_game_room_running(Game& game);

// The waiter: when its timer 0 fires it removes itself and requests GotoState_.
class o_wait final : public GameObject {
    ZV_OBJECT(o_wait, GameObject)
public:
    void create() override { GotoState_ = Combat; }
    void alarm(int timer) override;
    int GotoState_ = Combat;
};

// The autosave trigger: saves on creation, nothing else.
class sys_Idle final : public GameObject {
    ZV_OBJECT(sys_Idle, GameObject)
public:
    void create() override;
};

// The backdrop gets a horizontal and a vertical scale of -1 or 1 at random.
void scr_mirror_backdrop(Game& game);

}  // namespace zv
