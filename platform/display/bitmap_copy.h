// Decoded bitmaps onto surfaces: the plain-copy stretch that puts a picture
// file or resource onto a surface, converted to the surface's pixel format.
#pragma once
#include "platform/display/bmp.h"
#include "platform/display/result.h"
#include "platform/display/surface.h"

namespace platform {

// Scales the part (x, y, width, height) of the bitmap over the whole surface,
// nearest pixel; a zero width or height means the bitmap's own. The part is
// cut to the bitmap. Fails like taking the surface's device context would.
DisplayResult CopyBitmapToSurface(Surface& surface, const DecodedBitmap& bitmap, int x, int y,
                                  int width, int height);

}  // namespace platform
