#include "platform/gdi/pixel_codec.h"

#include <algorithm>
#include <array>

namespace platform::gdi {

namespace {

// widen[bits][v]: a field of `bits` bits widened to 8.
using WidenTables = std::array<std::array<uint8_t, 256>, 9>;

WidenTables MakeWidenTables() {
  WidenTables tables{};
  for (int bits = 1; bits <= 8; ++bits)
    for (uint32_t v = 0; v < (1u << bits); ++v) tables[bits][v] = uint8_t(WidenLevel(v, bits));
  return tables;
}

}  // namespace

PixelCodec::Widening PixelCodec::MakeWidening(const ChannelField& field) {
  static const WidenTables tables = MakeWidenTables();
  const int bits = std::min(field.bits, 8);
  return {field.shift + field.bits - bits, (1u << bits) - 1, tables[bits].data()};
}

PixelCodec::PixelCodec(const PixelBuffer& buffer)
    : buffer_(buffer),
      channels_(buffer.format),
      red_(MakeWidening(channels_.red)),
      green_(MakeWidening(channels_.green)),
      blue_(MakeWidening(channels_.blue)) {
  if (buffer.format == kFormat565) spread_mask_ = 0x07E0F81F;
  if (buffer.format == kFormat555) spread_mask_ = 0x03E07C1F;
}

Color PixelCodec::Unpack(uint32_t raw) const {
  return Rgb(Field(raw, red_), Field(raw, green_), Field(raw, blue_));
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
        channels_.Pack(mix(ink.red, Field(under, red_)), mix(ink.green, Field(under, green_)),
                       mix(ink.blue, Field(under, blue_))));
}

void PixelCodec::BlendRow(int x, int y, const uint8_t* coverage, int count, const Ink& ink) const {
  SKYFANG_EXPECTS(count <= 0 || (Contains(x, y) && Contains(x + count - 1, y)));
  if (count > 0) Touch(x, y, x + count, y + 1);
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

}  // namespace platform::gdi
