// A render target in plain memory for the scene tests: 16-bit pixels that the
// test reads back after a frame. It keeps what the renderer says the pixels
// hold, as a surface does; at first they count as drawn all over.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/rm/device.h"

namespace testing_support {

class MemoryTarget : public rm::RenderTarget {
 public:
  MemoryTarget(int width, int height, platform::PixelFormat format = platform::kFormat565)
      : width_(width), height_(height), format_(format), pixels_(size_t(width) * height, 0xDEAD) {
    content_.drawn = platform::DrawnRegion({0, 0, width, height});
    content_.drawn.AddAll();
  }
  bool Lock(platform::PixelBuffer& out, platform::SurfaceContent& content) override {
    out = {reinterpret_cast<uint8_t*>(pixels_.data()), width_ * 2, width_, height_, format_};
    content = content_;
    return true;
  }
  void Unlock(const platform::SurfaceContent& content) override { content_ = content; }
  uint16_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  // Bounding rectangle (left, top, right, bottom; right and bottom exclusive)
  // of the pixels that differ from background; all -1 when there are none.
  std::vector<int> Extent(uint16_t background) const {
    int l = width_, t = height_, r = -1, b = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (At(x, y) != background)
          l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    if (r < 0) return {-1, -1, -1, -1};
    return {l, t, r + 1, b + 1};
  }
  int Count(uint16_t value) const {
    int n = 0;
    for (uint16_t p : pixels_) n += p == value;
    return n;
  }

 private:
  int width_, height_;
  platform::PixelFormat format_;
  std::vector<uint16_t> pixels_;
  platform::SurfaceContent content_;
};

}  // namespace testing_support
