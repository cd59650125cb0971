// Static sound buffers on the one output stream. A buffer holds one sound,
// plays it once or looping from any position, and has its own volume and pan
// (hundredths of a decibel) and playback rate (Hz, resampled by the mixer).
// A buffer is a single voice: playing it again moves it, it never overlaps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/wave_format.h"

namespace platform::audio {

inline constexpr uint32_t kStatusPlaying = 1;
inline constexpr uint32_t kStatusLooping = 4;
inline constexpr int32_t kVolumeSilent = -10000;  // volume range -10000..0
inline constexpr int32_t kVolumeFull = 0;
inline constexpr int32_t kPanLeft = -10000;  // pan range -10000..10000
inline constexpr int32_t kPanRight = 10000;
inline constexpr uint32_t kFrequencyMin = 100;  // rate range 100..100000 Hz
inline constexpr uint32_t kFrequencyMax = 100000;

class Buffer;

// The sound object: owns the buffers made through it.
class Device {
 public:
  static Device* Create();  // opens the output stream if need be; null when no device answers
  Buffer* CreateBuffer(const WaveFormat& format,
                       uint32_t bytes);  // silent buffer; null: bad format or size
  void Release();                        // releases every buffer still held, then the device itself

 private:
  friend class Buffer;
  Device() = default;
  std::vector<Buffer*> buffers_;
};

class Buffer {
 public:
  bool Write(uint32_t offset, const void* bytes,
             uint32_t count);         // store sample bytes; false past the end
  void Play(bool looping);            // play from the current position
  void Stop();                        // stop where it is
  uint32_t Status() const;            // kStatusPlaying, kStatusLooping bits
  uint32_t Position() const;          // play position in bytes
  void SetPosition(uint32_t offset);  // move the play position (bytes, rounded down to a frame)
  void SetVolume(int32_t volume);     // -10000..0, clamped
  int32_t Volume() const;
  void SetPan(int32_t pan);  // -10000 left only .. 10000 right only, clamped
  int32_t Pan() const;
  void SetFrequency(uint32_t hz);  // 100..100000, clamped
  uint32_t Frequency() const;
  uint32_t Bytes() const;  // size in bytes
  void Release();          // stop and free the buffer

  // Adds the next `frames` output frames of this buffer, times level, into the
  // two channel accumulators (full scale 1.0) and moves on. The mixer calls it, locked.
  void MixInto(float* left, float* right, int frames, uint64_t output_rate, float level);
  // The mixer holds a playing buffer where it is (true), or lets it go on
  // (false); a Play or Stop meanwhile ends the hold. Called locked.
  void Hold(bool held) { held_ = held && playing_; }

 private:
  friend class Device;
  Buffer(Device* owner, const WaveFormat& format, uint32_t frames);
  void UpdateGains();
  float Sample(uint32_t frame, int channel) const {
    return samples_[size_t(frame) * channels_ + channel];
  }

  Device* owner_;
  WaveFormat format_;
  int channels_;
  uint32_t frames_;
  std::vector<float> samples_;  // frames_ * channels_, full scale 1.0
  uint64_t position_ = 0;       // in frames, 32.32 fixed point
  bool playing_ = false;
  bool looping_ = false;
  bool held_ = false;
  int32_t volume_ = kVolumeFull;
  int32_t pan_ = 0;
  uint32_t frequency_;
  float gain_left_ = 1.0f;
  float gain_right_ = 1.0f;
};

}  // namespace platform::audio
