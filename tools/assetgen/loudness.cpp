#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace assetgen {

namespace {

// Loudest 100 ms, dBFS RMS. Explosions and the big hits on top; the hero's own guns,
// heard hundreds of times a fight, well under them; the terminal's clicks and
// chatter further under still, so a tap never competes with a blast.
constexpr std::pair<std::string_view, float> kLevels[] = {
    {"snd_explosion_04", -10},
    {"snd_explosion_2", -10},
    {"snd_missile_hit", -11},
    {"snd_boss_laser", -11},
    {"snd_boss_shot", -12},
    {"snd_warp_finish", -12},
    {"snd_warp_go", -14},
    {"snd_rocketburn", -15},
    {"snd_snare", -15},
    {"snd_boss_attacking", -14},
    {"snd_boss_charge", -15},
    {"snd_boss_open", -16},
    {"snd_boss_close", -16},
    {"snd_bosscharge", -16},
    {"snd_bug_laser_charge", -16},
    {"snd_bug_laser_fire", -14},
    {"snd_speak_destroy", -14},
    {"snd_synth_01", -15},
    {"snd_shoot_1_0", -19},
    {"snd_shoot_1_1", -18},
    {"snd_enemy_shoot", -20},
    {"snd_enemy_shoot2", -20},
    {"snd_plasma_bullet", -19},
    {"snd_shot_06", -18},
    {"snd_shotgun", -17},
    {"snd_launcher_shot", -17},
    {"snd_missile_shoot", -18},
    {"snd_missiles_out", -18},
    {"snd_launcher_empty", -22},
    {"snd_rocketload", -22},
    {"snd_playerbeam", -19},
    {"snd_beam_charge", -18},
    {"snd_beam_off", -19},
    {"snd_guncharge", -19},
    {"snd_shield", -20},
    {"snd_shield_activate", -16},
    {"snd_reward", -15},
    {"snd_upgrade", -16},
    {"snd_upgrading", -17},
    {"snd_dialog_call", -20},
    {"snd_select", -24},
    {"snd_cancel", -24},
    {"snd_hologram_on", -24},
    {"snd_text", -25},
    {"snd_rock_break_0", -15},
    {"snd_rock_break_1", -15},
    {"snd_rock_break_2", -15},
    {"snd_rock_break_3", -15},
    {"snd_rock_break_4", -15},
    {"snd_rock_break_5", -15},
    {"snd_rock_break_6", -15},
    // Music sits under the fight, not beside it.
    {"snd_music", -16},
    {"snd_battle", -17},
    {"snd_Music_Mining", -17},
};

}  // namespace

float loudness_db(const audio::Buffer& b) {
    const std::size_t window = std::min<std::size_t>(audio::frames(0.1), b.size());
    if (window == 0) return -120.0f;
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        sum += static_cast<double>(b[i]) * b[i];
        if (i >= window) sum -= static_cast<double>(b[i - window]) * b[i - window];
        best = std::max(best, sum);
    }
    return static_cast<float>(10.0 * std::log10(std::max(best / static_cast<double>(window), 1e-12)));
}

audio::Buffer levelled(const std::string& name, audio::Buffer b) {
    const auto it =
        std::find_if(std::begin(kLevels), std::end(kLevels), [&](const auto& e) { return e.first == name; });
    if (it == std::end(kLevels)) throw std::runtime_error(name + ": no loudness listed for this sound");
    const float pk = audio::peak(b);
    if (pk <= 0) return b;
    const float to_level = std::pow(10.0f, (it->second - loudness_db(b)) / 20.0f);
    const float to_ceiling = 0.891f / pk;  // -1 dBFS
    const float g = std::min(to_level, to_ceiling);
    for (float& x : b) x *= g;
    return b;
}

}  // namespace assetgen
