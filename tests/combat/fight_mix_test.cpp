// The busiest fight's sound, a minute of it, rendered through the real mixer with
// the real sound files and no device: nothing reaches full scale, and the limiter
// only trims the peaks the headroom leaves, never pumping the whole mix down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "barrage.hpp"
#include "harness/test_game.hpp"
#include "platform/mixer.hpp"
#include "platform/sdl/sound_bank.hpp"

namespace zv::test {
namespace {

TEST(FightMix, TheBusiestMinuteNeverReachesFullScale) {
    constexpr int kRate = 32000;
    TestGame t;
    Game& game = t.game();
    // The combat benchmark's heaviest barrage: 36 mines, 16 divers, 300 extra hero bullets, the beam loadout.
    const bench::BarrageLoad load{36, 16, 300, bench::loadout(1)};
    for (int i = 0; i < 4; ++i) game.run_frame(InputFrame{});
    InputFrame finger;
    const InstanceId boss = bench::enter_barrage(game, load, finger);
    ASSERT_TRUE(game.world().exists(boss));

    sdl::SoundBank bank(assets(), kRate);
    Mixer mixer(kRate);
    std::vector<float> out, gain_db;  // the limiter's gain after every game frame
    long at_full_scale = 0;
    float peak = 0;
    double sum_squares = 0, total = 0;
    std::size_t busiest = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        bench::keep_the_barrage(game, boss, load);
        game.run_frame(finger);
        const std::vector<VoiceState>& voices = t.audio().last;
        busiest = std::max(busiest, voices.size());
        std::vector<Mixer::Opened> opened;
        for (std::size_t i : mixer.fresh(voices)) opened.push_back({voices[i].voice, bank.open(voices[i].sound)});
        mixer.update(voices, t.audio().last_levels, std::move(opened));
        // 533 or 534 frames of sound per game frame, as the device's clock would take them.
        const int frames = (frame + 1) * kRate / 60 - frame * kRate / 60;
        out.resize(static_cast<std::size_t>(frames) * 2);
        mixer.render(out.data(), frames);
        for (float x : out) {
            peak = std::max(peak, std::fabs(x));
            sum_squares += static_cast<double>(x) * x;
            if (std::fabs(x) >= 32767.0f / 32768.0f) ++at_full_scale;
        }
        total += static_cast<double>(out.size());
        gain_db.push_back(20 * std::log10(mixer.limiter().gain()));
    }
    std::sort(gain_db.begin(), gain_db.end());
    const float median_db = gain_db[gain_db.size() / 2], low_db = gain_db[gain_db.size() / 100];
    const double rms_db = 10 * std::log10(sum_squares / total);
    std::cout << "fight mix: " << busiest << " voices at most, peak " << 20 * std::log10(peak) << " dBFS, RMS "
              << rms_db << " dBFS; limiter gain: median " << median_db << " dB, 1st percentile " << low_db
              << " dB, lowest " << 20 * std::log10(mixer.limiter().lowest_gain()) << " dB\n";
    EXPECT_EQ(at_full_scale, 0);
    EXPECT_GT(busiest, 50U) << "not the busy fight this is about";
    EXPECT_GT(rms_db, -30) << "held under full scale by being too quiet to hear";
    // A limiter riding the whole mix down and up with the explosions is heard as pumping:
    // most of the time it does next to nothing, and even its deepest cuts are shallow.
    EXPECT_GT(median_db, -1.0f);
    EXPECT_GT(low_db, -3.0f);
    EXPECT_GT(mixer.limiter().lowest_gain(), 0.5f);
}

}  // namespace
}  // namespace zv::test
