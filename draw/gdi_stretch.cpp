#include "draw/gdi_stretch.h"

#include <cstdlib>
#include <cstring>

namespace {

// Position of the i-th of `count` destination pixels along a source extent.
int32_t SourceAt(int32_t origin, int32_t extent, int32_t i, int32_t count) {
  const int64_t step = (int64_t(i) * 2 + 1) * std::abs(extent) / (int64_t(count) * 2);
  return extent >= 0 ? origin + int32_t(step) : origin - int32_t(step);
}

}  // namespace

void StretchThroughDc(platform::Surface* dst, const StretchArea& to, platform::Surface* src,
                      const StretchArea& from) {
  if (dst == nullptr || src == nullptr || to.width <= 0 || to.height <= 0 || from.width == 0 ||
      from.height == 0)
    return;
  if (!dst->TakeDc()) return;
  if (src != dst && !src->TakeDc()) {
    dst->GiveBackDc();
    return;
  }
  const platform::PixelBuffer d = dst->Pixels(), s = src->Pixels();
  const int bytes = d.format.BytesPerPixel();
  if (s.format.BytesPerPixel() == bytes) {
    for (int32_t j = 0; j < to.height; ++j) {
      const int32_t dy = to.y + j, sy = SourceAt(from.y, from.height, j, to.height);
      if (dy < 0 || dy >= d.height || sy < 0 || sy >= s.height) continue;
      for (int32_t i = 0; i < to.width; ++i) {
        const int32_t dx = to.x + i, sx = SourceAt(from.x, from.width, i, to.width);
        if (dx < 0 || dx >= d.width || sx < 0 || sx >= s.width) continue;
        std::memcpy(d.At(dx, dy), s.At(sx, sy), size_t(bytes));
      }
    }
  }
  if (src != dst) src->GiveBackDc();
  dst->GiveBackDc();
}
