// Reading, writing and blending 0x00BBGGRR colours in any of the pixel
// formats of platform::PixelBuffer (5-6-5, 5-5-5, 24 and 32 bits).
#pragma once
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/pixels.h"

namespace platform::gdi {

class PixelCodec {
 public:
  explicit PixelCodec(const PixelBuffer& buffer);

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < buffer_.width && y < buffer_.height; }
  uint32_t Pack(Color color) const;    // the raw pixel value nearest to the colour
  Color Unpack(uint32_t raw) const;    // channels widened to 8 bits by repeating their top bits
  uint32_t Load(int x, int y) const;   // raw value; (x, y) must be inside
  void Store(int x, int y, uint32_t raw) const;
  void Blend(int x, int y, Color color, unsigned coverage) const;  // coverage 0..255 of colour over the pixel
  void FillRow(int y, int x0, int x1, uint32_t raw) const;         // x0..x1 exclusive, already clipped
  const PixelBuffer& Buffer() const { return buffer_; }

 private:
  struct Channel {
    int shift = 0;
    int bits = 0;
  };
  uint8_t* Address(int x, int y) const { return buffer_.pixels + y * buffer_.pitch + x * bytes_; }

  PixelBuffer buffer_;
  int bytes_;
  Channel red_, green_, blue_;
};

}  // namespace platform::gdi
