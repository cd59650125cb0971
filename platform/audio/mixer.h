// The mixer: adds every playing buffer and the music into one stereo stream,
// turned by the effects and music levels, kept under the ceiling by the
// limiter on its output. Its lock is the audio layer's only lock: the output
// callback holds it while mixing, and every change to a buffer or to the
// music takes it briefly. Nothing in the mix allocates or touches a file.
#pragma once
#include <cstdint>
#include <mutex>

#include "platform/audio/output.h"

namespace platform::audio {

class Buffer;

inline constexpr int kMixChunkFrames = 512;  // the most frames a source is asked for at once

// A second source mixed into the stream (the music synthesiser).
struct StreamSource {
  // Adds up to kMixChunkFrames frames times level; called locked.
  void (*render)(float* left, float* right, int frames, float level);
  void (*after_mix)();  // called unlocked after each mix
};

std::unique_lock<std::mutex> LockMixer();          // held while touching mixed state
void AttachBuffer(Buffer* buffer);                 // include in the mix (caller holds the lock)
void DetachBuffer(Buffer* buffer);                 // leave the mix (caller holds the lock)
bool MixerHasRoom();                               // another buffer can be attached
void SetStreamSource(const StreamSource* source);  // null removes it
void Mix(int16_t* out, int frames);                // interleaved stereo, 16 bits

// What the player hears, whatever the buffers and the music do.
void SetEffectsLevel(float level);  // amplitude factor on every buffer, 0..1 (1 at start)
void SetMusicLevel(float level);    // amplitude factor on the stream source, 0..1 (1 at start)
void SetMuted(bool muted);          // silence, while the buffers and the music go on
bool Muted();
// Holds the buffers playing now and the music where they are, so that they go on
// from there when released; buffers played meanwhile (a beep) sound as usual.
void HoldPlaying(bool held);

// Levels, mute, hold, limiter, stream source and the list of mixed buffers back to program
// start; a buffer still listed belongs to a sound object no one released, and leaves the mix.
void ResetMixer();

}  // namespace platform::audio
