#include "platform/gdi/pixel_codec.h"

#include <bit>
#include <cstring>

namespace platform::gdi {

namespace {

uint32_t Narrow(uint8_t value, int bits) { return bits >= 8 ? value : value >> (8 - bits); }

uint8_t Widen(uint32_t value, int bits) {
  if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
  if (bits <= 0) return 0;
  uint32_t wide = value << (8 - bits);
  for (int filled = bits; filled < 8; filled += bits) wide |= wide >> bits;
  return static_cast<uint8_t>(wide);
}

}  // namespace

PixelCodec::PixelCodec(const PixelBuffer& buffer) : buffer_(buffer), bytes_(buffer.format.bits_per_pixel / 8) {
  auto channel = [](uint32_t mask) {
    return mask ? Channel{std::countr_zero(mask), std::popcount(mask)} : Channel{};
  };
  red_ = channel(buffer.format.red_mask);
  green_ = channel(buffer.format.green_mask);
  blue_ = channel(buffer.format.blue_mask);
}

uint32_t PixelCodec::Pack(Color color) const {
  return Narrow(RedOf(color), red_.bits) << red_.shift | Narrow(GreenOf(color), green_.bits) << green_.shift |
         Narrow(BlueOf(color), blue_.bits) << blue_.shift;
}

Color PixelCodec::Unpack(uint32_t raw) const {
  auto field = [raw](Channel c) { return Widen(raw >> c.shift & ((1u << c.bits) - 1), c.bits); };
  return Rgb(field(red_), field(green_), field(blue_));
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

void PixelCodec::Blend(int x, int y, Color color, unsigned coverage) const {
  if (coverage >= 255) {
    Store(x, y, Pack(color));
    return;
  }
  if (coverage == 0) return;
  Color under = Unpack(Load(x, y));
  auto mix = [coverage](int top, int bottom) {
    return static_cast<uint8_t>(bottom + ((top - bottom) * static_cast<int>(coverage) + 127) / 255);
  };
  Store(x, y, Pack(Rgb(mix(RedOf(color), RedOf(under)), mix(GreenOf(color), GreenOf(under)),
                       mix(BlueOf(color), BlueOf(under)))));
}

void PixelCodec::FillRow(int y, int x0, int x1, uint32_t raw) const {
  if (bytes_ == 2) {
    uint16_t* row = buffer_.Row16(y);
    for (int x = x0; x < x1; ++x) row[x] = static_cast<uint16_t>(raw);
    return;
  }
  for (int x = x0; x < x1; ++x) Store(x, y, raw);
}

}  // namespace platform::gdi
