// Small 16-bit images for the pixel-kernel tests: rows padded past their
// width, so a kernel that mixes up width and stride shows it.
#pragma once
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "draw/effects/layout.h"

namespace effects {
inline void PrintTo(const ChannelLayout& l, std::ostream* os) {
  *os << "masks " << std::hex << l.red_mask << " " << l.green_mask << " " << l.blue_mask
      << std::dec;
}
}  // namespace effects

namespace effects_test {

inline const effects::ChannelLayout k565 = effects::MakeLayout(0xF800, 0x07E0, 0x001F);
inline const effects::ChannelLayout k555 = effects::MakeLayout(0x7C00, 0x03E0, 0x001F);

inline uint16_t Rgb(const effects::ChannelLayout& l, int r, int g, int b) {
  return effects::Pack(l, r, g, b);
}
inline uint16_t White(const effects::ChannelLayout& l) {
  return Rgb(l, l.red_max, l.green_max, l.blue_max);
}

struct Image {
  int width, height;
  ptrdiff_t stride;
  std::vector<uint16_t> pixels;

  Image(int w, int h, uint16_t fill = 0, int padding = 3)
      : width(w), height(h), stride(w + padding), pixels(stride * h, fill) {}

  uint16_t& at(int x, int y) { return pixels[y * stride + x]; }
  uint16_t at(int x, int y) const { return pixels[y * stride + x]; }
  effects::PixelRect Rect(int x, int y, int w, int h) { return {&at(x, y), stride, w, h}; }
  effects::PixelRect All() { return Rect(0, 0, width, height); }

  // Random pixels of the layout; about one in `holes` is the transparent 0.
  void Randomise(std::mt19937& rng, int holes = 5) {
    for (auto& p : pixels) p = rng() % holes == 0 ? 0 : static_cast<uint16_t>(rng());
  }
};

inline effects::CopyArea Area(Image& src, int sx, int sy, Image& dst, int dx, int dy, int w,
                              int h) {
  return {&src.at(sx, sy), src.stride, &dst.at(dx, dy), dst.stride, w, h};
}

inline effects::CopyArea Whole(Image& src, Image& dst) {
  return Area(src, 0, 0, dst, 0, 0, src.width, src.height);
}

}  // namespace effects_test
