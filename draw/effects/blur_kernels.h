// In-place blurs of a rectangle of 16-bit pixels: each pixel becomes the
// mean of a 2 x 2 box, written at once, so later boxes may read results
// already written. At the last column the box moves one column left and at
// the last row one row up; a rectangle one pixel wide or high uses its own
// column or row twice instead of reading outside itself.
#pragma once
#include "draw/effects/layout.h"

namespace effects {

// Channels lowered by one (when above 0) after a mean is formed.
struct Fade {
  bool red = false, green = false, blue = false;
};

// The flicker of the rising blur: a pixel counter and the limit at which a
// pixel is copied instead of averaged, carried from call to call.
struct Flicker {
  int32_t counter = 0;
  int32_t limit = 3;
};

void BlurRect(PixelRect r, const ChannelLayout& l,
              Fade fade);  // every pixel becomes its 2 x 2 mean
void RiseBlur(PixelRect r, const ChannelLayout& l, Fade fade,
              Flicker& flicker);  // moves the picture up one row, mostly averaged, sometimes copied

}  // namespace effects
