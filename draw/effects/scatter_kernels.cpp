#include "draw/effects/scatter_kernels.h"

#include <cmath>
#include <vector>

namespace effects {

namespace {

// trunc(value) when it is a usable pixel offset (finite, within +-2^30).
bool ToOffset(float value, int64_t& out) {
  if (!(std::fabs(value) < 1073741824.0f)) return false;
  out = static_cast<int64_t>(value);
  return true;
}

}  // namespace

void DrawRipple(const PixelRect& src, int full_width, int full_height, const PixelRect& back, int x,
                int y, const Bounds& bounds, const Ripple& p) {
  if (p.step < 1) return;  // the sampling would never advance
  // The column terms repeat on every row: compute them once.
  std::vector<float> us;
  for (int c = 0; c < src.width; c += p.step)
    us.push_back(static_cast<float>((2.0 / full_width) * c - 1.0));
  for (int r = 0; r < src.height; r += p.step) {
    const auto v = static_cast<float>((2.0 / full_height) * r - 1.0);
    const uint16_t* row = src.Row(r);
    for (int c = 0, n = 0; c < src.width; c += p.step, ++n) {
      const float u = us[n];
      const double e = std::exp(static_cast<double>(v * v - u * u));
      const double d = std::sqrt(static_cast<double>(u * u + v * v));
      const double wave = (std::cos(p.frequency * d) * e + 1.0) * p.amplitude / 2.0;
      const auto yf = static_cast<float>(r + wave);
      int64_t dx, dy;
      if (!ToOffset((static_cast<float>(c) + static_cast<float>(r) * p.shear) * p.scale, dx) ||
          !ToOffset(yf * p.scale, dy))
        continue;
      const int64_t tx = x + dx, ty = y + dy;
      if (tx < bounds.left || tx >= bounds.right || ty < bounds.top || ty >= bounds.bottom)
        continue;
      back.Row(static_cast<int>(ty))[tx] = row[c];
    }
  }
}

void ZoomBlocks(const PixelRect& from, const PixelRect& buffer, int factor, int mode) {
  const int fill = mode == 0 ? factor : factor / 2;
  for (int j = 0; j < from.height; ++j) {
    const uint16_t* in = from.Row(j);
    for (int k = 0; k < fill; ++k) {
      uint16_t* out = buffer.Row(factor * j + k);
      for (int i = 0; i < from.width; ++i)
        for (int m = 0; m < fill; ++m) out[factor * i + m] = in[i];
    }
  }
}

}  // namespace effects
