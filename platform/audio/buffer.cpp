#include "platform/audio/buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/mixer.h"
#include "platform/audio/output.h"

namespace platform::audio {

namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;  // one frame in 32.32 fixed point

// Hundredths of a decibel as an amplitude factor; the bottom of the range is silence.
float Attenuation(int32_t centibels) {
  if (centibels <= kVolumeSilent) return 0.0f;
  return std::pow(10.0f, float(centibels) / 2000.0f);
}

}  // namespace

bool IsPlayableFormat(const WaveFormat& f) {
  return f.format_tag == kWaveFormatPcm && (f.channels == 1 || f.channels == 2) &&
         (f.bits_per_sample == 8 || f.bits_per_sample == 16) &&
         f.block_align == f.channels * f.bits_per_sample / 8 &&
         f.samples_per_sec >= kFrequencyMin && f.samples_per_sec <= kFrequencyMax;
}

Device* Device::Create() { return OpenOutput() ? new Device : nullptr; }

Buffer* Device::CreateBuffer(const WaveFormat& format, uint32_t bytes) {
  if (!IsPlayableFormat(format) || bytes < format.block_align) return nullptr;
  auto* buffer = new Buffer(this, format, bytes / format.block_align);
  auto lock = LockMixer();
  if (!MixerHasRoom()) {
    lock.unlock();
    delete buffer;
    return nullptr;
  }
  AttachBuffer(buffer);
  buffers_.push_back(buffer);
  return buffer;
}

void Device::Release() {
  while (!buffers_.empty()) buffers_.back()->Release();
  delete this;
}

Buffer::Buffer(Device* owner, const WaveFormat& format, uint32_t frames)
    : owner_(owner),
      format_(format),
      channels_(format.channels),
      frames_(frames),
      samples_(size_t(frames) * format.channels, 0.0f),
      frequency_(format.samples_per_sec) {}

void Buffer::Release() {
  {
    auto lock = LockMixer();
    DetachBuffer(this);
  }
  auto& list = owner_->buffers_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  delete this;
}

bool Buffer::Write(uint32_t offset, const void* bytes, uint32_t count) {
  const uint32_t size = Bytes();
  if (offset > size || count > size - offset) return false;
  const auto* src = static_cast<const uint8_t*>(bytes);
  const uint32_t sample_bytes = format_.bits_per_sample / 8;
  auto lock = LockMixer();
  for (uint32_t at = offset - offset % sample_bytes; at + sample_bytes <= offset + count;
       at += sample_bytes) {
    if (at < offset) continue;  // a sample cut by the start of the range
    const uint8_t* p = src + (at - offset);
    float value = sample_bytes == 1 ? (float(p[0]) - 128.0f) / 128.0f
                                    : float(int16_t(uint16_t(p[0] | p[1] << 8))) / 32768.0f;
    samples_[at / sample_bytes] = value;
  }
  return true;
}

void Buffer::Play(bool looping) {
  auto lock = LockMixer();
  if ((position_ >> 32) >= frames_) position_ = 0;
  playing_ = true;
  looping_ = looping;
  held_ = false;
}

void Buffer::Stop() {
  auto lock = LockMixer();
  playing_ = false;
  held_ = false;
}

uint32_t Buffer::Status() const {
  auto lock = LockMixer();
  return (playing_ ? kStatusPlaying : 0) | (playing_ && looping_ ? kStatusLooping : 0);
}

uint32_t Buffer::Position() const {
  auto lock = LockMixer();
  return uint32_t(std::min<uint64_t>(position_ >> 32, frames_)) * format_.block_align;
}

void Buffer::SetPosition(uint32_t offset) {
  auto lock = LockMixer();
  position_ = uint64_t(std::min(offset / format_.block_align, frames_)) << 32;
}

void Buffer::SetVolume(int32_t volume) {
  auto lock = LockMixer();
  volume_ = std::clamp(volume, kVolumeSilent, kVolumeFull);
  UpdateGains();
}

void Buffer::SetPan(int32_t pan) {
  auto lock = LockMixer();
  pan_ = std::clamp(pan, kPanLeft, kPanRight);
  UpdateGains();
}

void Buffer::SetFrequency(uint32_t hz) {
  auto lock = LockMixer();
  frequency_ = std::clamp(hz, kFrequencyMin, kFrequencyMax);
}

int32_t Buffer::Volume() const { return volume_; }
int32_t Buffer::Pan() const { return pan_; }
uint32_t Buffer::Frequency() const { return frequency_; }
uint32_t Buffer::Bytes() const { return frames_ * format_.block_align; }

// Pan attenuates the far side only: right of centre lowers the left channel.
void Buffer::UpdateGains() {
  float volume = Attenuation(volume_);
  gain_left_ = volume * Attenuation(pan_ > 0 ? -pan_ : 0);
  gain_right_ = volume * Attenuation(pan_ < 0 ? pan_ : 0);
}

void Buffer::MixInto(float* left, float* right, int frames, uint64_t output_rate, float level) {
  if (!playing_ || held_) return;
  const float gain_left = gain_left_ * level, gain_right = gain_right_ * level;
  const uint64_t step = (uint64_t(frequency_) << 32) / output_rate;
  const uint64_t end = uint64_t(frames_) << 32;
  const int second = channels_ - 1;
  for (int i = 0; i < frames; ++i) {
    if (position_ >= end) {
      if (!looping_) {
        playing_ = false;
        position_ = end;
        return;
      }
      position_ %= end;
    }
    uint32_t frame = uint32_t(position_ >> 32);
    uint32_t next = frame + 1 < frames_ ? frame + 1 : (looping_ ? 0 : frame);
    float t = float(position_ & (kOne - 1)) / float(kOne);
    float l = Sample(frame, 0) + (Sample(next, 0) - Sample(frame, 0)) * t;
    float r = Sample(frame, second) + (Sample(next, second) - Sample(frame, second)) * t;
    left[i] += l * gain_left;
    right[i] += r * gain_right;
    position_ += step;
  }
}

}  // namespace platform::audio
