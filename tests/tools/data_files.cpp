#include "data_files.h"

#include <fstream>
#include <iterator>

namespace datatest {

std::vector<uint8_t> ReadDataFile(const std::string& relative) {
  std::ifstream in(std::string(SKYFANG_BUILD_DIR) + "/" + relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b.at(at) | b.at(at + 1) << 8);
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return U16(b, at) | uint32_t(U16(b, at + 2)) << 16;
}
uint16_t U16Big(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b.at(at) << 8 | b.at(at + 1));
}
uint32_t U32Big(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(U16Big(b, at)) << 16 | U16Big(b, at + 2);
}

bool DecodeBmp24(const std::vector<uint8_t>& bytes, Picture& out) {
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  if (U32(bytes, 14) != 40 || U16(bytes, 28) != 24 || U32(bytes, 30) != 0) return false;
  const int32_t width = int32_t(U32(bytes, 18)), height = int32_t(U32(bytes, 22));
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  const size_t offset = U32(bytes, 10), row = (size_t(width) * 3 + 3) & ~size_t(3);
  if (offset < 54 || offset + row * size_t(height) > bytes.size()) return false;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const size_t line = offset + size_t(height - 1 - y) * row;
    for (int x = 0; x < width; ++x) {
      const size_t at = line + size_t(x) * 3;
      out.pixels[size_t(y) * size_t(width) + size_t(x)] = {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
  }
  return true;
}

}  // namespace datatest
