#include "game/campaign_bridge.hpp"

#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "equipment/economy.hpp"
#include "menus/save_notice.hpp"
#include "persistence/savegame.hpp"
#include "platform/log.hpp"
#include "starmap/overworld.hpp"

namespace zv {

TerminalImage terminal_image(const World& w) {
    const SpriteInfo* frame = w.assets().sprite_info(w.sprite("s_Terminal"));
    return frame ? TerminalImage{static_cast<double>(frame->width), static_cast<double>(frame->height)}
                 : TerminalImage{};
}

void campaign_build_tables(Game& game) {
    Globals& g = game.g();
    const TerminalImage frame = terminal_image(game.world());
    // The terminal sits on the bottom menu of the navigation layout.
    g.TerminalDrawData =
        scr_set_Terminal_draw_data(frame.w, frame.h, g.ARY_region[Navigation][kRegionMenuBar].y1, g.ScreenW);
    g.GRID_formation_regions = set_GRID_formation_regions(g.ARY_region[Combat][kRegionUpperArea]);
    g.GRID_faction_formations = set_GRID_faction_formations();
    g.EquipmentData = scr_set_equipment_data();
}

void campaign_new_game(Game& game) {
    gen_Overworld(game.g(), game.world().random());
    game.g().Coin = 200;
    game.g().Scrap = 200;
}

bool campaign_save_exists(Game& game) {
    return savegame_exists(game.storage());
}

void campaign_load(Game& game) {
    const SaveLoadReport r = savegame_load(game.g(), game.storage(), game.world().random());
    // No save, or nothing usable read (the loader has moved the file aside and said so): a new game.
    if (r.result != SaveLoad::Loaded) campaign_new_game(game);
}

void game_save(Game& game) {
    if (savegame_save(game.g(), game.storage())) return;
    std::string why = game.storage().failure_in_words();
    if (why.empty()) why = "the save is too large";  // refused before anything was written
    log::error("the game could not be saved: " + why);
    scr_save_failed(game, why);
}

void scr_Equip_activate(Game& game) {
    scr_Equip_activate(game.g(), game.hooks());
}

}  // namespace zv
