#include "platform/audio/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/buffer.h"

namespace platform::audio {

namespace {

constexpr int kMaxBuffers = 256;

std::mutex mixer_lock;
std::array<Buffer*, kMaxBuffers> attached{};
int attached_count = 0;
const StreamSource* stream_source = nullptr;
float mix_left[kMixChunkFrames];
float mix_right[kMixChunkFrames];

int16_t Clip(float sample) {
  float scaled = std::nearbyint(sample * 32768.0f);
  return int16_t(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

std::unique_lock<std::mutex> LockMixer() { return std::unique_lock<std::mutex>(mixer_lock); }

void AttachBuffer(Buffer* buffer) {
  if (attached_count < kMaxBuffers) attached[attached_count++] = buffer;
}

void DetachBuffer(Buffer* buffer) {
  auto end = attached.begin() + attached_count;
  auto found = std::find(attached.begin(), end, buffer);
  if (found == end) return;
  *found = attached[--attached_count];
  attached[attached_count] = nullptr;
}

bool MixerHasRoom() { return attached_count < kMaxBuffers; }

void SetStreamSource(const StreamSource* source) {
  auto lock = LockMixer();
  stream_source = source;
}

void Mix(int16_t* out, int frames) {
  const StreamSource* source;
  {
    auto lock = LockMixer();
    source = stream_source;
    for (int done = 0; done < frames;) {
      int n = std::min(kMixChunkFrames, frames - done);
      std::fill_n(mix_left, n, 0.0f);
      std::fill_n(mix_right, n, 0.0f);
      for (int i = 0; i < attached_count; ++i)
        attached[i]->MixInto(mix_left, mix_right, n, kMixRate);
      if (source) source->render(mix_left, mix_right, n);
      for (int i = 0; i < n; ++i) {
        out[2 * (done + i)] = Clip(mix_left[i]);
        out[2 * (done + i) + 1] = Clip(mix_right[i]);
      }
      done += n;
    }
  }
  if (source) source->after_mix();
}

}  // namespace platform::audio
