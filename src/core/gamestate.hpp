#pragma once
// What the game asks of its state machine: every change of state goes through
// scr_Gamestate.
#include "core/game.hpp"

namespace zv {

// Requests a change. Synchronous; may nest through destroy handlers, and a nested
// request is carried out whole before the outer one goes on.
void scr_Gamestate(Game& game, GameState new_state);

// False while paused, and in the frames the room change into or out of the pause room
// waits for: a state requested then would be entered in the wrong room or overwrite
// the state the pause returns to.
bool scr_game_room_running(Game& game);

// Leaves the pause for the state it interrupted.
void scr_resume(Game& game);

// Starts play on the next frame (the controller's start of play): at the autosave
// point when there is a save, else in `start`.
void scr_Play(Game& game, GameState start = MainMenu);

}  // namespace zv
