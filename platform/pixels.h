// Pixel memory and pixel formats, shared by the blitter, the GDI rasteriser,
// the 3D renderer and the engine's pixel effects: no library types, just
// bytes, pitch and the channel masks. The one place that knows where a
// pixel's bytes lie, where its channels sit and how a colour becomes a pixel.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

struct PixelFormat {
  int bits_per_pixel = 16;     // 16, 24 or 32
  uint32_t red_mask = 0xF800;  // 5-6-5 by default
  uint32_t green_mask = 0x07E0;
  uint32_t blue_mask = 0x001F;

  int BytesPerPixel() const { return bits_per_pixel / 8; }
  bool operator==(const PixelFormat&) const = default;
};

inline constexpr PixelFormat kFormat565{16, 0xF800, 0x07E0, 0x001F};
inline constexpr PixelFormat kFormat555{16, 0x7C00, 0x03E0, 0x001F};
inline constexpr PixelFormat kFormat888{24, 0xFF0000, 0x00FF00, 0x0000FF};
inline constexpr PixelFormat kFormat8888{32, 0xFF0000, 0x00FF00, 0x0000FF};

// A pixel value of 1 to 4 bytes, lowest byte first, at any address.
inline uint32_t LoadPixel(const uint8_t* p, int bytes) {
  if (bytes == 2) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  if (bytes == 4) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

inline void StorePixel(uint8_t* p, int bytes, uint32_t value) {
  if (bytes == 2) {
    const uint16_t v = uint16_t(value);
    std::memcpy(p, &v, 2);
  } else if (bytes == 4) {
    std::memcpy(p, &value, 4);
  } else {
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(value >> (8 * i));
  }
}

struct PixelBuffer {
  uint8_t* pixels = nullptr;  // top-left pixel
  int pitch = 0;              // bytes from one row to the next
  int width = 0;
  int height = 0;
  PixelFormat format{};

  uint8_t* At(int x, int y) const {
    return pixels + std::ptrdiff_t(y) * pitch + std::ptrdiff_t(x) * format.BytesPerPixel();
  }
  uint16_t* Row16(int y) const { return reinterpret_cast<uint16_t*>(pixels + y * pitch); }
  uint32_t Load(int x, int y) const { return LoadPixel(At(x, y), format.BytesPerPixel()); }
  void Store(int x, int y, uint32_t value) const {
    StorePixel(At(x, y), format.BytesPerPixel(), value);
  }
};

// Where one colour channel sits in a pixel value, decoded from its mask.
struct ChannelField {
  uint32_t mask = 0;
  int shift = 0;     // position of the mask's lowest bit
  int bits = 0;      // bits in the mask
  uint32_t max = 0;  // largest level: mask >> shift

  uint32_t Level(uint32_t pixel) const { return (pixel & mask) >> shift; }
  // An 8-bit channel value in this field: its top bits are kept (a wider
  // field gets it in its top 8 bits).
  uint32_t Place(uint32_t value8) const {
    return (bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits)) << shift;
  }
};

constexpr ChannelField DecodeMask(uint32_t mask) {
  if (mask == 0) return {};
  const int shift = std::countr_zero(mask);
  return {mask, shift, std::popcount(mask), mask >> shift};
}

// A level of `bits` bits widened to 8 by repeating its bits from the top, so
// that 0 stays 0 and the largest level becomes 255; a wider level keeps its
// top 8 bits.
constexpr uint32_t WidenLevel(uint32_t level, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return level >> (bits - 8);
  uint32_t wide = level << (8 - bits);
  for (int filled = bits; filled < 8; filled += bits) wide |= wide >> bits;
  return wide & 0xFF;
}

// The three channels of a format, decoded once for packing many colours.
// Packing keeps the top bits of each 8-bit channel; unpacking widens them
// back, so unpacking and packing again gives the same pixel.
struct ColorChannels {
  ChannelField red, green, blue;

  explicit ColorChannels(const PixelFormat& format)
      : red(DecodeMask(format.red_mask)),
        green(DecodeMask(format.green_mask)),
        blue(DecodeMask(format.blue_mask)) {}
  uint32_t Pack(uint32_t red8, uint32_t green8, uint32_t blue8) const {
    return red.Place(red8) | green.Place(green8) | blue.Place(blue8);
  }
  uint32_t Pack(uint32_t rgb) const { return Pack(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }
  uint32_t Unpack(uint32_t pixel) const {  // -> 0x00RRGGBB
    return WidenLevel(red.Level(pixel), red.bits) << 16 |
           WidenLevel(green.Level(pixel), green.bits) << 8 |
           WidenLevel(blue.Level(pixel), blue.bits);
  }
};

inline uint32_t PackColor(const PixelFormat& format, uint32_t rgb) {  // 0x00RRGGBB -> pixel
  return ColorChannels(format).Pack(rgb);
}
inline uint32_t UnpackColor(const PixelFormat& format, uint32_t pixel) {  // pixel -> 0x00RRGGBB
  return ColorChannels(format).Unpack(pixel);
}

// Writes value into every pixel of the rectangle (right and bottom
// exclusive), cut to the buffer first.
void FillPixels(const PixelBuffer& buffer, int left, int top, int right, int bottom,
                uint32_t value);

}  // namespace platform
