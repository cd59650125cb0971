// Plain values shared by every drawing call of the GDI stand-in.
#pragma once
#include <cstdint>

namespace platform::gdi {

using Color = uint32_t;                             // 0x00BBGGRR
inline constexpr Color kInvalidColor = 0xFFFFFFFF;  // a point that cannot be read

constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return r | g << 8 | static_cast<Color>(b) << 16;
}
constexpr uint8_t RedOf(Color c) { return c & 0xFF; }
constexpr uint8_t GreenOf(Color c) { return c >> 8 & 0xFF; }
constexpr uint8_t BlueOf(Color c) { return c >> 16 & 0xFF; }

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point&) const = default;
};

// Left and top inclusive, right and bottom exclusive.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace platform::gdi
