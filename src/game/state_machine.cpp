#include "game/state_machine.hpp"

#include "game/campaign_bridge.hpp"
#include "core/input_regions.hpp"
#include "core/sys_audio.hpp"
#include "effects/animation.hpp"
#include "effects/sys_particles.hpp"

namespace zv {
namespace {

// The screens every change removes, in this order.
constexpr const char* kStateScreens[] = {"o_enemyPar",    "o_equipPar", "sys_Combat",   "sys_Navigation",
                                         "sys_Equipment", "sys_Idle",   "sys_Devnotes", "sys_Hologram",
                                         "sys_Reward",    "sys_Mining"};

void set_hero_visible(Game& game, bool v) {
    if (Instance* hero = game.world().find(game.g().Hero)) hero->visible = v;
}

void clear_battlefield(World& w) {
    w.destroy_all("o_enemyPar");
    w.destroy_all("o_bulletPar");
    w.destroy_all("o_ebulletPar");
}

void enter(Game& game, int state, int cur) {
    Globals& g = game.g();
    World& w = game.world();
    switch (state) {
        case Idle:
            g.invincible = false;
            scr_particle_ambience(game, 0);
            w.create_by_name("sys_Idle", 0, 0);
            break;
        case Navigation:
            set_hero_visible(game, false);
            scr_particle_ambience(game, 0);
            w.create_by_name("sys_Navigation", 0, 0);
            break;
        case Warp:
            scr_particle_ambience(game, 0);
            clear_battlefield(w);
            w.create_by_name("sys_Warp", 0, 0);
            scr_mirror_backdrop(game);
            break;
        case Combat:
            g.invincible = false;
            scr_particle_ambience(game, 0);
            scr_Equip_activate(game);
            w.create_by_name("sys_Combat", 0, 0);
            break;
        case MiningRun:
            w.create_by_name("sys_Mining", 0, 0);
            break;
        case Arrived: {
            g.invincible = false;
            scr_particle_ambience(game, 0);
            const InstanceId waiter = w.create<o_wait>(0, 0);
            if (cur == Warp)
                if (auto* o = w.find<o_wait>(waiter)) o->set_timer(0, 120);
            scr_mirror_backdrop(game);
            break;
        }
        case Equipment:
            set_hero_visible(game, false);
            scr_particle_ambience(game, 0);
            w.create_by_name("sys_Equipment", 0, 0);
            break;
        case Death: {
            set_hero_visible(game, true);
            const double angle = w.random().real(0, 359);
            scr_play_animation(game, w.sprite("s_explosion_1"), 0.25, g.HeroX, g.HeroY, 1, 1,
                               w.sound("snd_missile_hit"), angle);
            w.destroy(g.Hero);
            w.create_by_name("sys_Death", 0, 0);
            break;
        }
        case MainMenu:
            set_hero_visible(game, false);
            scr_particle_ambience(game, 0);
            w.create_by_name("sys_Devnotes", 0, 0);
            w.create_by_name("holo_Main_menu", 0, 0);
            break;
        case Reward:
            g.invincible = false;
            set_hero_visible(game, false);
            scr_particle_ambience(game, 0);
            w.create_by_name("sys_Reward", 0, 0);
            break;
        case HyperWarp:
            scr_particle_ambience(game, 0);
            clear_battlefield(w);
            w.create_by_name("sys_HyperWarp", 0, 0);
            scr_mirror_backdrop(game);
            break;
        default:
            break;  // Spare and unknown numbers have no entry actions
    }
}

}  // namespace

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

void scr_Gamestate(Game& game, int new_state) {
    Globals& g = game.g();
    World& w = game.world();
    const int cur = g.Gamestate;

    scr_set_controls(g);
    g.Snare = 0;
    if (cur == Navigation || cur == Equipment) game_save(game);

    if (new_state == Pause) {
        // Already paused: the state to resume to is the one the first pause left.
        if (cur == Pause) return;
        g.prevgamestate = cur;
        g.Gamestate = Pause;
        w.room_goto(rm_pause);
        return;
    }
    if (new_state != cur) {
        if (auto* p = w.first_instance<sys_Particles>()) p->set_timer(0, 1);
        g.Regionstate = kRegionWorkArea;
    }
    // Destroy handlers may request a state themselves; that request runs whole, here.
    for (const char* name : kStateScreens) w.destroy_all(name);
    set_hero_visible(game, true);
    enter(game, new_state, cur);

    g.prevgamestate = cur;
    g.Gamestate = new_state;
    if (auto* audio = w.first_instance<sys_Audio>()) audio->set_timer(0, 1);
}

void o_wait::alarm(int timer) {
    if (timer != 0) return;
    if (GotoState_ == Combat && world().exists("o_Dialog_speaker")) {
        set_timer(0, 1);  // a message announcing the fight is read before it starts
        return;
    }
    const int to = GotoState_;
    Game& G = game();
    world().destroy(id());
    scr_Gamestate(G, to);
}

void sys_Idle::create() {
    game_save(game());
}

}  // namespace zv
