#include "devtools/sys_debug.hpp"

#include <algorithm>
#include <string>

#include "combat/damage.hpp"
#include "combat/families.hpp"
#include "combat/pickups.hpp"
#include "combat/sys_combat.hpp"
#include "core/gamestate.hpp"
#include "devtools/debug_print.hpp"
#include "equipment/economy.hpp"
#include "persistence/save_settings.hpp"
#include "starmap/overworld.hpp"

namespace zv {
namespace {

constexpr int kCheatMilestone = 1000;
// Given as both Coin and Scrap.
constexpr int kCheatMaterial = 20000;

// Integers such as Gamestate widen to double here, so all readouts share one format.
std::string text_of(double v) {
    return debug_value_text(v);
}

}  // namespace

// The type is registered before the first lookup or creation of it. The exists test keeps a second
// call from adding another instance, which would handle each key twice.
void devtools_attach(Game& game) {
    if (!game.options().dev) return;
    World& w = game.world();
    w.registry().add<sys_Debug>();
    if (!w.exists<sys_Debug>()) w.create<sys_Debug>(0, 0);
}

void sys_Debug::create() {
    g().DebugColor = Color{0, 128, 0};
    audio_ = 1;
}

void sys_Debug::begin_step() {
    Globals& G = g();
    if (!G.Debug || !scr_game_room_running(game())) return;
    // A copy: a key may change the state, and the state change may touch the input.
    const std::vector<Key> keys = world().input().keys;
    for (Key k : keys) press(k);
    if (G.k_TOUCH0 && G.Gamestate == MainMenu) {
        G.k_TOUCH0 = false;  // the menu behind must not act on the same touch
        start_play_equipped();
    }
}

void sys_Debug::press(Key k) {
    Globals& G = g();
    Game& gm = game();
    switch (k) {
        case Key::C:
            scr_Gamestate(gm, Combat);
            G.Milestone = kCheatMilestone;
            scr_Equip(G, 0, 0, gm.hooks());
            scr_Equip(G, 1, 0, gm.hooks());
            break;
        case Key::W:
            scr_Gamestate(gm, Warp);
            break;
        case Key::N:
            scr_Gamestate(gm, Navigation);
            break;
        case Key::M:
            scr_Gamestate(gm, MiningRun);
            break;
        case Key::K:
            scr_drain_hull(G, G.HULL);
            break;
        case Key::D:
            world().destroy_all<o_enemyPar>();
            break;
        case Key::D0:
        case Key::D1:
        case Key::D2:
        case Key::D3:
        case Key::D4:
            test_fight(static_cast<int>(k) - static_cast<int>(Key::D0));
            break;
        case Key::T:
            start_play_equipped();
            break;
        case Key::KP0:
        case Key::KP1:
        case Key::KP2:
            next_owned_item(static_cast<int>(k) - static_cast<int>(Key::KP0));
            break;
        default:
            break;
    }
}

// Builds a bounty, stores it as map entry 0 and selects that entry. The switch to Combat comes
// last, so the state change finds the bounty already in place. The previous entry 0 is
// overwritten.
void sys_Debug::test_fight(int threat) {
    Globals& G = g();
    G.Milestone = kCheatMilestone;
    G.Overworld_Selected = 0;
    Bounty b;
    b.x = 0;
    b.y = 0;
    b.type = "Test";
    b.faction = G.Faction;
    b.name = "Test";
    b.description = "Test";
    b.namenum = 0;
    b.threat = threat;
    b.coin = 100;
    b.waves = 10;
    b.mine = 0;
    b.planet = 0;
    b.ambience = 0;
    // Threat 4 is the boss fight; 0 to 3 are ordinary ones.
    b.boss = threat == 4 ? 1 : 0;
    // An empty map (only a broken save leaves one) still gets its entry 0.
    if (G.LIST_Overworld.empty())
        G.LIST_Overworld.emplace_back(b);
    else
        G.LIST_Overworld[0] = b;
    scr_Gamestate(game(), Combat);
}

void sys_Debug::start_play_equipped() {
    Globals& G = g();
    // This order leaves the owned lists {1, 0}, {2, 1, 0}, {0} and item 0 equipped everywhere.
    constexpr int kEquipOrder[][2] = {{0, 1}, {0, 0}, {1, 2}, {1, 1}, {1, 0}, {2, 0}};
    for (const auto& [slot, item] : kEquipOrder) scr_Equip(G, slot, item, game().hooks());
    scr_Play(game(), Idle);
    G.Milestone = kCheatMilestone;
    G.Coin = G.Scrap = kCheatMaterial;
}

// Steps through the slot's owned list in list order and wraps at the end. With {2, 1, 0} and item
// 1 equipped, index 1 leads to index 2, item 0; the next press gives (2 + 1) % 3 = 0, item 2. An
// equipped item that is not listed, such as -1 for an empty slot, starts at index 0.
void sys_Debug::next_owned_item(int slot) {
    Globals& G = g();
    const auto s = static_cast<std::size_t>(slot);
    const std::vector<int>& owned = G.LIST_Equip[s];
    // Without this, owned[next] would read past the end of an empty list.
    if (owned.empty()) return;
    const auto at = std::find(owned.begin(), owned.end(), G.Equip[s]);
    const std::size_t next = at == owned.end() ? 0 : (static_cast<std::size_t>(at - owned.begin()) + 1) % owned.size();
    scr_Equip(G, slot, owned[next], game().hooks());
}

// One number serves as both biome and faction: 0 from F1, 1 from F2.
void sys_Debug::new_system(int biome_and_faction) {
    Globals& G = g();
    G.Milestone = kCheatMilestone;
    gen_Biome(G, world().random(), biome_and_faction, biome_and_faction, game().hooks());
}

void sys_Debug::draw() {
    Globals& G = g();
    if (!G.Debug) return;
    Draw& d = draw_api();
    const FontIndex font = world().font("fnt_debug");
    bool first = true;
    for (InstanceId id : world().all<o_enemyPar>()) {
        const auto* e = world().find<o_enemyPar>(id);
        if (!e) continue;
        // The first enemy gets the lighter backing, 0.5 against 0.85 for the others.
        d.rectangle_color(e->x, e->y, e->x + 250, e->y + 250, c_black, first ? 0.5 : 0.85, false);
        first = false;
        std::string lines = "Hp_ : " + text_of(e->Hp_) + "\r\nState_ : " + text_of(e->State_) +
                            "\r\nMaxspeed_ : " + text_of(e->Maxspeed_) + "\r\nSpeed_ : " + text_of(e->Speed_) + "\r\n";
        // The lookup by the narrower type yields null for other enemies, so only a coin ship gets
        // this line.
        if (const auto* coin = world().find<oCoinShip>(id)) lines += "Phase : " + text_of(coin->phase) + "\r\n";
        d.set_font(font);
        d.set_halign(0);
        d.set_valign(0);
        d.text_color(e->x + 20, e->y + 20, lines, 1, 1, 0, G.DebugColor, 0.85);
        // circle takes its colour and alpha from the drawing state, so both are set here and put
        // back after it.
        d.set_color(G.DebugColor);
        d.set_alpha(0.85f);
        d.circle(e->gotoX_, e->gotoY_, 20, false);
        d.set_alpha(1);
        d.set_color(c_white);
    }
}

void sys_Debug::draw_gui_end() {
    Globals& G = g();
    World& w = world();
    for (Key k : w.input().keys) {
        switch (k) {
            case Key::F1:
            case Key::F2:
                // A new system enters Idle: from the pause room, or on the way into it, that
                // would leave the pause state behind in the game room.
                if (scr_game_room_running(game())) new_system(k == Key::F1 ? 0 : 1);
                break;
            case Key::F12:
                G.Debug = !G.Debug;
                break;
            case Key::F11:
                if (const std::string save(save_settings::kSaveFile); game().storage().exists(save))
                    game().storage().remove(save);
                break;
            case Key::F10:
                audio_ = audio_ == 1 ? 0 : 1;
                w.audio().set_master(static_cast<float>(audio_));
                break;
            default:
                break;
        }
    }
    if (!G.Debug || !w.exists("SYS_Game")) return;
    draw_overlay();
}

void sys_Debug::draw_overlay() {
    Globals& G = g();
    World& w = world();
    Draw& d = draw_api();
    d.set_alpha(0.65f);
    d.set_color(c_white);
    for (const Region& r : G.ARY_region[G.Gamestate]) d.rectangle(r.x1, r.y1, r.x2, r.y2, true);
    for (const Region& r : G.GRID_formation_regions.cells()) d.rectangle(r.x1, r.y1, r.x2, r.y2, true);

    d.set_font(w.font("fnt_debug"));
    d.set_halign(0);
    d.set_valign(0);
    d.rectangle_color(0, 0, 250, 400, c_black, 0.65, false);
    std::string lines =
        "Gamestate : " + text_of(static_cast<int>(G.Gamestate)) + "\r\nMilestone : " + text_of(G.Milestone) + "\r\n";
    if (G.Gamestate == Combat) {
        if (const auto* c = w.first_instance<sys_Combat>())
            lines += "Faction : " + text_of(c->faction_) + "\r\nThreat : " + text_of(c->threat_) +
                     "\r\nWaves : " + text_of(c->waves_) + "\r\n";
    }
    d.text_color(20, 20, lines, 1, 1, 0, G.DebugColor, 0.85);
    d.set_alpha(1);
}

}  // namespace zv
