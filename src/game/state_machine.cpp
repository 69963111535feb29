#include "game/state_machine.hpp"

#include <algorithm>
#include <vector>

#include "core/input_regions.hpp"
#include "core/sys_audio.hpp"
#include "effects/animation.hpp"
#include "effects/sys_particles.hpp"
#include "game/campaign_bridge.hpp"

namespace zv {
namespace {

// What the fight and the main menu leave behind besides their screens.
constexpr const char* kFightLeftovers[] = {"o_enemyPar", "o_equipPar"};
// A fight's explosions and the generators' shields: drawn seconds apart, so the budget may
// have let them go; the arrival's 120 frames give the decode time.
constexpr const char* kFightSheets[] = {"s_explosion_major", "s_explosion_medium", "s_explosion_1", "s_forcefield_1"};
constexpr const char* kMenuLeftovers[] = {"sys_Devnotes", "sys_Hologram"};

void set_hero_visible(Game& game, bool v) {
    if (Instance* hero = game.world().find(game.g().Hero)) hero->visible = v;
}

void clear_battlefield(World& w) {
    w.destroy_all("o_enemyPar");
    w.destroy_all("o_bulletPar");
    w.destroy_all("o_ebulletPar");
}

void calm(Game& game) {
    game.g().invincible = false;
    scr_particle_ambience(game, 0);
}

void in_terminal(Game& game) {
    set_hero_visible(game, false);
    scr_particle_ambience(game, 0);
}

void to_warp(Game& game, const char* sequence) {
    scr_particle_ambience(game, 0);
    clear_battlefield(game.world());
    game.world().create_by_name(sequence, 0, 0);
    scr_mirror_backdrop(game);
}

// Leaving the star map or the equipment screen saves what was chosen there.
void save_on_leaving(Game& game) {
    game_save(game);
}

constexpr StateRow kStates[] = {
    {.state = Combat,
     .screen = "sys_Combat",
     .leftovers = kFightLeftovers,
     .ahead = kFightSheets,
     .enter =
         [](Game& game, GameState) {
             calm(game);
             scr_Equip_activate(game);
         }},
    {.state = Navigation,
     .layout = Layout::Terminal,
     .screen = "sys_Navigation",
     .enter = [](Game& game, GameState) { in_terminal(game); },
     .leave = save_on_leaving},
    {.state = Equipment,
     .layout = Layout::Terminal,
     .screen = "sys_Equipment",
     .enter = [](Game& game, GameState) { in_terminal(game); },
     .leave = save_on_leaving},
    {.state = Idle, .screen = "sys_Idle", .enter = [](Game& game, GameState) { calm(game); }},
    {.state = MainMenu,
     .layout = Layout::Terminal,
     .screen = "holo_Main_menu",
     .leftovers = kMenuLeftovers,
     .enter =
         [](Game& game, GameState) {
             in_terminal(game);
             game.world().create_by_name("sys_Devnotes", 0, 0);
         }},
    {.state = Reward,
     .layout = Layout::Terminal,
     .screen = "sys_Reward",
     .enter =
         [](Game& game, GameState) {
             calm(game);
             set_hero_visible(game, false);
         }},
    {.state = MiningRun, .screen = "sys_Mining"},
    {.state = Warp, .enter = [](Game& game, GameState) { to_warp(game, "sys_Warp"); }},
    {.state = HyperWarp, .enter = [](Game& game, GameState) { to_warp(game, "sys_HyperWarp"); }},
    {.state = Arrived,
     .ahead = kFightSheets,
     .enter =
         [](Game& game, GameState from) {
             calm(game);
             World& w = game.world();
             const InstanceId waiter = w.create<o_wait>(0, 0);
             if (from == Warp)
                 if (auto* o = w.find<o_wait>(waiter)) o->set_timer(0, 120);
             scr_mirror_backdrop(game);
         }},
    {.state = Death,
     .layout = Layout::Terminal,
     .enter =
         [](Game& game, GameState) {
             Globals& g = game.g();
             World& w = game.world();
             set_hero_visible(game, true);
             const double angle = w.random().real(0, 359);
             scr_play_animation(game, w.sprite("s_explosion_1"), 0.25, g.HeroX, g.HeroY, 1, 1,
                                w.sound("snd_missile_hit"), angle);
             w.destroy(g.Hero);
             w.create_by_name("sys_Death", 0, 0);
         }},
    {.state = Pause, .layout = Layout::Terminal},
    {.state = Spare, .layout = Layout::None},
};

const StateRow* row_of(const Game& game, GameState state) {
    const StateTable rows = game.states();
    const auto it = std::find_if(rows.begin(), rows.end(), [state](const StateRow& r) { return r.state == state; });
    return it == rows.end() ? nullptr : &*it;
}

// The one place the current state is written.
void set_state(Globals& g, GameState now, GameState before) {
    g.prevgamestate = before;
    g.Gamestate = now;
}

}  // namespace

StateTable game_states() {
    return kStates;
}

void scr_mirror_backdrop(Game& game) {
    World& w = game.world();
    const int sx = w.random().sign();
    const int sy = w.random().sign();
    w.background.xscale = sx;
    w.background.yscale = sy;
}

bool scr_game_room_running(Game& game) {
    const World& w = game.world();
    const auto pending = w.pending_room();
    return game.g().Gamestate != Pause && w.room() == rm_game && (!pending || *pending == rm_game);
}

void scr_Gamestate(Game& game, GameState new_state) {
    Globals& g = game.g();
    World& w = game.world();
    const GameState cur = g.Gamestate;

    scr_set_controls(g);
    g.Snare = 0;
    if (const StateRow* row = row_of(game, cur); row && row->leave) row->leave(game);

    if (new_state == Pause) {
        // Already paused: the state to resume to is the one the first pause left.
        if (cur == Pause) return;
        set_state(g, Pause, cur);
        w.room_goto(rm_pause);
        return;
    }
    if (new_state != cur) {
        if (auto* p = w.first_instance<sys_Particles>()) p->set_timer(0, 1);
        g.Regionstate = kRegionWorkArea;
    }
    // Destroy handlers may request a state themselves; that request runs whole, here.
    for (const StateRow& row : game.states()) {
        for (const char* name : row.leftovers) w.destroy_all(name);
        if (row.screen) w.destroy_all(row.screen);
    }
    set_hero_visible(game, true);
    const std::uint64_t mine = ++g.state_changes;
    if (const StateRow* row = row_of(game, new_state)) {
        if (!row->ahead.empty()) {
            std::vector<SpriteIndex> sheets;
            for (const char* name : row->ahead) sheets.push_back(w.sprite(name));
            w.renderer().prefetch_sprites(sheets);
        }
        if (row->enter) row->enter(game, cur);
        if (row->screen) w.create_by_name(row->screen, 0, 0);
    }
    // A state's entry may hand on at once (a fight with no waves left to fly goes straight to
    // its reward): the later state stands.
    if (g.state_changes != mine) return;

    set_state(g, new_state, cur);
    if (auto* audio = w.first_instance<sys_Audio>()) audio->set_timer(0, 1);
}

void scr_resume(Game& game) {
    Globals& g = game.g();
    game.world().room_goto(rm_game);
    set_state(g, g.prevgamestate, g.prevgamestate);
}

void scr_start_play(Game& game, GameState state) {
    scr_Gamestate(game, state);
    set_state(game.g(), game.g().Gamestate, state);
}

void o_wait::alarm(int timer) {
    if (timer != 0) return;
    if (GotoState_ == Combat && world().exists("o_Dialog_speaker")) {
        set_timer(0, 1);  // a message announcing the fight is read before it starts
        return;
    }
    const GameState to = GotoState_;
    Game& G = game();
    world().destroy(id());
    scr_Gamestate(G, to);
}

void sys_Idle::create() {
    game_save(game());
}

}  // namespace zv
