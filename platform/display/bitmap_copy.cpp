#include "platform/display/bitmap_copy.h"

#include <algorithm>

#include "platform/display/pixel_color.h"

namespace platform {

DisplayResult CopyBitmapToSurface(Surface& surface, const DecodedBitmap& bitmap, int x, int y,
                                  int width, int height) {
  if (!surface.TakeDc()) return surface.IsLost() ? kSurfaceLost : kSurfaceBusy;
  if (width == 0) width = bitmap.width;
  if (height == 0) height = bitmap.height;
  const int left = std::clamp(x, 0, bitmap.width), top = std::clamp(y, 0, bitmap.height);
  const int right = std::clamp(x + width, left, bitmap.width);
  const int bottom = std::clamp(y + height, top, bitmap.height);
  const PixelBuffer dst = surface.Pixels();
  const int bytes = dst.format.bits_per_pixel / 8;
  if (right > left && bottom > top) {
    for (int dy = 0; dy < dst.height; ++dy) {
      const int sy = top + int((int64_t(dy) * 2 + 1) * (bottom - top) / (int64_t(dst.height) * 2));
      uint8_t* row = dst.pixels + size_t(dy) * dst.pitch;
      for (int dx = 0; dx < dst.width; ++dx) {
        const int sx =
            left + int((int64_t(dx) * 2 + 1) * (right - left) / (int64_t(dst.width) * 2));
        const uint32_t v = PackColor(dst.format, bitmap.pixels[size_t(sy) * bitmap.width + sx]);
        for (int i = 0; i < bytes; ++i) row[dx * bytes + i] = uint8_t(v >> (8 * i));
      }
    }
  }
  surface.GiveBackDc();
  return kDisplayOk;
}

}  // namespace platform
