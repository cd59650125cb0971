#include "wave.h"

#include <algorithm>
#include <cmath>

#include "bytes.h"

namespace datagen {

std::vector<uint8_t> EncodeWave(const std::vector<float>& samples) {
  const uint32_t data_bytes = uint32_t(samples.size() * 2);
  ByteWriter out;
  out.Text("RIFF");
  out.U32(4 + 8 + 16 + 8 + data_bytes);
  out.Text("WAVE");
  out.Text("fmt ");
  out.U32(16);
  out.U16(1);  // PCM
  out.U16(1);  // mono
  out.U32(kSampleRate);
  out.U32(kSampleRate * 2);  // bytes per second
  out.U16(2);                // bytes per frame
  out.U16(16);
  out.Text("data");
  out.U32(data_bytes);
  for (float s : samples)
    out.U16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  return out.Take();
}

}  // namespace datagen
