// The format block of a WAVE file as it lies in the file: 18 bytes, packed,
// little-endian, followed by `extra_size` bytes of format-specific data.
#pragma once
#include <cstdint>

namespace platform::audio {

#pragma pack(push, 2)
struct WaveFormat {
  uint16_t format_tag;         // 1 = PCM; anything else the mixer cannot play
  uint16_t channels;           // 1 mono, 2 stereo
  uint32_t samples_per_sec;    // frames per second
  uint32_t avg_bytes_per_sec;  // samples_per_sec * block_align
  uint16_t block_align;        // bytes per frame
  uint16_t bits_per_sample;    // 8 (unsigned) or 16 (signed)
  uint16_t extra_size;         // bytes of format data behind this block
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18);

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr int kWaveFormatPcmBytes = 16;  // the part of the block every format has

// True when the mixer can play the format: PCM, 8 or 16 bits, mono or stereo,
// a consistent block size and a rate of 100..100000 Hz.
bool IsPlayableFormat(const WaveFormat& format);

}  // namespace platform::audio
