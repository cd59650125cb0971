// The rotation kernel: walks a destination rectangle with source coordinates
// scaled by 360 (two integer additions per pixel), turning the picture,
// centred in the destination, counter-clockwise by the angle whose sine and
// cosine (times 360) it is given.
#pragma once
#include "draw/effects/layout.h"

namespace effects {

struct RotateTarget {
  PixelRect window;           // the part of the destination written (the clip window)
  int x0 = 0, y0 = 0;         // the window's top-left inside the destination rectangle
  int width = 0, height = 0;  // the whole destination rectangle
};

struct Rotation {
  int32_t sine = 0, cosine = 360;  // entries of SinTable
  bool tile =
      false;  // repeat the picture, mirrored about the mapping's origin, over the whole destination
  bool zoomed = false;  // divide the source coordinates by zoom_x and zoom_y (float division)
  float zoom_x = 1, zoom_y = 1;
  float step_x = 0, step_y = 0;  // added to the zooms after each destination row
  bool shaded = false;           // multiply each level of a written pixel by its factor
  float red = 1, green = 1, blue = 1;
};

// Draws the opaque pixels of src (a rectangle inside its surface) through the rotation.
void DrawRotated(const PixelRect& src, const RotateTarget& t, const Rotation& r,
                 const ChannelLayout& l);

}  // namespace effects

namespace effects {

// trunc(n / zoom) in float, held within +-2^30 so that a zoom of 0 or a tiny
// one still gives a coordinate (far outside any picture).
inline int32_t ZoomedCoordinate(int32_t n, float zoom) {
  constexpr float kFar = 1073741824.0f;
  float q = static_cast<float>(n) / zoom;
  q = q > -kFar ? q : -kFar;  // also NaN, from 0 / 0
  q = q < kFar ? q : kFar;
  return static_cast<int32_t>(q);
}

}  // namespace effects
