// RIFF WAVE files, through the reader the sound loader uses.
#include <cstdlib>

#include "fuzz/harness.h"
#include "sound/directsound.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::InputFile(data, size, ".wav");
  uint32_t bytes = 0;
  platform::audio::WaveFormat* format = nullptr;
  uint8_t* samples = nullptr;
  if (DirectSound::ReadWaveFile(path.c_str(), &bytes, &format, &samples) == 0 && bytes > 0)
    samples[bytes - 1] ^= 0;  // the samples really hold the bytes reported
  std::free(format);
  std::free(samples);
  return 0;
}
