// The GDI stretch between two surfaces' device contexts (plain copy): signed
// extents, a negative one mirroring (covering x, x - 1, ... from its origin),
// both rectangles clipped to their surfaces pixel by pixel.
#pragma once
#include <cstdint>

#include "platform/display/surface.h"

struct StretchArea {
  int32_t x, y, width, height;  // origin and signed extents
};

// Copies `from` of src scaled onto `to` of dst; nothing when either context is
// refused, an extent is empty or the two pixel sizes differ.
void StretchThroughDc(platform::Surface* dst, const StretchArea& to, platform::Surface* src,
                      const StretchArea& from);
