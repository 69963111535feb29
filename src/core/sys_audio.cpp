/*
 * Chooses the music from the game state. create starts the outside track, and timer 0, set there
 * and by scr_Gamestate, makes alarm compare the state with what is playing.
 */
#include "core/sys_audio.hpp"

#include "core/gamestate.hpp"

namespace zv {
namespace {

void start(Game& game, const char* track) {
    Audio& a = game.world().audio();
    // The old voice must be stopped before Music, which holds its handle, is overwritten.
    a.stop(game.g().Music);
    game.g().Music = a.play(game.world().sound(track), true);
}

}  // namespace

void sys_Audio::create() {
    g().Music = world().audio().play(world().sound("snd_music"), true);
    set_timer(0, 1);
}

void sys_Audio::alarm(int timer) {
    if (timer != 0) return;
    Audio& a = world().audio();
    switch (g().Gamestate) {
        case Combat:
            if (!a.is_playing(world().sound("snd_battle"))) start(game(), "snd_battle");
            break;
        case Reward:
            // Unlike the other cases this restarts the track even if it is already playing.
            start(game(), "snd_music");
            a.set_position(g().Music, kRewardMusicStart);
            break;
        default:
            if (!a.is_playing(world().sound("snd_music"))) start(game(), "snd_music");
            break;
    }
}

}  // namespace zv
