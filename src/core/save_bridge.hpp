#pragma once
// Where the state machine and the controller reach the save file and the
// equipment, so the core does not depend on how those are stored.
namespace zv {

class Game;

void game_save(Game& game);
// Creates the equipped items' objects ("o_equip_<slot>_<item>").
void scr_Equip_activate(Game& game);

}  // namespace zv
