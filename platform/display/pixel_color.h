// Colours between 0x00RRGGBB and a surface's packed pixel values. Packing
// keeps the top bits of each channel; unpacking widens them back to 8 bits.
#pragma once
#include <cstdint>

#include "platform/pixels.h"

namespace platform {

uint32_t PackColor(const PixelFormat& format, uint32_t rgb);      // 0x00RRGGBB -> pixel value
uint32_t UnpackColor(const PixelFormat& format, uint32_t pixel);  // pixel value -> 0x00RRGGBB

}  // namespace platform
