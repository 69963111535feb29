#pragma once
// The core's calls into the campaign data: tables, star map, equipment and the
// save file, kept in one place so the controller reads as its start-up order.
namespace zv {

class Game;
class World;

// The pixel size of the terminal frame s_Terminal, which fixes every terminal layout.
struct TerminalImage {
    double w = 1080, h = 860;
};
TerminalImage terminal_image(const World& w);

// Terminal geometry, formation tables and the equipment catalogue.
void campaign_build_tables(Game& game);
// A new game: a fresh star map, 200 coins and 200 scrap.
void campaign_new_game(Game& game);
bool campaign_save_exists(Game& game);
// Every value found in the save file replaces its default; without a save, or with
// nothing usable in it, a new game starts.
void campaign_load(Game& game);
// Writes the save file (the state machine's autosaves and sys_Idle).
void game_save(Game& game);
// Creates the equipped items' objects ("o_equip_<slot>_<item>").
void scr_Equip_activate(Game& game);

}  // namespace zv
