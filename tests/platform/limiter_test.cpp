// The limiter on the master output, fed directly: untouched below the
// ceiling, never above it, one gain for both channels, and back to unity
// once the loud part has passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/audio/limiter.h"

using platform::audio::kLimiterCeiling;
using platform::audio::Limiter;

namespace {

constexpr int kRate = 48000;
constexpr int kChunk = 512;

struct Stereo {
  std::vector<float> left, right;
};

// Runs the signal through a fresh limiter in chunks, as the mixer does.
Stereo Limited(Stereo s, Limiter& limiter) {
  for (size_t at = 0; at < s.left.size(); at += kChunk) {
    const int n = int(std::min<size_t>(kChunk, s.left.size() - at));
    limiter.Process(s.left.data() + at, s.right.data() + at, n);
  }
  return s;
}

Stereo Noise(size_t frames, float peak, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> sample(-peak, peak);
  Stereo s{std::vector<float>(frames), std::vector<float>(frames)};
  for (size_t i = 0; i < frames; ++i) {
    s.left[i] = sample(random);
    s.right[i] = sample(random);
  }
  return s;
}

Stereo Sine(size_t frames, float amplitude, float hz) {
  Stereo s{std::vector<float>(frames), std::vector<float>(frames)};
  for (size_t i = 0; i < frames; ++i)
    s.left[i] = s.right[i] = amplitude * std::sin(6.2831853f * hz * float(i) / kRate);
  return s;
}

float Peak(const std::vector<float>& v, size_t from, size_t to) {
  float peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(v[i]));
  return peak;
}

TEST(Limiter, LeavesEverythingUnderTheCeilingUntouched) {
  Limiter limiter(kRate);
  const Stereo in = Noise(kRate, kLimiterCeiling, 1);
  const Stereo out = Limited(in, limiter);
  EXPECT_EQ(out.left, in.left);
  EXPECT_EQ(out.right, in.right);
}

TEST(Limiter, NeverGoesAboveTheCeilingAndKeepsEachSamplesSign) {
  for (float peak : {1.0f, 2.0f, 10.0f, 100.0f}) {
    Limiter limiter(kRate);
    const Stereo in = Noise(kRate, peak, 2);
    const Stereo out = Limited(in, limiter);
    const float ceiling = kLimiterCeiling * (1 + 1e-6f);  // to the rounding of one product
    EXPECT_LE(Peak(out.left, 0, out.left.size()), ceiling) << peak;
    EXPECT_LE(Peak(out.right, 0, out.right.size()), ceiling) << peak;
    for (size_t i = 0; i < in.left.size(); ++i)
      ASSERT_GE(in.left[i] * out.left[i], 0.0f) << "frame " << i << " at peak " << peak;
  }
}

TEST(Limiter, BothChannelsShareOneGain) {
  Limiter limiter(kRate);
  Stereo in = Sine(kRate / 10, 3.0f, 100.0f);
  for (float& r : in.right) r *= 0.1f;  // the right channel alone would need no limiting
  const Stereo out = Limited(in, limiter);
  for (size_t i = 0; i < in.left.size(); i += 37) {
    if (std::fabs(in.left[i]) < 0.01f) continue;
    EXPECT_NEAR(out.right[i] / in.right[i], out.left[i] / in.left[i], 1e-4f) << i;
  }
}

TEST(Limiter, HoldsTheGainDownAMomentThenReturnsToUnity) {
  Limiter limiter(kRate);
  const size_t burst = kRate / 10;
  Stereo in = Sine(burst, 4.0f, 200.0f);  // 100 ms at +12 dB over full scale
  const Stereo after = Sine(2 * kRate, 0.25f, 200.0f);
  in.left.insert(in.left.end(), after.left.begin(), after.left.end());
  in.right.insert(in.right.end(), after.right.begin(), after.right.end());
  const Stereo out = Limited(in, limiter);
  const size_t cycle = kRate / 200;
  // Just after the burst the quiet tone is still turned down by the burst's gain...
  EXPECT_LT(Peak(out.left, burst, burst + cycle), 0.25f * kLimiterCeiling / 4.0f * 1.01f);
  // ...and a second later it is back as it came in.
  EXPECT_NEAR(Peak(out.left, burst + kRate, burst + kRate + cycle), 0.25f, 0.25f * 1e-4f);
  const size_t end = out.left.size();
  for (size_t i = end - cycle; i < end; ++i) EXPECT_EQ(out.left[i], in.left[i]) << i;
}

}  // namespace
