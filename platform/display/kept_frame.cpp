#include "platform/display/kept_frame.h"

#include <cstring>
#include <vector>

#include "platform/display/capture.h"
#include "platform/display/pixel_color.h"

namespace platform {

namespace {

struct Kept {
  std::vector<uint8_t> bytes;
  int width = 0, height = 0, pitch = 0;
  PixelFormat format{};
} kept;

}  // namespace

void kept_frame::Keep(const PixelBuffer& frame) {
  const int bytes = frame.format.bits_per_pixel / 8;
  kept.width = frame.width;
  kept.height = frame.height;
  kept.pitch = frame.width * bytes;
  kept.format = frame.format;
  kept.bytes.resize(size_t(kept.pitch) * size_t(kept.height));
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(kept.bytes.data() + size_t(y) * kept.pitch, frame.pixels + size_t(y) * frame.pitch,
                size_t(kept.pitch));
}

bool CapturePresentedFrame(DecodedBitmap& out) {
  if (kept.width == 0) return false;
  const int bytes = kept.format.bits_per_pixel / 8;
  out.width = kept.width;
  out.height = kept.height;
  out.pixels.resize(size_t(kept.width) * size_t(kept.height));
  for (int y = 0; y < kept.height; ++y) {
    for (int x = 0; x < kept.width; ++x) {
      const uint8_t* p = kept.bytes.data() + size_t(y) * kept.pitch + size_t(x) * bytes;
      uint32_t v = 0;
      for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
      out.pixels[size_t(y) * kept.width + x] = UnpackColor(kept.format, v);
    }
  }
  return true;
}

}  // namespace platform
