// The clip shared by the copying effects: a picture's rectangle drawn at a
// point of the Back surface, cut to the clip rectangle.
#pragma once
#include <cstdint>

namespace effects {

struct ClippedCopy {
  int32_t x, y;  // destination, moved inside the clip rectangle
  int32_t l, t;  // source corner, moved with it
  int32_t w, h;  // what is left; negative when nothing of the rectangle is inside
};

ClippedCopy ClipCopy(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r,
                     int32_t b);  // cut to ClipLeft..ClipBottom

}  // namespace effects
