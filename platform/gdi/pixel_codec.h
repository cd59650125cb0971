// Reading, writing and blending 0x00BBGGRR colours in any of the pixel
// formats of platform::PixelBuffer (5-6-5, 5-5-5, 24 and 32 bits).
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/pixels.h"

namespace platform::gdi {

class PixelCodec {
 public:
  explicit PixelCodec(const PixelBuffer& buffer);

  bool Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < buffer_.width && y < buffer_.height;
  }
  uint32_t Pack(Color color) const {  // the raw pixel value nearest to the colour
    return Place(RedOf(color), red_) | Place(GreenOf(color), green_) | Place(BlueOf(color), blue_);
  }
  Color Unpack(uint32_t raw) const;   // channels widened to 8 bits by repeating their top bits
  uint32_t Load(int x, int y) const;  // raw value; (x, y) must be inside
  void Store(int x, int y, uint32_t raw) const;
  struct Ink {  // a colour prepared for blending
    uint32_t raw;
    int red, green, blue;
  };
  Ink MakeInk(Color color) const {
    return {Pack(color), RedOf(color), GreenOf(color), BlueOf(color)};
  }
  void Blend(int x, int y, const Ink& ink,
             unsigned coverage) const;  // coverage 0..255 of the ink over the pixel
  // Blends `count` pixels of one row from (x, y) on, one coverage value each; already clipped.
  void BlendRow(int x, int y, const uint8_t* coverage, int count, const Ink& ink) const;
  void FillRow(int y, int x0, int x1, uint32_t raw) const;  // x0..x1 exclusive, already clipped
  const PixelBuffer& Buffer() const { return buffer_; }
  Rect Touched() const { return touched_; }  // bounds of every pixel written so far

 private:
  struct Channel {
    int shift = 0;
    int bits = 0;
    uint32_t mask = 0;               // of the field after shifting down
    const uint8_t* widen = nullptr;  // field value -> 8 bits (top bits repeated)
  };
  static Channel MakeChannel(uint32_t mask);
  static uint8_t Field(uint32_t raw, const Channel& c) { return c.widen[raw >> c.shift & c.mask]; }
  static uint32_t Place(int value, const Channel& c) {
    return static_cast<uint32_t>(value) >> (8 - c.bits) << c.shift;
  }
  uint8_t* Address(int x, int y) const { return buffer_.pixels + y * buffer_.pitch + x * bytes_; }
  void Touch(int y, int x0, int x1) const {
    if (touched_.right <= touched_.left) {
      touched_ = {x0, y, x1, y + 1};
      return;
    }
    touched_ = {std::min(touched_.left, x0), std::min(touched_.top, y),
                std::max(touched_.right, x1), std::max(touched_.bottom, y + 1)};
  }

  PixelBuffer buffer_;
  int bytes_;
  uint32_t spread_mask_ =
      0;  // 5-6-5 or 5-5-5 fields spread apart for one-multiply blending; 0 otherwise
  Channel red_, green_, blue_;
  mutable Rect touched_{};
};

}  // namespace platform::gdi
