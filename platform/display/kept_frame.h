// The copy of the last presented picture that both backends keep.
#pragma once
#include "platform/pixels.h"

namespace platform::kept_frame {

void Keep(const PixelBuffer& frame);  // copies the rows and remembers the format

}  // namespace platform::kept_frame
