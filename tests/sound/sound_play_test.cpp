// Playing slots as heard through the headless device.
#include <gtest/gtest.h>

#include "platform/audio/output.h"
#include "sound/directsound.h"
#include "tests/sound/sound_fixture.h"

namespace {

using platform::audio::MixHeadless;

// Frames until the last nonzero sample.
size_t AudibleFrames(const std::vector<int16_t>& out) {
  for (size_t i = out.size(); i > 0; --i)
    if (out[i - 1] != 0) return (i + 1) / 2;
  return 0;
}

class SoundPlayTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // 2400 frames at 48 kHz: 50 ms.
    Put("SOUND/SHOT.WAV",
        test::WaveFile(1, 48000, 16, test::Pcm16(test::ConstantSamples(2400, 9000))));
    no_ = DirectSound::LoadObject("SOUND\\SHOT.WAV");
  }
  platform::audio::Buffer* Buffer() { return SoundTable[no_].buffer; }
  int32_t no_ = 0;
};

}  // namespace

TEST_F(SoundPlayTest, PlayOnAPlayingSoundStartsItAgainOnce) {
  DirectSound::PlayLoop(no_);
  MixHeadless(1000);
  DirectSound::Play(no_);
  EXPECT_EQ(Buffer()->Status(), platform::audio::kStatusPlaying);  // no longer looping
  EXPECT_EQ(AudibleFrames(MixHeadless(6000)), 2400u);  // the whole sound, from its start, once
}

TEST_F(SoundPlayTest, LoopingGoesOnUntilStoppedAndStopRewinds) {
  DirectSound::PlayLoop(no_);
  EXPECT_EQ(AudibleFrames(MixHeadless(10000)), 10000u);
  DirectSound::Stop(no_);
  EXPECT_EQ(Buffer()->Position(), 0u);
  EXPECT_EQ(AudibleFrames(MixHeadless(1000)), 0u);
}

TEST_F(SoundPlayTest, TogglePausePausesAndResumesOnceFromThere) {
  DirectSound::PlayLoop(no_);
  MixHeadless(1000);
  DirectSound::TogglePause(no_);
  EXPECT_EQ(Buffer()->Status(), 0u);
  EXPECT_EQ(Buffer()->Position(), 2000u);
  DirectSound::TogglePause(no_);
  EXPECT_EQ(Buffer()->Status(), platform::audio::kStatusPlaying);  // once, not looping
  EXPECT_EQ(AudibleFrames(MixHeadless(6000)), 1400u);
}

TEST_F(SoundPlayTest, TwiceTheBaseRatePlaysInHalfTheTime) {
  DirectSound::SetFrequency(no_, 480);  // 48000 + 48000 Hz
  DirectSound::Play(no_);
  EXPECT_NEAR(double(AudibleFrames(MixHeadless(6000))), 1200, 1);
}

TEST_F(SoundPlayTest, BeepSoundsEvenWithSoundOff) {
  SoundOn = 0;
  DirectSound::Beep();
  EXPECT_GT(AudibleFrames(MixHeadless(4800)), 1000u);
}
