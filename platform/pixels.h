// A plain view of pixel memory, shared by the blitter, the GDI rasteriser and
// the 3D renderer: no library types, just bytes, pitch and the channel masks.
#pragma once
#include <cstdint>

namespace platform {

struct PixelFormat {
  int bits_per_pixel = 16;     // 16, 24 or 32
  uint32_t red_mask = 0xF800;  // 5-6-5 by default
  uint32_t green_mask = 0x07E0;
  uint32_t blue_mask = 0x001F;
};

inline constexpr PixelFormat kFormat565{16, 0xF800, 0x07E0, 0x001F};
inline constexpr PixelFormat kFormat555{16, 0x7C00, 0x03E0, 0x001F};
inline constexpr PixelFormat kFormat888{24, 0xFF0000, 0x00FF00, 0x0000FF};
inline constexpr PixelFormat kFormat8888{32, 0xFF0000, 0x00FF00, 0x0000FF};

struct PixelBuffer {
  uint8_t* pixels = nullptr;  // top-left pixel
  int pitch = 0;              // bytes from one row to the next
  int width = 0;
  int height = 0;
  PixelFormat format{};

  uint16_t* Row16(int y) const { return reinterpret_cast<uint16_t*>(pixels + y * pitch); }
};

}  // namespace platform
