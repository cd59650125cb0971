#include "platform/display/kept_frame.h"

#include <cstring>
#include <vector>

#include "platform/display/capture.h"
#include "platform/display/pixel_color.h"

namespace platform {

namespace {

struct Kept {
  PixelBuffer view{};  // the picture: in a surface, or in copy once settled
  std::vector<uint8_t> copy;
} kept;

PresentObserver observer = nullptr;

}  // namespace

void SetPresentObserver(PresentObserver o) { observer = o; }

void kept_frame::Keep(const PixelBuffer& frame) {
  kept.view = frame;
  if (observer != nullptr) observer(frame);
}

void kept_frame::Settle(const uint8_t* memory, size_t size) {
  const uint8_t* at = kept.view.pixels;
  if (at == nullptr || at < memory || at >= memory + size) return;
  const size_t row = size_t(kept.view.width) * size_t(kept.view.format.bits_per_pixel / 8);
  kept.copy.resize(row * size_t(kept.view.height));
  for (int y = 0; y < kept.view.height; ++y)
    std::memcpy(kept.copy.data() + size_t(y) * row, at + size_t(y) * kept.view.pitch, row);
  kept.view.pixels = kept.copy.data();
  kept.view.pitch = int(row);
}

bool CapturePresentedFrame(DecodedBitmap& out) {
  const PixelBuffer& frame = kept.view;
  if (frame.pixels == nullptr || frame.width == 0) return false;
  const int bytes = frame.format.bits_per_pixel / 8;
  out.width = frame.width;
  out.height = frame.height;
  out.pixels.resize(size_t(frame.width) * size_t(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* p = frame.pixels + size_t(y) * frame.pitch + size_t(x) * bytes;
      uint32_t v = 0;
      for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
      out.pixels[size_t(y) * frame.width + x] = UnpackColor(frame.format, v);
    }
  }
  return true;
}

}  // namespace platform
