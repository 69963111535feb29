#include <gtest/gtest.h>

#include "runtime_fixture.hpp"

namespace zv::test {
namespace {

class AudioTest : public ::testing::Test {
protected:
    AssetCatalog catalog = make_runtime_catalog();
    Audio audio{catalog};
    SoundIndex beep = catalog.sound("snd_beep");  // 0.5 s
};

TEST_F(AudioTest, OneShotsEndAndLoopsWrapOnTheGameClock) {
    const Voice once = audio.play(beep, false);
    const Voice loop = audio.play(beep, true);
    // 29 frames are 0.483 s, short of the sound's 0.5 s. Two more make 0.517 s, past the end
    // whichever way the sum of sixtieths rounds, and put the loop 1/60 s into its second round.
    for (int i = 0; i < 29; ++i) audio.advance(1.0 / 60);
    EXPECT_TRUE(audio.is_playing(once));
    audio.advance(1.0 / 60);
    audio.advance(1.0 / 60);
    EXPECT_FALSE(audio.is_playing(once));
    EXPECT_TRUE(audio.is_playing(loop));
    EXPECT_NEAR(audio.position(loop), 31.0 / 60 - 0.5, 1e-9);
    EXPECT_TRUE(audio.is_playing(beep));
    audio.stop_sound(beep);
    EXPECT_FALSE(audio.is_playing(beep));
}

TEST_F(AudioTest, FadesMoveGainOverMilliseconds) {
    const Voice v = audio.play(beep, true);
    audio.set_gain(v, 0, 100);
    audio.advance(0.05);
    EXPECT_NEAR(audio.gain(v), 0.5, 1e-6);
    // 150 ms in total, beyond the 100 ms fade: the gain stops at its target.
    audio.advance(0.1);
    EXPECT_NEAR(audio.gain(v), 0, 1e-6);
    // Set on the sound, so a voice started afterwards takes it over.
    audio.set_sound_gain(beep, 0.25, 0);
    EXPECT_NEAR(audio.gain(audio.play(beep, false)), 0.25, 1e-6);
}

TEST_F(AudioTest, SeekingIsClampedAndReportedToTheDevice) {
    struct Device : AudioDevice {
        std::vector<VoiceState> got;
        void sync(const std::vector<VoiceState>& v, const MixLevels&) override { got = v; }
    } device;
    const Voice v = audio.play(beep, true);
    audio.set_position(v, 9);
    EXPECT_NEAR(audio.position(v), 0.5, 1e-9);
    audio.set_position(v, 0.25);
    audio.sync(device);
    ASSERT_EQ(device.got.size(), 1u);
    EXPECT_TRUE(device.got[0].seeked);
    audio.sync(device);
    EXPECT_FALSE(device.got[0].seeked);
    EXPECT_FALSE(audio.play(kNoAsset, false));  // unknown sound: no voice
    EXPECT_FALSE(audio.is_playing(Voice{}));
}

}  // namespace
}  // namespace zv::test
