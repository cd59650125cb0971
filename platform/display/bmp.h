// BMP pictures decoded as device-independent bitmaps: 1, 2, 4 and 8 bits with
// a palette, RLE4 and RLE8, 16 bits (5-5-5 or bit fields), 24 and 32 bits,
// bottom-up or top-down, with Windows (40, 52, 56, V4, V5) or OS/2 headers.
// A truncated, malformed or absurdly large file is refused; nothing outside
// the given bytes is ever read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, width * height, top row first
};

// Decodes a whole BMP file held in memory; false (and out untouched) when the
// data is not a BMP this decoder can read safely.
bool DecodeBmp(const uint8_t* data, size_t size, DecodedBitmap& out);

// Reads an engine file name (resolved through ResolvePath) and decodes it;
// false when the file is missing, unreadable or not a readable BMP.
bool LoadBmpFile(std::string_view name, DecodedBitmap& out);

}  // namespace platform
