// The peak limiter on the master output: the mix of every effect and the
// music never goes beyond kLimiterCeiling, so a busy moment is turned down
// for a while instead of clipping. Stereo-linked (both channels share one
// gain, so the picture does not shift), with no delay: a peak is met on the
// sample that brings it, then the gain is held a moment and comes back up
// smoothly. Below the ceiling the signal passes untouched.
#pragma once

namespace platform::audio {

inline constexpr float kLimiterCeiling = 0.891251f;  // -1 dBFS, room for the converter's overshoot

class Limiter {
 public:
  explicit Limiter(int rate);
  void Process(float* left, float* right, int frames);  // in place

 private:
  void Limit(float* left, float* right, int frames);
  int hold_frames_;      // how long the gain stays down after a peak
  float decay_;          // what is left of the reduction after each frame of release
  float reduction_ = 0;  // 1 - gain: kept as the small number so its release never stalls
  int held_ = 0;         // frames still to hold
};

}  // namespace platform::audio
