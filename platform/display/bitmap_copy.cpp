#include "platform/display/bitmap_copy.h"

#include <algorithm>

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
  const ColorChannels channels(dst.format);
  if (right > left && bottom > top) {
    for (int dy = 0; dy < dst.height; ++dy) {
      const int sy = top + int((int64_t(dy) * 2 + 1) * (bottom - top) / (int64_t(dst.height) * 2));
      for (int dx = 0; dx < dst.width; ++dx) {
        const int sx =
            left + int((int64_t(dx) * 2 + 1) * (right - left) / (int64_t(dst.width) * 2));
        dst.Store(dx, dy, channels.Pack(bitmap.pixels[size_t(sy) * bitmap.width + sx]));
      }
    }
  }
  surface.GiveBackDc();
  return kDisplayOk;
}

}  // namespace platform
