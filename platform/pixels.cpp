#include "platform/pixels.h"

#include <algorithm>

namespace platform {

// The first row is filled pixel by pixel; every other row is a copy of it,
// which the library's copy makes in wide strides.
void FillPixels(const PixelBuffer& buffer, int left, int top, int right, int bottom,
                uint32_t value) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, buffer.width), bottom = std::min(bottom, buffer.height);
  if (left >= right || top >= bottom) return;
  const int bytes = buffer.format.BytesPerPixel(), width = right - left;
  uint8_t* first = buffer.At(left, top);
  if (bytes == 2) {
    uint16_t* p = reinterpret_cast<uint16_t*>(first);
    std::fill(p, p + width, uint16_t(value));
  } else if (bytes == 4) {
    uint32_t* p = reinterpret_cast<uint32_t*>(first);
    std::fill(p, p + width, value);
  } else {
    for (int x = 0; x < width; ++x) StorePixel(first + x * bytes, bytes, value);
  }
  const size_t row_bytes = size_t(width) * size_t(bytes);
  for (int y = top + 1; y < bottom; ++y) std::memcpy(buffer.At(left, y), first, row_bytes);
}

}  // namespace platform
