// Channel layout of 16-bit pixels and the views the pixel effects work on.
#pragma once
#include <cstddef>
#include <cstdint>

namespace effects {

// Where red, green and blue sit in a 16-bit pixel: masks, shifts and the
// largest level of each channel (mask >> shift).
struct ChannelLayout {
  uint32_t red_mask, green_mask, blue_mask;
  int red_shift, green_shift, blue_shift;
  uint32_t red_max, green_max, blue_max;
};

ChannelLayout MakeLayout(uint32_t red_mask, uint32_t green_mask,
                         uint32_t blue_mask);  // shifts and maxima from the masks

inline uint32_t Level(uint32_t pixel, int shift, uint32_t max) { return (pixel >> shift) & max; }

// Packs three levels; levels outside 0..max spill into the neighbouring bits,
// and the result is cut to 16 bits.
inline uint16_t Pack(const ChannelLayout& l, int32_t r, int32_t g, int32_t b) {
  return static_cast<uint16_t>((static_cast<uint32_t>(r) << l.red_shift) |
                               (static_cast<uint32_t>(g) << l.green_shift) |
                               (static_cast<uint32_t>(b) << l.blue_shift));
}

// A rectangle of 16-bit pixels inside locked surface memory.
struct PixelRect {
  uint16_t* first = nullptr;  // top-left pixel of the rectangle
  ptrdiff_t stride = 0;       // pixels from one row to the next
  int width = 0;
  int height = 0;
  uint16_t* Row(int y) const { return first + y * stride; }
};

// A source rectangle copied onto a destination rectangle of the same size.
struct CopyArea {
  const uint16_t* src = nullptr;
  ptrdiff_t src_stride = 0;
  uint16_t* dst = nullptr;
  ptrdiff_t dst_stride = 0;
  int width = 0;
  int height = 0;
};

// Float weights give a level as trunc(weight x level ...) in extended precision;
// TruncLevel brings such a value to an integer level, saturating far outside
// the int range and giving 0 for NaN.
int32_t TruncLevel(long double value);

// Forces every kernel onto its plain reference path (for comparing the two).
void UseReferencePath(bool on);
bool ReferencePathForced();  // true while UseReferencePath(true) holds

}  // namespace effects
