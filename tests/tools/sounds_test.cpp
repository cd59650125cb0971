#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "data_files.h"
#include "platform/audio/wave_format.h"
#include "sound/directsound.h"

namespace datatest {
namespace {

struct Wave {
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0, bytesPerSecond = 0;
  std::vector<int16_t> samples;
};

// Walks the chunks of a RIFF WAVE file; false when a chunk overruns the file or one is missing.
bool ParseWave(const std::vector<uint8_t>& bytes, Wave& out) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
      std::memcmp(bytes.data() + 8, "WAVE", 4))
    return false;
  if (U32(bytes, 4) != bytes.size() - 8) return false;
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(bytes, at + 4);
    if (at + 8 + size > bytes.size()) return false;
    if (!std::memcmp(bytes.data() + at, "fmt ", 4) && size >= 16) {
      out.format = U16(bytes, at + 8);
      out.channels = U16(bytes, at + 10);
      out.rate = U32(bytes, at + 12);
      out.bytesPerSecond = U32(bytes, at + 16);
      out.blockAlign = U16(bytes, at + 20);
      out.bits = U16(bytes, at + 22);
      haveFormat = true;
    } else if (!std::memcmp(bytes.data() + at, "data", 4)) {
      for (uint32_t i = 0; i + 1 < size; i += 2)
        out.samples.push_back(int16_t(U16(bytes, at + 8 + i)));
      haveData = true;
    }
    at += 8 + size + (size & 1);
  }
  return haveFormat && haveData;
}

float Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return float(std::sqrt(sum / double(to - from)) / 32768.0);
}

class SoundFile : public testing::TestWithParam<const char*> {
 protected:
  Wave Load() {
    Wave wave;
    EXPECT_TRUE(ParseWave(ReadDataFile(std::string("SOUND/") + GetParam()), wave));
    return wave;
  }
};

TEST_P(SoundFile, IsShortSixteenBitPcm) {
  const Wave wave = Load();
  EXPECT_EQ(wave.format, 1);
  EXPECT_EQ(wave.bits, 16);
  EXPECT_EQ(wave.blockAlign, wave.channels * 2);
  EXPECT_EQ(wave.bytesPerSecond, wave.rate * wave.blockAlign);
  EXPECT_GE(wave.rate, 11025u);
  const float seconds = float(wave.samples.size()) / float(wave.rate * wave.channels);
  EXPECT_GT(seconds, 0.05f);
  EXPECT_LT(seconds, 1.5f);
}

// Loud, yet with 6 dB of headroom, so that several sounds and the music mix
// without reaching full scale.
TEST_P(SoundFile, PeaksBetweenMinusTwelveAndMinusSixDbfsAndEndsInSilence) {
  const Wave wave = Load();
  ASSERT_GT(wave.samples.size(), 100u);
  int peak = 0;
  for (int16_t s : wave.samples) peak = std::max(peak, std::abs(int(s)));
  const double dbfs = 20 * std::log10(peak / 32768.0);
  EXPECT_LE(dbfs, -6.0);
  EXPECT_GT(dbfs, -12.0);
  EXPECT_LT(std::abs(int(wave.samples.back())), 64) << "no click at the end";
  // The sound fades: its last tenth is much quieter than its first.
  const size_t tenth = wave.samples.size() / 10;
  EXPECT_LT(Rms(wave.samples, wave.samples.size() - tenth, wave.samples.size()),
            Rms(wave.samples, 0, tenth) / 4);
}

TEST_P(SoundFile, ReadsThroughTheEngineAsAPlayableFormat) {
  const std::string path = std::string(SKYFANG_BUILD_DIR) + "/SOUND/" + GetParam();
  uint32_t bytes = 0;
  platform::audio::WaveFormat* format = nullptr;
  uint8_t* data = nullptr;
  ASSERT_EQ(DirectSound::ReadWaveFile(path.c_str(), &bytes, &format, &data), 0);
  EXPECT_TRUE(platform::audio::IsPlayableFormat(*format));
  EXPECT_EQ(bytes, Load().samples.size() * 2);
  std::free(format);
  std::free(data);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile, testing::Values("SHOT.WAV", "BOM.WAV"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, std::strlen(info.param) - 4);
                         });

}  // namespace
}  // namespace datatest
