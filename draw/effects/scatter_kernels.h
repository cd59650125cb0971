// The ripple and the block zooms: kernels with a single path, since their
// per-pixel work (exp, sqrt and cos; plain block copies) leaves nothing to
// gain from a second one.
#pragma once
#include "draw/effects/layout.h"

namespace effects {

struct Ripple {
  int amplitude = 0, frequency = 0, step = 1;
  float scale = 1, shear = 0;
};

// Limits of the destination writes, right and bottom exclusive.
struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Scatters every sampled pixel of src (0 included) onto back at (x, y) plus
// its ripple displacement, where that lands inside bounds. full_width and
// full_height are the source extents the ripple's wave is spread over.
void DrawRipple(const PixelRect& src, int full_width, int full_height, const PixelRect& back, int x,
                int y, const Bounds& bounds, const Ripple& p);

// Writes each pixel of from into buffer at (factor x i, factor x j): mode 0
// fills the factor x factor block, any other mode only its top-left quarter.
void ZoomBlocks(const PixelRect& from, const PixelRect& buffer, int factor, int mode);

}  // namespace effects
