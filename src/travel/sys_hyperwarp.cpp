#include "travel/sys_hyperwarp.hpp"

#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "starmap/overworld.hpp"

namespace zv {

void sys_HyperWarp::arrive() {
    Game& gm = game();
    World& w = world();
    Globals& G = gm.g();
    // The new system's Biome and Faction were chosen on the navigation screen.
    gen_Biome(G, w.random(), G.Biome, G.Faction, gm.hooks());
    scr_Gamestate(gm, Idle);
    w.audio().play(w.sound("snd_warp_finish"), false);
    w.destroy(id());
    scr_screenshake(gm, 1, 0.03);
}

}  // namespace zv
