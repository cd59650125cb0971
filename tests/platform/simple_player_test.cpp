// The synchronous simple player and the beep, on the headless device.
#include <gtest/gtest.h>

#include "platform/audio/buffer.h"
#include "platform/audio/output.h"
#include "platform/audio/simple_player.h"
#include "platform/files/paths.h"
#include "tests/support/wave_files.h"

using namespace platform::audio;

namespace {

bool Silent(const std::vector<int16_t>& out) {
  return std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; });
}

}  // namespace

TEST(SimplePlayer, PlaysAFileToItsEndBeforeReturning) {
  platform::SetProgramFolder(test::TempFolder());
  test::WriteFile(test::TempFolder() + "/Ding.wav",
                  test::WaveFile(1, 22050, 16, test::Pcm16(test::ConstantSamples(22050, 5000))));
  uint64_t before = HeadlessFramesMixed();
  EXPECT_TRUE(PlaySoundSync("DING.WAV"));  // one second of sound
  EXPECT_NEAR(double(HeadlessFramesMixed() - before), 48000, 1024);
  EXPECT_TRUE(Silent(MixHeadless(4800)));  // nothing left to play once it has returned
}

TEST(SimplePlayer, AnUnknownNameBeepsInstead) {
  platform::SetProgramFolder(test::TempFolder());
  EXPECT_TRUE(PlaySoundSync("SystemAsterisk"));
  Beep();
  EXPECT_FALSE(Silent(MixHeadless(2400)));
}

TEST(SimplePlayer, WithoutADeviceNothingPlays) {
  SetHeadlessDeviceAvailable(false);
  EXPECT_FALSE(PlaySoundSync("SystemAsterisk"));
  Beep();
  EXPECT_FALSE(OutputIsOpen());
}
