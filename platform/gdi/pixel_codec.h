// Reading, writing and blending 0x00BBGGRR colours in any of the pixel
// formats of platform::PixelBuffer (5-6-5, 5-5-5, 24 and 32 bits).
#pragma once
#include <algorithm>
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
    return channels_.Pack(RedOf(color), GreenOf(color), BlueOf(color));
  }
  Color Unpack(uint32_t raw) const;    // channels widened to 8 bits by repeating their top bits
  uint32_t Load(int x, int y) const {  // raw value of a pixel inside
    SKYFANG_EXPECTS(Contains(x, y));
    return buffer_.Load(x, y);
  }
  void Store(int x, int y, uint32_t raw) const {  // raw value into a pixel inside
    SKYFANG_EXPECTS(Contains(x, y));
    Touch(x, y, x + 1, y + 1);
    buffer_.Store(x, y, raw);
  }
  // Raw value into every pixel of the rectangle (right and bottom exclusive), all inside.
  void Fill(int left, int top, int right, int bottom, uint32_t raw) const {
    if (right <= left || bottom <= top) return;
    Touch(left, top, right, bottom);
    FillPixels(buffer_, left, top, right, bottom, raw);
  }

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
  const PixelBuffer& Buffer() const { return buffer_; }
  Rect Touched() const { return touched_; }  // bounds of every pixel written so far

 private:
  void Touch(int left, int top, int right, int bottom) const {
    if (touched_.right > touched_.left)
      left = std::min(left, touched_.left), top = std::min(top, touched_.top),
      right = std::max(right, touched_.right), bottom = std::max(bottom, touched_.bottom);
    touched_ = {left, top, right, bottom};
  }
  // A channel's field read through a table of its levels widened to 8 bits;
  // a field wider than 8 bits is read by its top 8.
  struct Widening {
    int shift = 0;
    uint32_t mask = 0;               // of the field after shifting down
    const uint8_t* widen = nullptr;  // field value -> 8 bits
  };
  static Widening MakeWidening(const ChannelField& field);
  static uint8_t Field(uint32_t raw, const Widening& w) { return w.widen[raw >> w.shift & w.mask]; }

  PixelBuffer buffer_;
  ColorChannels channels_;
  uint32_t spread_mask_ =
      0;  // 5-6-5 or 5-5-5 fields spread apart for one-multiply blending; 0 otherwise
  Widening red_, green_, blue_;
  mutable Rect touched_{};
};

}  // namespace platform::gdi
