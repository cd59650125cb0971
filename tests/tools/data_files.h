// Reading the generated data files from the build folder, with readers of our own so that
// the checks do not share code with the generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datatest {

std::vector<uint8_t> ReadDataFile(const std::string& relative);  // bytes, empty when missing

uint16_t U16(const std::vector<uint8_t>& b, size_t at);     // little-endian
uint32_t U32(const std::vector<uint8_t>& b, size_t at);     // little-endian
uint16_t U16Big(const std::vector<uint8_t>& b, size_t at);  // big-endian
uint32_t U32Big(const std::vector<uint8_t>& b, size_t at);  // big-endian

struct Rgb8 {
  uint8_t r, g, b;
  bool Black() const { return r == 0 && g == 0 && b == 0; }
  // Whether the colour still differs from black once cut to 5-6-5 bits, as the display keeps it.
  bool Visible565() const { return (r >> 3) || (g >> 2) || (b >> 3); }
  float Luminance() const { return (0.3f * r + 0.59f * g + 0.11f * b) / 255.0f; }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb8> pixels;  // top row first
  const Rgb8& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Decodes an uncompressed 24-bit BMP; false for anything else or a truncated file.
bool DecodeBmp24(const std::vector<uint8_t>& bytes, Picture& out);

}  // namespace datatest
