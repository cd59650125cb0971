#include "draw/effects/copy_clip.h"

#include "draw/picture.h"
#include "draw/screen.h"

namespace effects {

ClippedCopy ClipCopy(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  ClippedCopy c{x, y, l, t, r - l, b - t};
  if (c.x + c.w > ClipRight) c.w = ClipRight - c.x;
  if (c.y + c.h > ClipBottom) c.h = ClipBottom - c.y;
  if (c.x < ClipLeft) {
    c.l += ClipLeft - c.x;
    c.w -= ClipLeft - c.x;
    c.x = ClipLeft;
  }
  if (c.y < ClipTop) {
    c.t += ClipTop - c.y;
    c.h -= ClipTop - c.y;
    c.y = ClipTop;
  }
  return c;
}

}  // namespace effects
