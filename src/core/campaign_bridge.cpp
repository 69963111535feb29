#include "core/campaign_bridge.hpp"

#include "core/game.hpp"
#include "core/gamestate.hpp"
#include "equipment/economy.hpp"
#include "persistence/savegame.hpp"
#include "platform/log.hpp"
#include "starmap/overworld.hpp"

namespace zv {

void campaign_reset_equipment(Game& game) {
    Globals& g = game.g();
    const CampaignGlobals fresh;
    g.LIST_Equip = fresh.LIST_Equip;
    g.CompanyName = fresh.CompanyName;
    g.CompanyLogo = fresh.CompanyLogo;
    g.Ship = fresh.Ship;
    g.Captain = fresh.Captain;
    g.Engineer = fresh.Engineer;
    g.LIST_logos = fresh.LIST_logos;
    g.LIST_ships = fresh.LIST_ships;
    g.LIST_crew = fresh.LIST_crew;
    g.ARY_Equip = fresh.ARY_Equip;
    g.Equip = fresh.Equip;
    g.UpgradeIncreaseAmount = fresh.UpgradeIncreaseAmount;
    g.UpgradeCoinBase = fresh.UpgradeCoinBase;
    g.UpgradeScrapBase = fresh.UpgradeScrapBase;
    g.Fib = fresh.Fib;
    g.Boss = fresh.Boss;
    g.ActivateEquip = fresh.ActivateEquip;
    g.coinshadow = g.scrapshadow = 0;
}

void campaign_build_tables(Game& game) {
    Globals& g = game.g();
    World& w = game.world();
    const SpriteInfo* frame = w.assets().sprite_info(w.sprite("s_Terminal"));
    const double fw = frame ? frame->width : 1080, fh = frame ? frame->height : 860;
    // The terminal sits on the bottom menu of the navigation layout.
    g.TerminalDrawData = scr_set_Terminal_draw_data(fw, fh, g.ARY_region[Navigation][kRegionMenuBar].y1, g.ScreenW);
    g.GRID_formation_regions = set_GRID_formation_regions(g.ARY_region[Combat][kRegionUpperArea]);
    g.GRID_faction_formations = set_GRID_faction_formations();
    g.EquipmentData = scr_set_equipment_data();
}

void campaign_reset_star_map(Game& game) {
    Globals& g = game.g();
    const CampaignGlobals fresh;
    g.Overworld_Location = g.Overworld_Selected = -1;
    g.LIST_Overworld = fresh.LIST_Overworld;
    g.GRID_Overworld = fresh.GRID_Overworld;
}

void campaign_new_game(Game& game) {
    gen_Overworld(game.g(), game.world().random());
}

void campaign_load(Game& game) {
    const SaveLoadReport r = savegame_load(game.g(), game.storage());
    if (r.result == SaveLoad::Unreadable) {
        // Nothing usable was read (the loader has moved the file aside and said so): a new game.
        campaign_new_game(game);
        game.g().Coin = 200;
        game.g().Scrap = 200;
    }
}

void game_save(Game& game) {
    // A failed save is only logged and the caller is not told.
    if (!savegame_save(game.g(), game.storage())) log::error("the game could not be saved");
}

void scr_Equip_activate(Game& game) {
    // Calls the two-argument overload, which works on Globals and hooks; this is not recursion.
    scr_Equip_activate(game.g(), game.hooks());
}

}  // namespace zv
