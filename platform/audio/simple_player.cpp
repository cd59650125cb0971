#include "platform/audio/simple_player.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/audio/buffer.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/audio/riff.h"
#include "platform/backend.h"
#include "platform/files/paths.h"

namespace platform::audio {

namespace {

struct Sound {
  WaveFormat format{};
  std::vector<uint8_t> samples;
};

bool LoadWave(const char* name, Sound& sound) {
  auto file = RiffFile::Open(ResolvePath(name), 8192);
  if (!file) return false;
  RiffChunk riff, fmt, data;
  riff.form_type = FourCc("WAVE");
  fmt.id = FourCc("fmt ");
  data.id = FourCc("data");
  if (!file->Descend(riff, RiffFind::Riff) || !file->Descend(fmt, RiffFind::Chunk) ||
      fmt.size < kWaveFormatPcmBytes ||
      file->Read(&sound.format, kWaveFormatPcmBytes) != kWaveFormatPcmBytes ||
      file->Seek(long(riff.data_offset) + 4, SEEK_SET) < 0 || !file->Descend(data, RiffFind::Chunk))
    return false;
  sound.samples.resize(data.size);
  return file->Read(sound.samples.data(), long(data.size)) == long(data.size);
}

// A short 880 Hz tone with soft edges, made once.
const Sound& BeepSound() {
  static const Sound beep = [] {
    constexpr int kFrames = kMixRate * 3 / 20;
    Sound s;
    s.format = {kWaveFormatPcm, 1, kMixRate, kMixRate * 2, 2, 16, 0};
    s.samples.resize(kFrames * 2);
    for (int i = 0; i < kFrames; ++i) {
      float edge = std::fmin(1.0f, float(std::min(i, kFrames - 1 - i)) / 480.0f);
      auto v =
          int16_t(std::lrint(9000.0f * edge * std::sin(6.2831853f * 880.0f * float(i) / kMixRate)));
      s.samples[2 * i] = uint8_t(v & 0xFF);
      s.samples[2 * i + 1] = uint8_t(uint16_t(v) >> 8);
    }
    return s;
  }();
  return beep;
}

Buffer* MakeBuffer(Device* device, const Sound& sound) {
  Buffer* buffer = device->CreateBuffer(sound.format, uint32_t(sound.samples.size()));
  if (buffer) buffer->Write(0, sound.samples.data(), buffer->Bytes());
  return buffer;
}

// The beep's sound object and buffer, made on the first beep and kept for the next ones.
struct Beeper {
  Device* device = nullptr;
  Buffer* buffer = nullptr;
};
Beeper beeper;

const timespec kPollInterval{0, 5000000};

// Waits until the buffer has played out; the headless device plays it at once.
void WaitForEnd(Buffer* buffer) {
  while (buffer->Status() & kStatusPlaying) {
    if (IsHeadless())
      MixHeadless(1024);
    else
      nanosleep(&kPollInterval, nullptr);
  }
}

}  // namespace

bool PlaySoundSync(const char* name) {
  Sound loaded;
  const Sound& sound =
      name && LoadWave(name, loaded) && IsPlayableFormat(loaded.format) ? loaded : BeepSound();
  Device* device = Device::Create();
  if (!device) return false;
  Buffer* buffer = MakeBuffer(device, sound);
  if (buffer) {
    buffer->Play(false);
    WaitForEnd(buffer);
  }
  device->Release();
  return buffer != nullptr;
}

void Beep() {
  if (!beeper.device) beeper.device = Device::Create();
  if (!beeper.device) return;
  if (!beeper.buffer) beeper.buffer = MakeBuffer(beeper.device, BeepSound());
  if (!beeper.buffer) return;
  beeper.buffer->SetPosition(0);
  beeper.buffer->Play(false);
}

void ResetSimplePlayer() {
  if (beeper.device) beeper.device->Release();
  beeper = Beeper{};
}

}  // namespace platform::audio
