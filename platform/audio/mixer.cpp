#include "platform/audio/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/buffer.h"
#include "platform/audio/limiter.h"

namespace platform::audio {

namespace {

constexpr int kMaxBuffers = 256;

// Everything the mix reads, guarded by the lock.
struct MixerState {
  std::array<Buffer*, kMaxBuffers> attached{};
  int attached_count = 0;
  const StreamSource* stream_source = nullptr;
  float effects_level = 1.0f;
  float music_level = 1.0f;
  bool muted = false;
  bool playing_held = false;
  Limiter limiter{kMixRate};
};

std::mutex mixer_lock;
MixerState state;
float mix_left[kMixChunkFrames];
float mix_right[kMixChunkFrames];

int16_t ToSample(float sample) {
  float scaled = std::nearbyint(sample * 32768.0f);
  return int16_t(std::clamp(scaled, -32768.0f, 32767.0f));
}

// One chunk of the stream into the accumulators, the limiter over it.
void MixChunk(const StreamSource* source, int frames) {
  std::fill_n(mix_left, frames, 0.0f);
  std::fill_n(mix_right, frames, 0.0f);
  for (int i = 0; i < state.attached_count; ++i)
    state.attached[i]->MixInto(mix_left, mix_right, frames, kMixRate, state.effects_level);
  if (source && !state.playing_held) source->render(mix_left, mix_right, frames, state.music_level);
  state.limiter.Process(mix_left, mix_right, frames);
}

}  // namespace

std::unique_lock<std::mutex> LockMixer() { return std::unique_lock<std::mutex>(mixer_lock); }

void AttachBuffer(Buffer* buffer) {
  if (state.attached_count < kMaxBuffers) state.attached[state.attached_count++] = buffer;
}

void DetachBuffer(Buffer* buffer) {
  auto end = state.attached.begin() + state.attached_count;
  auto found = std::find(state.attached.begin(), end, buffer);
  if (found == end) return;
  *found = state.attached[--state.attached_count];
  state.attached[state.attached_count] = nullptr;
}

bool MixerHasRoom() { return state.attached_count < kMaxBuffers; }

void SetStreamSource(const StreamSource* source) {
  auto lock = LockMixer();
  state.stream_source = source;
}

void Mix(int16_t* out, int frames) {
  const StreamSource* source;
  {
    auto lock = LockMixer();
    source = state.stream_source;
    for (int done = 0; done < frames;) {
      int n = std::min(kMixChunkFrames, frames - done);
      MixChunk(source, n);
      for (int i = 0; i < n; ++i) {
        out[2 * (done + i)] = state.muted ? 0 : ToSample(mix_left[i]);
        out[2 * (done + i) + 1] = state.muted ? 0 : ToSample(mix_right[i]);
      }
      done += n;
    }
  }
  if (source) source->after_mix();
}

void SetEffectsLevel(float level) {
  auto lock = LockMixer();
  state.effects_level = std::clamp(level, 0.0f, 1.0f);
}

void SetMusicLevel(float level) {
  auto lock = LockMixer();
  state.music_level = std::clamp(level, 0.0f, 1.0f);
}

void SetMuted(bool on) {
  auto lock = LockMixer();
  state.muted = on;
}

bool Muted() {
  auto lock = LockMixer();
  return state.muted;
}

void HoldPlaying(bool held) {
  auto lock = LockMixer();
  state.playing_held = held;
  for (int i = 0; i < state.attached_count; ++i) state.attached[i]->Hold(held);
}

void ResetMixer() {
  auto lock = LockMixer();
  state = MixerState{};
}

}  // namespace platform::audio
