// Inner pieces of the BMP decoder: the header read into one layout record, and
// the two pixel decoders (plain rows and run-length) that fill a bitmap from it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/display/bmp.h"

namespace platform::bmp {

enum Compression { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

struct Layout {
  int width = 0;
  int height = 0;         // always positive; see top_down
  bool top_down = false;  // rows stored top row first
  int bits = 0;           // 1, 2, 4, 8, 16, 24 or 32
  Compression compression = kRgb;
  std::array<uint32_t, 3> masks{};      // red, green, blue for 16 and 32 bits
  std::array<uint32_t, 256> palette{};  // 0x00RRGGBB; indices past the file's entries are black
  size_t pixel_offset = 0;              // start of the pixel data in the file
};

// Little-endian reads that never pass the end of the data.
struct Bytes {
  const uint8_t* data;
  size_t size;
  bool Has(size_t at, size_t n) const { return at <= size && n <= size - at; }
  uint16_t U16(size_t at) const { return uint16_t(data[at] | data[at + 1] << 8); }
  uint32_t U32(size_t at) const { return U16(at) | uint32_t(U16(at + 2)) << 16; }
};

inline constexpr int kMaxSide = 16384;          // wider or taller pictures are refused
inline constexpr int64_t kMaxPixels = 1 << 26;  // and so are pictures of more pixels

bool ReadLayout(const Bytes& file, Layout& layout);  // false: not a readable BMP
bool DecodeRows(const Bytes& file, const Layout& layout, DecodedBitmap& out);  // uncompressed
bool DecodeRle(const Bytes& file, const Layout& layout, DecodedBitmap& out);   // RLE4 / RLE8

}  // namespace platform::bmp
