#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {

constexpr float kHoldSeconds = 0.025f;     // a whole cycle of a 40 Hz rumble
constexpr float kReleaseSeconds = 0.100f;  // time constant of the way back
constexpr float kLetGo = 1e-5f;            // a reduction too small to hear (a third of a step)

float Peak(const float* samples, int frames) {
  float peak = 0.0f;
  for (int i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

}  // namespace

Limiter::Limiter(int rate)
    : hold_frames_(int(kHoldSeconds * float(rate))),
      decay_(std::exp(-1.0f / (kReleaseSeconds * float(rate)))) {}

void Limiter::Process(float* left, float* right, int frames) {
  // The usual case costs two scans: nothing held down and nothing over the ceiling.
  if (reduction_ == 0 && Peak(left, frames) <= kLimiterCeiling &&
      Peak(right, frames) <= kLimiterCeiling)
    return;
  Limit(left, right, frames);
}

void Limiter::Limit(float* left, float* right, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (held_ > 0) {
      --held_;
    } else if (reduction_ > 0) {
      reduction_ *= decay_;
      if (reduction_ < kLetGo) reduction_ = 0;
    }
    float gain = 1.0f - reduction_;
    const float peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
    if (peak * gain > kLimiterCeiling) {
      gain = kLimiterCeiling / peak;
      reduction_ = 1.0f - gain;
      held_ = hold_frames_;
    }
    left[i] *= gain;
    right[i] *= gain;
  }
}

}  // namespace platform::audio
