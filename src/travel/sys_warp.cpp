/*
 * Finishes a jump within the system: sets the Arrived state, updates the location, advances the
 * tutorial, then destroys the sequence and shakes the screen.
 */
#include "travel/sys_warp.hpp"

#include "core/camera.hpp"
#include "core/gamestate.hpp"
#include "starmap/overworld.hpp"
#include "tutorial/tutorial_next.hpp"

namespace zv {

void sys_Warp::arrive() {
    Game& gm = game();
    World& w = world();
    scr_Gamestate(gm, Arrived);
    scr_update_loc(gm.g());
    w.audio().play(w.sound("snd_warp_finish"), false);
    scr_tutorial_next(gm, 30);
    w.destroy(id());
    scr_screenshake(gm, 1, 0.03);
}

}  // namespace zv
