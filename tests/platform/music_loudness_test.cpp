// The music as loud as it gets: a real piece that plays every General MIDI
// instrument, some of which drive the synthesiser past full scale, heard
// through the headless device from start to end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/limiter.h"
#include "platform/audio/output.h"
#include "platform/mci/mci.h"

using namespace platform;

namespace {

struct Loudness {
  int peak = 0;
  long full_scale = 0;  // samples at either end of the 16-bit range: clipped
};

// Plays the piece to its end and its ring-out.
Loudness PlayThrough(const std::string& path) {
  Loudness heard;
  auto listen = [&heard](const std::vector<int16_t>& out) {
    for (int16_t s : out) {
      heard.peak = std::max(heard.peak, std::abs(int(s)));
      if (s == 32767 || s == -32768) ++heard.full_scale;
    }
  };
  const std::string open = "open \"" + path + "\" type sequencer alias midi";
  EXPECT_EQ(mci::SendString(open.c_str(), nullptr, 0, nullptr), 0u) << path;
  mci::SendString("play midi", nullptr, 0, nullptr);
  char mode[32] = "playing";
  for (int second = 0; second < 1000 && mode[0] == 'p'; ++second) {
    listen(audio::MixHeadless(audio::kMixRate));
    mci::SendString("status midi mode", mode, sizeof mode, nullptr);
  }
  listen(audio::MixHeadless(3 * audio::kMixRate));
  mci::SendString("close midi", nullptr, 0, nullptr);
  return heard;
}

TEST(MusicLoudness, APieceThatOverdrivesTheSynthesiserNeverClips) {
  ASSERT_TRUE(audio::OpenOutput());
  const Loudness heard = PlayThrough(SKYFANG_TEST_DATA "/midi/test-all-gm-sounds.mid");
  EXPECT_EQ(heard.full_scale, 0);
  EXPECT_EQ(heard.peak, int(std::lround(audio::kLimiterCeiling * 32768)))
      << "its loudest instruments reach the ceiling and stop there";
}

}  // namespace
