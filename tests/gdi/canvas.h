// A small pixel buffer for the GDI tests, with guard bytes after every row so
// that a write past the right edge shows.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/context.h"
#include "platform/gdi/shapes.h"
#include "platform/pixels.h"

namespace gdi = platform::gdi;

constexpr uint8_t kGuard = 0xA5;

struct Canvas {
  explicit Canvas(int width, int height, platform::PixelFormat format = platform::kFormat565)
      : pitch(width * format.bits_per_pixel / 8 + 8),
        storage(static_cast<size_t>(pitch) * height, kGuard) {
    buffer = {storage.data(), pitch, width, height, format};
    context = gdi::OpenContext(buffer);
    Fill(0);
  }
  ~Canvas() { gdi::CloseContext(context); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void Fill(gdi::Color color) {
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x) gdi::SetPixel(context, x, y, color);
  }
  // The colour the canvas really holds after storing `color` (5-6-5 loses low bits).
  gdi::Color Stored(gdi::Color color) const {
    platform::PixelBuffer one{nullptr, 0, 1, 1, buffer.format};
    uint32_t word = 0;
    one.pixels = reinterpret_cast<uint8_t*>(&word);
    one.pitch = 4;
    gdi::Context* scratch = gdi::OpenContext(one);
    const gdi::Color stored = gdi::SetPixel(scratch, 0, 0, color);
    gdi::CloseContext(scratch);
    return stored;
  }
  // Sum of one channel over the canvas: how much ink of a colour lies on black.
  long Mass(int shift) const {
    long sum = 0;
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x) sum += At(x, y) >> shift & 0xFF;
    return sum;
  }
  gdi::Color At(int x, int y) const { return gdi::GetPixel(context, x, y); }
  int Count(gdi::Color color) const {
    int n = 0;
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x) n += At(x, y) == color;
    return n;
  }
  // The smallest rectangle holding every pixel that differs from `background`; empty when none.
  gdi::Rect InkBox(gdi::Color background) const {
    gdi::Rect box{buffer.width, buffer.height, 0, 0};
    for (int y = 0; y < buffer.height; ++y)
      for (int x = 0; x < buffer.width; ++x)
        if (At(x, y) != background) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
  }
  bool GuardsIntact() const {
    const int used = buffer.width * buffer.format.bits_per_pixel / 8;
    for (int y = 0; y < buffer.height; ++y)
      for (int i = used; i < pitch; ++i)
        if (storage[static_cast<size_t>(y) * pitch + i] != kGuard) return false;
    return true;
  }

  int pitch;
  std::vector<uint8_t> storage;
  platform::PixelBuffer buffer;
  gdi::Context* context = nullptr;
};
