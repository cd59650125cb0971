// RIFF WAVE files of 16-bit mono PCM.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

constexpr int kSampleRate = 22050;

// Samples in -1..1 (clipped beyond) as a whole WAV file at kSampleRate.
std::vector<uint8_t> EncodeWave(const std::vector<float>& samples);

}  // namespace datagen
