// DirectSound: sound effects in 70 numbered slots, each a WAV sound in a
// static buffer of its own with its volume, pan and frequency kept in the
// table, so the whole layer can be released and rebuilt under the callers.
// Without a sound device every operation quietly does nothing.
#pragma once
#include <cstdint>

#include "platform/audio/buffer.h"

inline constexpr int32_t kSoundSlots = 70;

struct SoundSlot {
  int32_t used;                     // 1 while the slot holds a sound
  platform::audio::Buffer* buffer;  // its buffer; null when none
  int32_t volume;                   // hundredths of a decibel, -10000..0
  uint32_t frequency;               // playback rate, 100..100000 Hz
  uint32_t base_frequency;          // the buffer's own rate right after loading
  int32_t pan;                      // hundredths of a decibel, -10000 left .. 10000 right
  char name[31];                    // the name it was loaded by (at most 30 bytes)
};

extern SoundSlot SoundTable[kSoundSlots];
extern platform::audio::Device* SoundDevice;  // the sound object; null when none
extern int32_t SoundOn;                       // 0: no sound device, every operation does nothing
extern int32_t SoundReloading;                // 1 while DirectSound::Restore reloads the table
extern int32_t CurrentSound;  // the slot LoadObject fills and Restore's loop counter

namespace DirectSound {

int32_t Init();     // sound object up, buffer pointers cleared; 1 started, 0 not (SoundOn)
void ClearTable();  // empties all 70 rows (the screen set-up, after Init)
void Release();     // frees every buffer and the sound object; rows and settings stay
int32_t LoadObject(
    const char* name);  // WAV file or module resource into the lowest free slot; SoundNo or 0
void Restore();         // Init, then reloads every used slot with its settings
void ReleaseObject(int32_t no);  // empties one slot
void ResetState();               // Release, then every row and flag as at program start (sound on)

void Play(int32_t no);         // from the start, once
void PlayLoop(int32_t no);     // from the start, looping
void Stop(int32_t no);         // stop and rewind
void TogglePause(int32_t no);  // playing: stop where it is; else play once from there

void AddVolume(int32_t no, int32_t step);     // volume + step dB, -10000..0
void SetVolume(int32_t no, int32_t step);     // volume = step dB
void ResetVolume(int32_t no);                 // full volume
void AddPan(int32_t no, int32_t step);        // pan + step dB, -10000..10000
void SetPan(int32_t no, int32_t step);        // pan = step dB
void CenterPan(int32_t no);                   // pan 0
void PanLeft(int32_t no);                     // pan -10000
void PanRight(int32_t no);                    // pan 10000
void AddFrequency(int32_t no, int32_t step);  // frequency + step x 100 Hz, 100..100000
void SetFrequency(int32_t no, int32_t step);  // base frequency + step x 100 Hz
void ResetFrequency(int32_t no);              // base frequency

void Beep();  // the default system beep (whether or not sound is on)
void PlaySync(
    const char* name);  // plays a WAV file or system sound to its end, the layer rebuilt after
// Reads a RIFF WAVE file: 0 with the sample byte count, a format block (18
// bytes plus its extra bytes) and the samples, both malloc'ed for the caller
// to free; 1 on failure with 0 and null pointers.
int32_t ReadWaveFile(const char* path, uint32_t* bytes, platform::audio::WaveFormat** format,
                     uint8_t** data);

}  // namespace DirectSound
