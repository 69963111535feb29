#include "game/sys_game.hpp"

#include <algorithm>
#include <cmath>

#include "combat/damage.hpp"
#include "core/gamestate.hpp"
#include "core/input_regions.hpp"
#include "core/sys_audio.hpp"
#include "core/utilities.hpp"
#include "devtools/sys_debug.hpp"
#include "effects/sys_particles.hpp"
#include "game/campaign_bridge.hpp"
#include "game/hud.hpp"
#include "game/state_machine.hpp"
#include "game/sys_system.hpp"
#include "maths/maths.hpp"
#include "travel/props.hpp"

namespace zv {

void scr_Play(Game& game, GameState start) {
    if (auto* c = game.world().first_instance<SYS_Game>()) {
        c->start_state_ = start;
        c->set_timer(2, 1);
    }
}

void SYS_Game::create() {
    // Every global starts at its default when the Game is built (Globals), so creation
    // sets only what needs the screen, the assets or the save file.
    Globals& G = g();
    World& w = world();
    set_timer(11, 1);  // the rock spawner
    scr_set_controls(G);
    surf_gui_shipdisplay_ = w.draw().surface_create(200, 200);

    for (InstanceId other : w.all<SYS_Game>()) {
        if (other != id()) {
            w.destroy(other);
            return;
        }
    }

    // Regions first: the terminal geometry and the formation slots read their edges.
    scr_gui_region_set(G, terminal_image(w).h, game().states());
    campaign_build_tables(game());
    for (int i = 0; i < 5; ++i) G.ARY_menu_x[static_cast<size_t>(i)] = 120 + i * (G.ScreenW - 240) / 4;

    w.create<sys_Particles>(0, 0);
    campaign_load(game());  // a new game without a save
    set_timer(0, 1);
    w.create<sys_Audio>(0, 0);
    devtools_attach(game());  // --dev only
}

void SYS_Game::alarm(int timer) {
    Globals& G = g();
    World& w = world();
    // The controller lives on in the pause room; its backdrop and state requests wait
    // for the game room (the backdrop belongs to the room it is set in).
    if (timer <= 2 && !scr_game_room_running(game())) {
        set_timer(timer, 1);
        return;
    }
    switch (timer) {
        case 0:  // backdrop
            if (G.Biome == 0)
                w.background.sprite = w.sprite("s_bkg_0");
            else if (G.Biome == 1)
                w.background.sprite = w.sprite("s_bkg_1");
            scr_mirror_backdrop(game());
            loading_ = false;
            set_timer(1, 1);
            break;
        case 1:
            scr_Gamestate(game(), G.Gamestate);
            break;
        case 2:
            start_of_play();
            break;
        case 11: {
            set_timer(11, static_cast<double>(w.random().irange(10, 100)));
            const auto n = w.random().irange(1, 3);
            for (std::int64_t i = 0; i < n; ++i)
                if (G.Gamestate == Idle || G.Gamestate == Combat || G.Gamestate == Arrived)
                    scr_Generate_rock(game(), -700);
            break;
        }
        default:
            break;
    }
}

void SYS_Game::start_of_play() {
    Globals& G = g();
    World& w = world();
    if (!w.exists(G.Hero)) G.Hero = w.create_by_name("o_Hero", G.ScreenW / 2, G.ScreenH / 2);
    G.HeroGotoX = G.ScreenW / 2;
    G.HeroGotoY = G.ScreenH / 2;
    w.create_by_name("sys_Tutorial", 0, 0);
    scr_start_play(game(), campaign_save_exists(game()) ? Idle : start_state_);
}

void SYS_Game::begin_step() {
    steer();
}

void SYS_Game::steer() {
    Globals& G = g();
    World& w = world();
    Instance* hero = w.find(G.Hero);
    if (!hero) return;
    G.HeroX = hero->x;
    G.HeroY = hero->y;
    if (G.k_TOUCH0) scr_Regionstate(G);
    // The play field, narrowed to what the screen shows of it: a finger dragged off
    // the window must not fly the ship out of sight.
    double left = 0, right = 0;
    if (const auto box = w.bbox(*hero)) left = hero->x - box->left, right = box->right - hero->x;
    const double x_lo = std::max(G.lXstop, left), x_hi = std::max(x_lo, std::min(G.rXstop, G.ScreenW - right));
    if (G.k_TOUCH0_RELEASE) {
        G.shipcontrol = false;
        G.herotween = herotweenmax_;
    }
    switch (G.Gamestate) {
        case Arrived:
        case Idle:
        case Combat:
            if (G.Regionstate == kRegionWorkArea || G.Regionstate == kRegionUpperArea) {
                if (G.k_TOUCH0) {
                    if (point_distance(G.Mx, G.My, kShieldSpotX, G.ScreenH - kShieldSpotFromBottom) < kShieldSpotRadius)
                        return;  // the shield button's spot: no steering, no snare countdown this frame
                    G.shipcontrol = true;
                    const SoundIndex burn = w.sound("snd_rocketburn");
                    w.audio().stop_sound(burn);
                    w.audio().play(burn, false);
                }
                if (G.k_TOUCH0_HOLD && G.shipcontrol) {
                    G.herotween = scr_approach(G.herotween, 4, 0.5);
                    G.HeroGotoX = std::clamp(G.Mx, x_lo, x_hi);
                    G.HeroGotoY = std::clamp(G.My - G.shipcontroldis, G.shipclampy1, G.shipclampy2);
                }
                if (G.k_TOUCH0_RELEASE) G.ActivateEquip[1] = true;
            }
            hero->image_xscale = scr_approach(hero->image_xscale, 1, 0.025);
            hero->image_yscale = scr_approach(hero->image_yscale, 1, 0.025);
            break;
        case Warp:
        case HyperWarp:
            G.herotween = scr_approach(G.herotween, 8, 1);
            G.HeroGotoX = G.ScreenW / 2;
            G.HeroGotoY = G.ScreenH / 2;
            break;
        default:
            break;
    }
    G.Snare = scr_approach(G.Snare, 0, 1);
    const SoundIndex snare = w.sound("snd_snare");
    if (G.Snare > 0) {
        G.herotween = 32;
        if (!w.audio().is_playing(snare)) w.audio().play(snare, false);
        if (G.Snare > 10) scr_drain_hull(G, 0.25);
    } else {
        w.audio().stop_sound(snare);
    }
    hero->x += (G.HeroGotoX - hero->x) / G.herotween;
    hero->y += (G.HeroGotoY - hero->y) / G.herotween;
    hero->x = std::clamp(hero->x, x_lo, x_hi);
    hero->y = std::clamp(hero->y, G.shipclampy1, G.shipclampy2);
}

void SYS_Game::step() {
    Globals& G = g();
    G.Sinewave0 = maths::sin(timer_ * frequency_);
    timer_ += 1;
    // A pause holds the state it left: pausing a fight must not heal the ship.
    const GameState playing = G.Gamestate == Pause ? G.prevgamestate : G.Gamestate;
    if (playing != Combat) scr_repair_hull(G, 5);
    if (G.Gamestate != Death && G.HULL <= 0 && scr_game_room_running(game())) scr_Gamestate(game(), Death);
}

void SYS_Game::draw_gui_end() {
    scr_draw_hud(*this);
}

void SYS_Game::clean_up() {
    // The formation table, the equipment lists and the star map are values of the
    // globals and go with them; only the surface is a resource.
    world().draw().surface_free(surf_gui_shipdisplay_);
    surf_gui_shipdisplay_ = kNoAsset;
}

}  // namespace zv
