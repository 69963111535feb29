/*
 * Defines two calls whose bodies are empty.
 */
#include "core/save_bridge.hpp"

#include "core/game.hpp"

namespace zv {

void game_save(Game&) {}
void scr_Equip_activate(Game&) {}

}  // namespace zv
