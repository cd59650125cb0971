#include "platform/gdi/pixel_codec.h"

#include <array>
#include <bit>
#include <cstring>

namespace platform::gdi {

namespace {

// widen[bits][v]: a field of `bits` bits widened to 8 by repeating its top bits.
using WidenTables = std::array<std::array<uint8_t, 256>, 9>;

WidenTables MakeWidenTables() {
  WidenTables tables{};
  for (int bits = 1; bits <= 8; ++bits) {
    for (uint32_t v = 0; v < (1u << bits); ++v) {
      uint32_t wide = v << (8 - bits);
      for (int filled = bits; filled < 8; filled += bits) wide |= wide >> bits;
      tables[bits][v] = static_cast<uint8_t>(wide);
    }
  }
  return tables;
}

}  // namespace

PixelCodec::Channel PixelCodec::MakeChannel(uint32_t mask) {
  static const WidenTables tables = MakeWidenTables();
  Channel c;
  c.widen = tables[0].data();
  if (!mask) return c;
  c.shift = std::countr_zero(mask);
  c.bits = std::popcount(mask);
  if (c.bits > 8) {  // a wider field keeps its top 8 bits only
    c.shift += c.bits - 8;
    c.bits = 8;
  }
  c.mask = (1u << c.bits) - 1;
  c.widen = tables[c.bits].data();
  return c;
}

PixelCodec::PixelCodec(const PixelBuffer& buffer)
    : buffer_(buffer),
      bytes_(buffer.format.bits_per_pixel / 8),
      red_(MakeChannel(buffer.format.red_mask)),
      green_(MakeChannel(buffer.format.green_mask)),
      blue_(MakeChannel(buffer.format.blue_mask)) {
  const PixelFormat& f = buffer.format;
  auto same = [&f](const PixelFormat& g) {
    return f.bits_per_pixel == g.bits_per_pixel && f.red_mask == g.red_mask &&
           f.green_mask == g.green_mask && f.blue_mask == g.blue_mask;
  };
  if (same(kFormat565)) spread_mask_ = 0x07E0F81F;
  if (same(kFormat555)) spread_mask_ = 0x03E07C1F;
}

Color PixelCodec::Unpack(uint32_t raw) const {
  return Rgb(Field(raw, red_), Field(raw, green_), Field(raw, blue_));
}

uint32_t PixelCodec::Load(int x, int y) const {
  const uint8_t* p = Address(x, y);
  switch (bytes_) {
    case 2: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 3:
      return p[0] | p[1] << 8 | static_cast<uint32_t>(p[2]) << 16;
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

void PixelCodec::Store(int x, int y, uint32_t raw) const {
  Touch(y, x, x + 1);
  uint8_t* p = Address(x, y);
  switch (bytes_) {
    case 2: {
      uint16_t v = static_cast<uint16_t>(raw);
      std::memcpy(p, &v, 2);
      break;
    }
    case 3:
      p[0] = raw & 0xFF;
      p[1] = raw >> 8 & 0xFF;
      p[2] = raw >> 16 & 0xFF;
      break;
    default:
      std::memcpy(p, &raw, 4);
  }
}

void PixelCodec::Blend(int x, int y, const Ink& ink, unsigned coverage) const {
  if (coverage >= 255) {
    Store(x, y, ink.raw);
    return;
  }
  const uint32_t under = Load(x, y);
  const unsigned a = coverage, b = 255 - coverage;
  auto mix = [a, b](unsigned top, unsigned bottom) {
    const unsigned v = top * a + bottom * b + 128;  // divided by 255, rounded
    return static_cast<int>((v + (v >> 8)) >> 8);
  };
  Store(x, y,
        Place(mix(ink.red, Field(under, red_)), red_) |
            Place(mix(ink.green, Field(under, green_)), green_) |
            Place(mix(ink.blue, Field(under, blue_)), blue_));
}

void PixelCodec::BlendRow(int x, int y, const uint8_t* coverage, int count, const Ink& ink) const {
  if (count > 0) Touch(y, x, x + count);
  if (!spread_mask_) {
    for (int i = 0; i < count; ++i) {
      if (coverage[i]) Blend(x + i, y, ink, coverage[i]);
    }
    return;
  }
  // Green moves to the top half so that each field has room for a 5-bit alpha product.
  uint16_t* row = buffer_.Row16(y) + x;
  const uint32_t top = (ink.raw | ink.raw << 16) & spread_mask_;
  for (int i = 0; i < count; ++i) {
    const uint32_t alpha = (coverage[i] * 32u + 128) >> 8;  // 0..32
    if (alpha == 0) continue;
    if (alpha == 32) {
      row[i] = static_cast<uint16_t>(ink.raw);
      continue;
    }
    const uint32_t bottom = (row[i] | static_cast<uint32_t>(row[i]) << 16) & spread_mask_;
    const uint32_t mixed = ((((top - bottom) * alpha) >> 5) + bottom) & spread_mask_;
    row[i] = static_cast<uint16_t>(mixed | mixed >> 16);
  }
}

void PixelCodec::FillRow(int y, int x0, int x1, uint32_t raw) const {
  if (x1 > x0) Touch(y, x0, x1);
  if (bytes_ == 2) {
    uint16_t* row = buffer_.Row16(y);
    for (int x = x0; x < x1; ++x) row[x] = static_cast<uint16_t>(raw);
    return;
  }
  for (int x = x0; x < x1; ++x) Store(x, y, raw);
}

}  // namespace platform::gdi
