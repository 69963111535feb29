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

// Starts play on the next frame (the controller's start of play).
void scr_Play(Game& game);

}  // namespace zv
