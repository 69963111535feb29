#include "layout_game.hpp"

#include <memory>

#include "combat/enemy_0_carrier.hpp"
#include "core/gamestate.hpp"
#include "data/bounty.hpp"
#include "data/mission_texts.hpp"
#include "equipment/economy.hpp"
#include "equipment/sys_equipment.hpp"
#include "platform/host.hpp"
#include "starmap/sys_navigation.hpp"
#include "tutorial/dialog.hpp"
#include "tutorial/sys_tutorial.hpp"

namespace zv::test {

Renderer& font_metrics() {
    static std::unique_ptr<Host> host = [] {
        HostConfig config;
        config.headless = true;
        config.draw = false;
        return make_sdl_host(config, assets());
    }();
    return host->renderer();
}

namespace {

TestGameOptions options(Shape s, std::uint64_t seed, Renderer* pixels) {
    TestGameOptions o;
    o.renderer = pixels;
    o.display_w = s.w, o.display_h = s.h;
    o.seed = seed;
    o.boot = false;
    o.dev = true;  // the developer keys reach the fights and the mining run
    return o;
}

// Enters a state from inside a frame, as the game's own objects do.
class EnterState final : public GameObject {
    ZV_OBJECT(EnterState, GameObject)
public:
    GameState state = Idle;
    void step() override {
        world().destroy(id());
        scr_Gamestate(game(), state);
    }
};

class Speaker final : public o_dialogPar {
    ZV_OBJECT(Speaker, o_dialogPar)
};

void enter(LayoutGame& t, GameState state) {
    t.world().registry().add<EnterState>();
    t.world().registry().add<Speaker>();
    const InstanceId id = t.world().create<EnterState>(0, 0);
    t.world().find<EnterState>(id)->state = state;
    t.step();
}

void won_bounty(LayoutGame& t, bool online) {
    t.start_play();
    t.device().connected = online;
    Bounty b;
    b.coin = 150;
    t.g().LIST_Overworld = {b};
    t.g().Overworld_Selected = 0;
    t.g().Gamestate = Combat;
    enter(t, Reward);
    t.step(40);
}

void equipment(LayoutGame& t, int slot, int item, int coin, bool crafted = true) {
    t.start_play();
    if (!crafted) t.g().ARY_Equip[slot][item][kEquipOwned] = 0;
    t.g().Coin = coin;
    t.g().Scrap = coin;
    enter(t, Equipment);
    t.step(2);
    auto* s = t.find<sys_Equipment>();
    s->Slot_Select_ = slot;
    s->Equip_Select_ = item;
    s->open_panel();
    t.step(60);
    s->UpdateScreen_ = 1;  // the panel drawn again in the frame the check reads
}

void customize(LayoutGame& t, int page) {
    equipment(t, 0, -1, 0);
    auto* s = t.find<sys_Equipment>();
    s->State_ = 1;
    s->cState = page;
    t.step(20);
}

// The star map with its panel showing a record of this kind: a bounty (threat 0 to 3, a mining
// bounty with mine), the ship's own location, or the gateway.
void navigation(LayoutGame& t, int threat, bool here, int mine = 0, const std::string& objective = {}) {
    t.start_play();
    t.key(Key::N);
    t.step(30);
    show_record(t, threat, here, mine, objective);
}

void fight(LayoutGame& t) {
    t.start_play();
    t.key(Key::D1);
    t.step(200);
}

}  // namespace

void show_record(LayoutGame& t, int threat, bool here, int mine, const std::string& objective) {
    Globals& G = t.g();
    Bounty b;
    b.name = "Kepler's Reach";
    b.description = objective.empty() ? mission_descriptions_table()[0] : objective;
    b.threat = threat;
    b.coin = 1500;
    b.waves = 5;
    b.mine = mine;
    G.LIST_Overworld = {b, b};
    G.Overworld_Location = 1;
    G.Overworld_Selected = here ? 1 : 0;
    t.find<sys_Navigation>()->scr_Mission_to_surface();
    t.step();
    t.find<sys_Navigation>()->scr_Mission_to_surface();  // into the frame the check reads
}

LayoutGame::LayoutGame(Shape s, std::uint64_t seed, Renderer* pixels) : TestGame(options(s, seed, pixels)) {
    renderer().metrics = &font_metrics();
    game().boot();
}

void LayoutGame::tap(double x, double y) {
    touch_down(x, y);
    step();
    touch_up();
    step();
}

bool LayoutGame::tap_text(const std::string& s) {
    return hold_text(s, 1);
}

bool LayoutGame::hold_text(const std::string& s, int frames) {
    Drawn d;
    if (!find_text(frame(), s, d) || d.target != kNoAsset) return false;
    touch_down((d.box.l + d.box.r) / 2, (d.box.t + d.box.b) / 2);
    step(frames);
    touch_up();
    step();
    return true;
}

void LayoutGame::start_play() {
    step(10);
    key(Key::F12);
    step(10);
    touch_down(g().ScreenW / 2, g().ScreenH / 2);
    step();
    touch_up();
    step(30);
}

const std::vector<ScreenCase>& every_screen() {
    static const std::vector<ScreenCase> cases = {
        {"title", [](LayoutGame& t) { t.step(60); }},
        {"credits",
         [](LayoutGame& t) {
             t.step(60);
             t.tap_text("Credits");
             t.step(30);
         }},
        {"development notes",
         [](LayoutGame& t) {
             t.step(60);
             t.tap_text("Credits");
             t.step(30);
             t.tap_text("Devnotes");
             t.step(30);
         }},
        {"developer's note",
         [](LayoutGame& t) {
             t.step(60);
             t.tap_text("Begin");
             t.step(60);
         }},
        {"contact",
         [](LayoutGame& t) {
             t.step(60);
             t.tap_text("Begin");
             t.step(60);
             t.tap_text("Continue");
             t.step(200);
         }},
        {"idle", [](LayoutGame& t) { t.start_play(); }},
        {"navigation",
         [](LayoutGame& t) {
             t.start_play();
             t.key(Key::N);
             t.step(60);
         }},
        {"navigation, bounty", [](LayoutGame& t) { navigation(t, 3, false); }},
        {"navigation, easy bounty", [](LayoutGame& t) { navigation(t, 0, false); }},
        {"navigation, mining bounty", [](LayoutGame& t) { navigation(t, 1, false, 1); }},
        {"navigation, current location", [](LayoutGame& t) { navigation(t, 0, true); }},
        {"navigation, gateway", [](LayoutGame& t) { navigation(t, kThreatGateway, false); }},
        {"warp",
         [](LayoutGame& t) {
             t.start_play();
             t.key(Key::W);
             t.step(100);
         }},
        {"fight", fight},
        {"fight warning",
         [](LayoutGame& t) {
             fight(t);
             const InstanceId id = t.world().create_by_name("o_enemy_0_3", t.g().ScreenW / 2, 300);
             if (auto* carrier = t.world().find<Carrier0>(id))
                 carrier->set_timer(Carrier0::kBarrageTimer, Carrier0::kWarningFrames);
             t.step(10);
         }},
        {"reward", [](LayoutGame& t) { won_bounty(t, false); }},
        {"reward with video", [](LayoutGame& t) { won_bounty(t, true); }},
        {"equipment", [](LayoutGame& t) { equipment(t, 0, -1, 0); }},
        {"equipment, item owned", [](LayoutGame& t) { equipment(t, 0, 0, 0); }},
        {"equipment, upgrade affordable", [](LayoutGame& t) { equipment(t, 1, 0, 100000); }},
        {"equipment, shield upgrade", [](LayoutGame& t) { equipment(t, 2, 0, 0); }},
        {"equipment, craft", [](LayoutGame& t) { equipment(t, 1, 2, 100000, false); }},
        {"equipment, craft too dear", [](LayoutGame& t) { equipment(t, 1, 2, 0, false); }},
        {"equipment, upgrade too dear", [](LayoutGame& t) { equipment(t, 1, 2, 0); }},
        {"customize company", [](LayoutGame& t) { customize(t, 0); }},
        {"customize ship", [](LayoutGame& t) { customize(t, 1); }},
        {"customize crew", [](LayoutGame& t) { customize(t, 2); }},
        {"dialog",
         [](LayoutGame& t) {
             t.start_play();
             const InstanceId id = t.world().create<Speaker>(0, 0);
             auto& s = *t.world().find<Speaker>(id);
             const TutorialLine line = tutorial_step_line(1);
             scr_add_dialog(s, line.speaker, line.lines.front());
             scr_start_dialog(s, 0);
             t.step(300);
         }},
        {"pause",
         [](LayoutGame& t) {
             fight(t);
             t.back();
             t.step(30);
         }},
        {"pause, erasing",
         [](LayoutGame& t) {
             fight(t);
             t.back();
             t.step(30);
             Drawn d;
             find_text(t.frame(), "Restart Game", d);
             t.touch_down((d.box.l + d.box.r) / 2, (d.box.t + d.box.b) / 2);
             t.step(60);
         }},
        {"mining",
         [](LayoutGame& t) {
             t.start_play();
             t.key(Key::M);
             t.step(200);
         }},
        {"death",
         [](LayoutGame& t) {
             fight(t);
             t.key(Key::K);
             t.step(150);
         }},
    };
    return cases;
}

}  // namespace zv::test
