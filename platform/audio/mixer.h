// The mixer: adds every playing buffer and the music into one stereo stream.
// Its lock is the audio layer's only lock: the output callback holds it while
// mixing, and every change to a buffer or to the music takes it briefly.
// Nothing in the mix allocates or touches a file.
#pragma once
#include <cstdint>
#include <mutex>

#include "platform/audio/output.h"

namespace platform::audio {

class Buffer;

inline constexpr int kMixChunkFrames = 512;  // the most frames a source is asked for at once

// A second source mixed into the stream (the music synthesiser).
struct StreamSource {
  void (*render)(float* left, float* right,
                 int frames);  // add up to kMixChunkFrames; called locked
  void (*after_mix)();         // called unlocked after each mix
};

std::unique_lock<std::mutex> LockMixer();          // held while touching mixed state
void AttachBuffer(Buffer* buffer);                 // include in the mix (caller holds the lock)
void DetachBuffer(Buffer* buffer);                 // leave the mix (caller holds the lock)
bool MixerHasRoom();                               // another buffer can be attached
void SetStreamSource(const StreamSource* source);  // null removes it
void Mix(int16_t* out, int frames);                // interleaved stereo, clipped to 16 bits

}  // namespace platform::audio
