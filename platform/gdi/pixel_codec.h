// Reading, writing and blending 0x00BBGGRR colours in any of the pixel
// formats of platform::PixelBuffer (5-6-5, 5-5-5, 24 and 32 bits).
#pragma once
#include <cstdint>

#include "platform/contract.h"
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
  uint32_t Load(int x, int y) const;  // raw value of a pixel inside
  void Store(int x, int y, uint32_t raw) const;  // raw value into a pixel inside

  struct Ink {  // a colour prepared for blending
    uint32_t raw;
    int red, green, blue;
  };
  Ink MakeInk(Color color) const {
    return {Pack(color), RedOf(color), GreenOf(color), BlueOf(color)};
  }
  void Blend(int x, int y, const Ink& ink,
             unsigned coverage) const;  // coverage 0..255 of the ink over the pixel
  // Blends `count` pixels of one row from (x, y) on, one coverage value each; all inside.
  void BlendRow(int x, int y, const uint8_t* coverage, int count, const Ink& ink) const;
  void FillRow(int y, int x0, int x1, uint32_t raw) const;  // x0..x1 exclusive, all inside
  const PixelBuffer& Buffer() const { return buffer_; }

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
  uint8_t* Address(int x, int y) const {
    SKYFANG_EXPECTS(Contains(x, y));
    return buffer_.pixels + y * buffer_.pitch + x * bytes_;
  }
  bool ContainsRow(int y, int x0, int x1) const {  // x0..x1 exclusive inside, or empty
    return x0 >= x1 || (Contains(x0, y) && Contains(x1 - 1, y));
  }

  PixelBuffer buffer_;
  int bytes_;
  uint32_t spread_mask_ =
      0;  // 5-6-5 or 5-5-5 fields spread apart for one-multiply blending; 0 otherwise
  Channel red_, green_, blue_;
};

}  // namespace platform::gdi
