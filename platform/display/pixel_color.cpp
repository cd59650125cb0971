#include "platform/display/pixel_color.h"

#include <bit>

namespace platform {

namespace {

uint32_t PackChannel(uint32_t value8, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  const uint32_t v = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
  return (v << shift) & mask;
}

uint32_t UnpackChannel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask), bits = std::popcount(mask);
  uint32_t v = (pixel & mask) >> shift;
  if (bits >= 8) return v >> (bits - 8);
  v <<= 8 - bits;
  return (v | v >> bits) & 0xFF;
}

}  // namespace

uint32_t PackColor(const PixelFormat& f, uint32_t rgb) {
  return PackChannel(rgb >> 16 & 0xFF, f.red_mask) | PackChannel(rgb >> 8 & 0xFF, f.green_mask) |
         PackChannel(rgb & 0xFF, f.blue_mask);
}

uint32_t UnpackColor(const PixelFormat& f, uint32_t pixel) {
  return UnpackChannel(pixel, f.red_mask) << 16 | UnpackChannel(pixel, f.green_mask) << 8 |
         UnpackChannel(pixel, f.blue_mask);
}

}  // namespace platform
