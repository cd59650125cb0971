// The sound table: start-up, loading into slots, release and rebuild.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/directsystem.h"
#include "platform/audio/simple_player.h"
#include "platform/os/resources.h"
#include "platform/os/system.h"
#include "sound/directsound.h"

using platform::audio::WaveFormat;

SoundSlot SoundTable[kSoundSlots];
platform::audio::Device* SoundDevice = nullptr;
int32_t SoundOn = 1;
int32_t SoundReloading = 0;
int32_t CurrentSound = 0;

namespace {

constexpr const char* kLoadObject = "DirectSound::LoadObject";
constexpr size_t kPathBytes = 260;
constexpr size_t kNameBytes = sizeof(SoundSlot::name);

// The sound to put in a buffer: a format and its samples, and whether they
// are blocks of ReadWaveFile to free afterwards.
struct WaveSource {
  WaveFormat format{};
  const uint8_t* samples = nullptr;
  uint32_t bytes = 0;
  WaveFormat* format_block = nullptr;
  uint8_t* data_block = nullptr;

  ~WaveSource() {
    std::free(format_block);
    std::free(data_block);
  }
};

bool FromFile(const char* name, WaveSource& source) {
  char path[kPathBytes];
  int length = std::snprintf(path, sizeof path, "%s%s", DirectSystem::GetPath(0), name);
  if (length < 0 || size_t(length) >= sizeof path) return false;  // a cut path names another file
  if (DirectSound::ReadWaveFile(path, &source.bytes, &source.format_block, &source.data_block) != 0)
    return false;
  source.format = *source.format_block;
  source.samples = source.data_block;
  return true;
}

// A resource holds a whole WAV file with the canonical 44-byte header:
// the format at byte 20, the sample byte count at 40, the samples from 44.
bool FromResource(const char* name, WaveSource& source) {
  const os::Resource* resource = os::FindResource(name, "WAVE");
  if (!resource) resource = os::FindResource(name, "RCDATA");
  if (!resource) return false;
  const uint8_t* data = resource->data.data();
  const size_t size = resource->data.size();
  if (size < 44) return true;  // found, but leaves no sound to make a buffer of
  std::memcpy(&source.format, data + 20, platform::audio::kWaveFormatPcmBytes);
  uint32_t count = uint32_t(data[40] | data[41] << 8 | data[42] << 16 | uint32_t(data[43]) << 24);
  source.bytes = uint32_t(std::min<size_t>(count, size - 44));
  source.samples = data + 44;
  return true;
}

platform::audio::Buffer* MakeBuffer(const WaveSource& source) {
  if (!SoundDevice || !source.samples) return nullptr;
  platform::audio::Buffer* buffer = SoundDevice->CreateBuffer(source.format, source.bytes);
  if (buffer) buffer->Write(0, source.samples, buffer->Bytes());
  return buffer;
}

bool FreeSlot() {
  for (int32_t no = 0; no < kSoundSlots; ++no) {
    if (!SoundTable[no].used) {
      CurrentSound = no;
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t DirectSound::Init() {
  SoundOn = 1;
  if (SoundDevice) Release();  // a second start-up does not leave the old buffers playing
  SoundDevice = platform::audio::Device::Create();
  if (!SoundDevice) {
    SoundOn = 0;
    return 0;
  }
  for (SoundSlot& slot : SoundTable) slot.buffer = nullptr;
  SoundReloading = 0;
  return 1;
}

void DirectSound::ClearTable() {
  for (SoundSlot& slot : SoundTable) slot = SoundSlot{};
}

void DirectSound::Release() {
  for (SoundSlot& slot : SoundTable) {
    if (!slot.used || !slot.buffer) continue;
    slot.buffer->Stop();
    slot.buffer->Release();
    slot.buffer = nullptr;
  }
  if (SoundDevice) SoundDevice->Release();
  SoundDevice = nullptr;
}

int32_t DirectSound::LoadObject(const char* name) {
  if (!SoundOn) return 0;
  if (!SoundReloading && !FreeSlot())
    return DirectSystem::ReportError(kLoadObject, "オブジェクト数が多すぎます");
  SoundSlot& slot = SoundTable[CurrentSound];
  WaveSource source;
  if (!FromFile(name, source) && !FromResource(name, source))
    return DirectSystem::ReportError(kLoadObject, "WAVEリソースが見つかりません");
  slot.buffer = MakeBuffer(source);
  if (!slot.buffer)
    return DirectSystem::ReportError(kLoadObject, "サウンドバッファが生成できません");
  if (SoundReloading) {
    slot.buffer->SetVolume(slot.volume);
    slot.buffer->SetFrequency(slot.frequency);
    slot.buffer->SetPan(slot.pan);
  } else {
    slot.frequency = slot.base_frequency = slot.buffer->Frequency();
    slot.volume = 0;
    slot.pan = 0;
  }
  slot.used = 1;
  if (SoundReloading) return CurrentSound;
  if (std::strlen(name) >= kNameBytes)
    return DirectSystem::ReportError(kLoadObject, "ファイル名またはリソース名が長すぎます");
  std::strcpy(slot.name, name);
  return CurrentSound;
}

void DirectSound::Restore() {
  Init();
  SoundReloading = 1;
  for (CurrentSound = 0; CurrentSound < kSoundSlots; ++CurrentSound)
    if (SoundTable[CurrentSound].used) LoadObject(SoundTable[CurrentSound].name);
  SoundReloading = 0;
}

void DirectSound::ReleaseObject(int32_t no) {
  if (no < 0 || no >= kSoundSlots || !SoundTable[no].used) return;
  SoundSlot& slot = SoundTable[no];
  if (slot.buffer) {
    slot.buffer->Stop();
    slot.buffer->Release();
  }
  slot = SoundSlot{};
}

void DirectSound::ResetState() {
  Release();
  ClearTable();
  SoundOn = 1;
  SoundReloading = 0;
  CurrentSound = 0;
}

// The system keeps its record of the beep; the tone goes out on the stream.
void DirectSound::Beep() {
  os::Beep();
  platform::audio::Beep();
}

void DirectSound::PlaySync(const char* name) {
  if (!SoundOn) return;
  Release();
  platform::audio::PlaySoundSync(name);
  Restore();
}
