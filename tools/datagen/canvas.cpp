#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "bytes.h"

namespace datagen {

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb Mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }

Rgb FromHex(uint32_t rrggbb) {
  return {float((rrggbb >> 16) & 0xFF) / 255.0f, float((rrggbb >> 8) & 0xFF) / 255.0f,
          float(rrggbb & 0xFF) / 255.0f};
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

void Canvas::Blend(int x, int y, Rgb colour, float alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  Rgb& p = At(x, y);
  p = Mix(p, colour, std::min(alpha, 1.0f));
}

void Canvas::Add(int x, int y, Rgb colour, float amount) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0) return;
  Rgb& p = At(x, y);
  p = p + colour * amount;
}

void Canvas::DitherTo565() {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float threshold = (float(kBayer[y % 4][x % 4]) + 0.5f) / 16.0f;
      const auto level = [threshold](float v, float levels) {
        return std::clamp(std::floor(std::clamp(v, 0.0f, 1.0f) * levels + threshold), 0.0f,
                          levels) /
               levels;
      };
      Rgb& p = At(x, y);
      p = {level(p.r, 31), level(p.g, 63), level(p.b, 31)};
    }
  }
}

static uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::vector<uint8_t> Canvas::ToBmp() const {
  const uint32_t row_bytes = (uint32_t(width_) * 3 + 3) & ~3u;
  const uint32_t image_bytes = row_bytes * uint32_t(height_);
  ByteWriter out;
  out.Text("BM");
  out.U32(14 + 40 + image_bytes);
  out.U32(0);
  out.U32(14 + 40);  // offset of the pixels
  out.U32(40);       // BITMAPINFOHEADER
  out.U32(uint32_t(width_));
  out.U32(uint32_t(height_));  // positive: bottom row first
  out.U16(1);
  out.U16(24);
  out.U32(0);  // no compression
  out.U32(image_bytes);
  out.U32(2835);  // 72 dpi
  out.U32(2835);
  out.U32(0);
  out.U32(0);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb& p = At(x, y);
      out.U8(ToByte(p.b));
      out.U8(ToByte(p.g));
      out.U8(ToByte(p.r));
    }
    for (uint32_t pad = uint32_t(width_) * 3; pad < row_bytes; ++pad) out.U8(0);
  }
  return out.Take();
}

}  // namespace datagen
