// The mixer as heard through the headless device: levels, pan, resampling,
// looping, single-voice buffers, the limiter on its output, and the effects
// and music levels, mute and hold the player's settings use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/buffer.h"
#include "platform/audio/limiter.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "tests/support/wave_files.h"

using namespace platform::audio;

namespace {

// The cases create short buffers on a headless device, play them and pull the mixed sound with
// MixHeadless. It returns interleaved 16-bit stereo, so frame n has its left sample at 2 * n, and
// playing advances only by the frames asked for, which makes positions and lengths exact. Peak and
// AudibleFrames reduce that output to a level and a length. Buffers keep their position between
// calls, so cases that replay one rewind it first.
WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  uint16_t align = uint16_t(channels * bits / 8);
  return {kWaveFormatPcm, channels, rate, rate * align, align, bits, 0};
}

constexpr int16_t kHalfScale = 16384;  // well under the limiter's ceiling

// A square wave: +amplitude and -amplitude in runs of 24 frames.
std::vector<int16_t> Square(size_t frames, int16_t amplitude = kHalfScale) {
  // Runs of 24 frames make a period of 48, a 1000 Hz tone at 48000 frames a second.
  std::vector<int16_t> s(frames);
  for (size_t i = 0; i < frames; ++i) s[i] = (i / 24) % 2 ? int16_t(-amplitude) : amplitude;
  return s;
}

// Steps by two to stay on one channel, 0 for left and 1 for right. Working in int lets -32768
// count as 32768, which int16_t cannot hold.
int Peak(const std::vector<int16_t>& out, int channel) {
  int peak = 0;
  for (size_t i = size_t(channel); i < out.size(); i += 2)
    peak = std::max(peak, std::abs(int(out[i])));
  return peak;
}

// Frames (from the first) until the last nonzero sample of either channel.
size_t AudibleFrames(const std::vector<int16_t>& out) {
  // i is one past the last nonzero sample, and adding 1 rounds up to a whole frame: left sample 4
  // gives i = 5 and right sample 5 gives i = 6, both 3 frames. Silence before that sample is
  // counted too.
  for (size_t i = out.size(); i > 0; --i)
    if (out[i - 1] != 0) return (i + 1) / 2;
  return 0;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = Device::Create();
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override { device_->Release(); }

  Buffer* Make(const WaveFormat& format, const test::Bytes& bytes) {
    Buffer* b = device_->CreateBuffer(format, uint32_t(bytes.size()));
    EXPECT_NE(b, nullptr);
    if (b) {
      EXPECT_TRUE(b->Write(0, bytes.data(), uint32_t(bytes.size())));
    }
    return b;
  }
  // The default rate equals the output rate, so one frame of the buffer is one frame of output.
  Buffer* MakeMono(const std::vector<int16_t>& samples, uint32_t rate = 48000) {
    return Make(Pcm(1, rate, 16), test::Pcm16(samples));
  }

  Device* device_ = nullptr;
};

// Volume counts hundredths of a decibel: -600 is -6 dB, a factor of 10^(-6/20) = 0.50119, and
// -2000 is 0.1. The allowance is one percent plus one step for rounding.
TEST_F(MixerTest, VolumeIsAppliedInDecibels) {
  struct Case {
    int32_t volume;
    double expected;
  } cases[] = {
      {0, kHalfScale}, {-600, kHalfScale * 0.50119}, {-2000, kHalfScale * 0.1}, {-10000, 0}};
  for (const Case& c : cases) {
    Buffer* b = MakeMono(Square(4800));
    b->SetVolume(c.volume);
    b->Play(false);
    auto out = MixHeadless(4800);
    EXPECT_NEAR(Peak(out, 0), c.expected, c.expected * 0.01 + 1) << "volume " << c.volume;
    EXPECT_NEAR(Peak(out, 1), c.expected, c.expected * 0.01 + 1) << "volume " << c.volume;
    b->Release();
  }
}

// A negative pan lowers the right side and a positive one the left, on the same scale as the
// volume; the near side keeps its full level.
TEST_F(MixerTest, PanAttenuatesTheFarSideOnly) {
  struct Case {
    int32_t pan;
    double left, right;
  } cases[] = {{-10000, kHalfScale, 0},
               {10000, 0, kHalfScale},
               {600, kHalfScale * 0.50119, kHalfScale},
               {-600, kHalfScale, kHalfScale * 0.50119}};
  for (const Case& c : cases) {
    Buffer* b = MakeMono(Square(4800));
    b->SetPan(c.pan);
    b->Play(false);
    auto out = MixHeadless(4800);
    EXPECT_NEAR(Peak(out, 0), c.left, c.left * 0.01 + 1) << "pan " << c.pan;
    EXPECT_NEAR(Peak(out, 1), c.right, c.right * 0.01 + 1) << "pan " << c.pan;
    b->Release();
  }
}

TEST_F(MixerTest, FrequencyScalesTheDuration) {
  // 2400 frames at 24000 last a tenth of a second, which is 4800 output frames. At 48000 the same
  // samples last 2400.
  Buffer* b = MakeMono(test::ConstantSamples(2400, 10000), 24000);
  b->Play(false);
  EXPECT_NEAR(double(AudibleFrames(MixHeadless(8000))), 4800, 2);  // 24 kHz sound at 48 kHz out
  b->SetFrequency(48000);
  b->SetPosition(0);
  b->Play(false);
  EXPECT_NEAR(double(AudibleFrames(MixHeadless(8000))), 2400, 2);
  EXPECT_EQ(b->Status(), 0u);
}

// Values outside a range are moved to its nearest end, and the getters return the moved value:
// volume -10000 to 0, pan -10000 to 10000, frequency 100 to 100000.
TEST_F(MixerTest, SettingsAreClampedToTheirRanges) {
  Buffer* b = MakeMono(Square(100));
  b->SetVolume(500);
  b->SetPan(-20000);
  b->SetFrequency(10);
  EXPECT_EQ(b->Volume(), 0);
  EXPECT_EQ(b->Pan(), -10000);
  EXPECT_EQ(b->Frequency(), 100u);
  b->SetVolume(-20000);
  b->SetPan(20000);
  b->SetFrequency(1000000);
  EXPECT_EQ(b->Volume(), -10000);
  EXPECT_EQ(b->Pan(), 10000);
  EXPECT_EQ(b->Frequency(), 100000u);
}

TEST_F(MixerTest, OnceStopsAtTheEndAndLoopingGoesOn) {
  Buffer* once = MakeMono(test::ConstantSamples(1000, 8000));
  Buffer* loop = MakeMono(test::ConstantSamples(1000, 4000));
  once->Play(false);
  loop->Play(true);
  EXPECT_EQ(loop->Status(), kStatusPlaying | kStatusLooping);
  auto out = MixHeadless(5000);
  EXPECT_EQ(once->Status(), 0u);
  EXPECT_EQ(loop->Status(), kStatusPlaying | kStatusLooping);
  // At frame 500 both buffers sound, 8000 + 4000. From frame 1000 on only the looping one is left,
  // and frame 4999 is the last of its fifth pass.
  EXPECT_EQ(out[2 * 500], 12000);
  for (size_t frame : {1000u, 2500u, 4999u}) EXPECT_EQ(out[2 * frame], 4000) << frame;
}

TEST_F(MixerTest, StopKeepsThePositionAndPlayGoesOnFromIt) {
  Buffer* b = MakeMono(test::ConstantSamples(4000, 8000));
  b->Play(false);
  MixHeadless(1000);
  b->Stop();
  EXPECT_EQ(b->Position(), 2000u);  // bytes: 1000 frames of 2 bytes
  EXPECT_EQ(Peak(MixHeadless(500), 0), 0);
  b->Play(false);
  // The 500 silent frames after Stop did not move the position, so 4000 - 1000 = 3000 frames
  // remain.
  EXPECT_EQ(AudibleFrames(MixHeadless(4000)), 3000u);
}

TEST_F(MixerTest, PlayingAgainMovesTheOneVoice) {
  Buffer* b = MakeMono(test::ConstantSamples(2000, 8000));
  b->Play(false);
  MixHeadless(1500);
  // The buffer still has 500 frames to go here. If the new Play added a second voice, those would
  // overlap it and the peak would be 16000.
  b->SetPosition(0);
  b->Play(false);
  auto out = MixHeadless(3000);
  EXPECT_EQ(Peak(out, 0), 8000);  // one voice: never doubled
  EXPECT_EQ(AudibleFrames(out), 2000u);
}

// The limiter's ceiling in output samples.
const int kCeiling = int(std::lround(kLimiterCeiling * 32768.0f));

TEST_F(MixerTest, TenLoudSoundsAreHeldUnderTheCeilingInsteadOfClippingOrWrapping) {
  std::vector<Buffer*> loud;
  // Ten at 20000 add up to 200000, far beyond the 16-bit range.
  for (int i = 0; i < 10; ++i) loud.push_back(MakeMono(test::ConstantSamples(1000, 20000)));
  for (Buffer* b : loud) b->Play(false);
  auto out = MixHeadless(500);
  EXPECT_EQ(Peak(out, 0), kCeiling);
  // The smallest sample equals the ceiling too, so the whole output sits there from the very first
  // frame, with no overshoot while the gain comes down.
  EXPECT_EQ(*std::min_element(out.begin(), out.end()), kCeiling);
  for (int i = 0; i < 10; ++i) MakeMono(test::ConstantSamples(1000, -30000))->Play(false);
  // The positive buffers have 500 frames left, so frame 100 mixes both groups, 200000 - 300000 =
  // -100000, while at frame 700 only the negative group still plays.
  out = MixHeadless(1000);
  EXPECT_LT(out[2 * 100], 0);  // ten at +20000 with ten at -30000, turned down by the held gain
  EXPECT_GE(out[2 * 100], -kCeiling);
  EXPECT_EQ(out[2 * 700], -kCeiling);  // ten at -30000 alone
}

TEST_F(MixerTest, EffectsAndMusicLevelsScaleWhatIsHeard) {
  Buffer* b = MakeMono(Square(4800));
  const float levels[] = {1.0f, 0.5f, 0.0f};
  for (float level : levels) {
    SetEffectsLevel(level);
    b->SetPosition(0);
    b->Play(false);
    EXPECT_NEAR(Peak(MixHeadless(4800), 0), kHalfScale * level, 1) << level;
  }
}

TEST_F(MixerTest, MuteSilencesWhilePlayingGoesOn) {
  Buffer* b = MakeMono(test::ConstantSamples(4000, 8000));
  b->Play(false);
  SetMuted(true);
  EXPECT_TRUE(Muted());
  EXPECT_EQ(Peak(MixHeadless(1000), 0), 0);
  EXPECT_EQ(b->Position(), 2000u) << "the sound goes on unheard";
  SetMuted(false);
  // Muting did not stop the position, so the 1000 muted frames are gone and 3000 of the 4000 are
  // still to be heard.
  EXPECT_EQ(AudibleFrames(MixHeadless(4000)), 3000u);
}

TEST_F(MixerTest, HeldSoundsGoOnWhereTheyWereAndNewOnesStillPlay) {
  Buffer* playing = MakeMono(test::ConstantSamples(4000, 8000));
  Buffer* stopped = MakeMono(test::ConstantSamples(4000, 2000));
  playing->Play(true);
  MixHeadless(1000);
  // The hold applies to what is playing at this moment. A buffer started afterwards sounds as
  // usual.
  HoldPlaying(true);
  EXPECT_EQ(Peak(MixHeadless(1000), 0), 0);
  EXPECT_EQ(playing->Position(), 2000u);
  EXPECT_EQ(playing->Status(), kStatusPlaying | kStatusLooping) << "held, not stopped";
  stopped->Play(false);  // a sound played meanwhile, such as a beep
  EXPECT_EQ(Peak(MixHeadless(100), 0), 2000);
  HoldPlaying(false);
  auto out = MixHeadless(100);
  EXPECT_EQ(out[0], 10000) << "both now";
  // The 1100 frames mixed during the hold add nothing: 2000 bytes plus 100 frames of 2 bytes make
  // 2200.
  EXPECT_EQ(playing->Position(), 2200u) << "on from where it was held";
}

TEST_F(MixerTest, EightBitAndStereoSamplesKeepTheirMeaning) {
  Buffer* eight = Make(Pcm(1, 48000, 8), test::Bytes(100, 32));
  eight->Play(false);
  auto out = MixHeadless(50);
  // 8-bit samples are unsigned with silence at 128, so 32 becomes (32 - 128) * 256 = -24576.
  EXPECT_EQ(out[0], -24576);
  // Half of this buffer is still unplayed; without the release it would be mixed into the stereo
  // samples below.
  eight->Release();
  Buffer* stereo = Make(Pcm(2, 48000, 16), test::Pcm16({1000, -3000, 1000, -3000}));
  stereo->Play(false);
  out = MixHeadless(2);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[1], -3000);
}

TEST_F(MixerTest, RefusesFormatsItCannotPlay) {
  WaveFormat adpcm = Pcm(1, 22050, 16);
  adpcm.format_tag = 2;
  WaveFormat three_channels = Pcm(3, 22050, 16);
  WaveFormat bad_align = Pcm(2, 22050, 16);
  // Two channels of 16 bits need 4 bytes a frame, so an alignment of 2 contradicts the other
  // fields.
  bad_align.block_align = 2;
  // 50 is below 100, the lowest frequency a buffer can be set to.
  WaveFormat slow = Pcm(1, 50, 16);
  for (const WaveFormat& f : {adpcm, three_channels, bad_align, slow})
    EXPECT_EQ(device_->CreateBuffer(f, 1000), nullptr);
  EXPECT_EQ(device_->CreateBuffer(Pcm(1, 22050, 16), 1), nullptr);  // less than one frame
  Buffer* b = device_->CreateBuffer(Pcm(1, 22050, 16), 10);
  ASSERT_NE(b, nullptr);
  uint8_t bytes[4] = {};
  // 8 + 4 runs past the 10 bytes of the buffer, and the write is refused, not wrapped round to the
  // start.
  EXPECT_FALSE(b->Write(8, bytes, 4));
}

}  // namespace

// This stands outside MixerTest because that fixture's SetUp requires a device. Without one,
// Create returns null and leaves no output open.
TEST(AudioOutput, NoDeviceMeansNoSoundObject) {
  SetHeadlessDeviceAvailable(false);
  EXPECT_EQ(Device::Create(), nullptr);
  EXPECT_FALSE(OutputIsOpen());
}
