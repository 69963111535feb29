#pragma once
// The core's calls into the campaign data: tables, star map, equipment and the
// save file, kept in one place so the controller reads as its start-up order.
namespace zv {

class Game;

// LIST_Equip to scrapshadow back to their defaults.
void campaign_reset_equipment(Game& game);
// Terminal geometry, formation tables and the equipment catalogue.
void campaign_build_tables(Game& game);
// No location, no selection, an empty star map.
void campaign_reset_star_map(Game& game);
// A fresh star map for a new game.
void campaign_new_game(Game& game);
// Every value found in the save file replaces its default.
void campaign_load(Game& game);
// Writes the save file (the state machine's autosaves and sys_Idle).
void game_save(Game& game);
// Creates the equipped items' objects ("o_equip_<slot>_<item>").
void scr_Equip_activate(Game& game);

}  // namespace zv
