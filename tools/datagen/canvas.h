// An RGB picture in floating point, painted by the picture generators and
// written out as a 24-bit BMP file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace datagen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b);
Rgb operator*(Rgb a, float s);
Rgb Mix(Rgb a, Rgb b, float t);  // a where t = 0, b where t = 1
Rgb FromHex(uint32_t rrggbb);    // 0xRRGGBB to 0..1 components

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb& At(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
  const Rgb& At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

  void Blend(int x, int y, Rgb colour, float alpha);  // over-blend one pixel, clipped
  void Add(int x, int y, Rgb colour, float amount);   // additive light on one pixel, clipped

  // Rounds every channel to the 5-6-5 levels that the 16-bit display keeps, spreading the
  // rounding in an ordered pattern so that gradients dither instead of banding.
  void DitherTo565();

  // Rows as 24-bit BGR, bottom row first, each padded to four bytes.
  std::vector<uint8_t> ToBmp() const;

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace datagen
