// Playing the slots and the eleven setting operations.
#include <algorithm>

#include "sound/directsound.h"

using platform::audio::Buffer;

namespace {

// The buffer of a loaded slot, or null: sound off, a number outside the
// table, or a slot whose load or reload failed.
Buffer* Playable(int32_t no) {
  if (!SoundOn || no < 0 || no >= kSoundSlots) return nullptr;
  return SoundTable[no].buffer;
}

// A slot whose settings may change: sound on and a number in the table.
SoundSlot* Adjustable(int32_t no) {
  if (!SoundOn || no < 0 || no >= kSoundSlots) return nullptr;
  return &SoundTable[no];
}

void Restart(int32_t no, bool looping) {
  if (Buffer* b = Playable(no)) {
    b->Stop();
    b->SetPosition(0);
    b->Play(looping);
  }
}

// Each setting is kept in the row, clamped to its range, and sent to the
// buffer if there is one. Sums are taken in 64 bits so no step wraps.
void ApplyVolume(SoundSlot& slot, int64_t volume) {
  slot.volume = int32_t(
      std::clamp<int64_t>(volume, platform::audio::kVolumeSilent, platform::audio::kVolumeFull));
  if (slot.buffer) slot.buffer->SetVolume(slot.volume);
}

void ApplyPan(SoundSlot& slot, int64_t pan) {
  slot.pan =
      int32_t(std::clamp<int64_t>(pan, platform::audio::kPanLeft, platform::audio::kPanRight));
  if (slot.buffer) slot.buffer->SetPan(slot.pan);
}

void ApplyFrequency(SoundSlot& slot, int64_t hz) {
  slot.frequency = uint32_t(
      std::clamp<int64_t>(hz, platform::audio::kFrequencyMin, platform::audio::kFrequencyMax));
  if (slot.buffer) slot.buffer->SetFrequency(slot.frequency);
}

}  // namespace

void DirectSound::Play(int32_t no) { Restart(no, false); }
void DirectSound::PlayLoop(int32_t no) { Restart(no, true); }

void DirectSound::Stop(int32_t no) {
  if (Buffer* b = Playable(no)) {
    b->Stop();
    b->SetPosition(0);
  }
}

void DirectSound::TogglePause(int32_t no) {
  Buffer* b = Playable(no);
  if (!b) return;
  if (b->Status() & platform::audio::kStatusPlaying)
    b->Stop();
  else
    b->Play(false);
}

void DirectSound::AddVolume(int32_t no, int32_t step) {
  if (SoundSlot* s = Adjustable(no)) ApplyVolume(*s, s->volume + int64_t(step) * 100);
}
void DirectSound::SetVolume(int32_t no, int32_t step) {
  if (SoundSlot* s = Adjustable(no)) ApplyVolume(*s, int64_t(step) * 100);
}
void DirectSound::ResetVolume(int32_t no) {
  if (SoundSlot* s = Adjustable(no)) ApplyVolume(*s, 0);
}
void DirectSound::AddPan(int32_t no, int32_t step) {
  if (SoundSlot* s = Adjustable(no)) ApplyPan(*s, s->pan + int64_t(step) * 100);
}
void DirectSound::SetPan(int32_t no, int32_t step) {
  if (SoundSlot* s = Adjustable(no)) ApplyPan(*s, int64_t(step) * 100);
}
void DirectSound::CenterPan(int32_t no) {
  if (SoundSlot* s = Adjustable(no)) ApplyPan(*s, 0);
}
void DirectSound::PanLeft(int32_t no) {
  if (SoundSlot* s = Adjustable(no)) ApplyPan(*s, platform::audio::kPanLeft);
}
void DirectSound::PanRight(int32_t no) {
  if (SoundSlot* s = Adjustable(no)) ApplyPan(*s, platform::audio::kPanRight);
}
void DirectSound::AddFrequency(int32_t no, int32_t step) {
  if (SoundSlot* s = Adjustable(no))
    ApplyFrequency(*s, int64_t(s->frequency) + int64_t(step) * 100);
}
void DirectSound::SetFrequency(int32_t no, int32_t step) {
  if (SoundSlot* s = Adjustable(no))
    ApplyFrequency(*s, int64_t(s->base_frequency) + int64_t(step) * 100);
}
void DirectSound::ResetFrequency(int32_t no) {
  if (SoundSlot* s = Adjustable(no)) ApplyFrequency(*s, s->base_frequency);
}
