#include "platform/display/kept_frame.h"

#include <cstring>
#include <vector>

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
  const size_t row = size_t(kept.view.width) * size_t(kept.view.format.BytesPerPixel());
  kept.copy.resize(row * size_t(kept.view.height));
  for (int y = 0; y < kept.view.height; ++y)
    std::memcpy(kept.copy.data() + size_t(y) * row, at + size_t(y) * kept.view.pitch, row);
  kept.view.pixels = kept.copy.data();
  kept.view.pitch = int(row);
}

void kept_frame::Forget() { kept = Kept{}; }

bool CapturePresentedFrame(DecodedBitmap& out) {
  const PixelBuffer& frame = kept.view;
  if (frame.pixels == nullptr || frame.width == 0) return false;
  const ColorChannels channels(frame.format);
  out.width = frame.width;
  out.height = frame.height;
  out.pixels.resize(size_t(frame.width) * size_t(frame.height));
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      out.pixels[size_t(y) * frame.width + x] = channels.Unpack(frame.Load(x, y));
  return true;
}

}  // namespace platform
