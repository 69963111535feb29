#pragma once
// What the game asks of its state machine: every change of state goes through
// scr_Gamestate.
#include "core/game.hpp"

namespace zv {

// The states the ship flies in, where its HUD and the weapons' gauges show; a terminal
// screen or a menu has the bottom of the screen in every other.
inline bool flight_hud_state(GameState state) {
    return state == Arrived || state == Idle || state == Combat;
}

// Requests a change. Synchronous; may nest through destroy and entry handlers: a nested
// request is carried out whole before the outer one goes on, and one made by the new
// state's entry stands.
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
