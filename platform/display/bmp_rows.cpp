// Uncompressed BMP rows: palette indices of 1, 2, 4 or 8 bits, and 16, 24 or
// 32-bit pixels whose channels are picked out by masks and widened to 8 bits.
#include <bit>

#include "platform/display/bmp_layout.h"
#include "platform/pixels.h"

namespace platform::bmp {

namespace {

// One colour channel of a masked pixel, scaled to 0..255 at the nearest
// value (a mask with gaps scales by the span from its lowest to its highest bit).
struct Channel {
  ChannelField field;
  int width = 0;

  explicit Channel(uint32_t mask) : field(DecodeMask(mask)), width(std::bit_width(field.max)) {}
  uint32_t operator()(uint32_t pixel) const {
    if (field.max == 0) return 0;
    const uint32_t v = field.Level(pixel);
    if (width >= 8) return v >> (width - 8);
    return (v * 255 + field.max / 2) / field.max;
  }
};

struct Masked {
  Channel red, green, blue;
  explicit Masked(const Layout& l) : red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]) {}
  uint32_t operator()(uint32_t p) const { return red(p) << 16 | green(p) << 8 | blue(p); }
};

void IndexedRow(const uint8_t* src, const Layout& l, uint32_t* dst) {
  const int per_byte = 8 / l.bits;
  const uint32_t index_mask = (1u << l.bits) - 1;
  for (int x = 0; x < l.width; ++x) {
    int shift = 8 - l.bits * (x % per_byte + 1);
    dst[x] = l.palette[(src[x / per_byte] >> shift) & index_mask];
  }
}

void MaskedRow(const uint8_t* src, const Layout& l, const Masked& masked, uint32_t* dst) {
  for (int x = 0; x < l.width; ++x) {
    uint32_t p = l.bits == 16 ? uint32_t(src[2 * x] | src[2 * x + 1] << 8)
                              : uint32_t(src[4 * x]) | uint32_t(src[4 * x + 1]) << 8 |
                                    uint32_t(src[4 * x + 2]) << 16 | uint32_t(src[4 * x + 3]) << 24;
    dst[x] = masked(p);
  }
}

void TrueColourRow(const uint8_t* src, int width, uint32_t* dst) {
  for (int x = 0; x < width; ++x, src += 3) dst[x] = uint32_t(src[2]) << 16 | src[1] << 8 | src[0];
}

}  // namespace

bool DecodeRows(const Bytes& file, const Layout& l, DecodedBitmap& out) {
  const uint64_t row_bits = uint64_t(l.width) * uint64_t(l.bits);
  const uint64_t stride = (row_bits + 31) / 32 * 4;
  const uint64_t needed = stride * uint64_t(l.height - 1) + (row_bits + 7) / 8;
  if (!file.Has(l.pixel_offset, needed)) return false;

  out.width = l.width;
  out.height = l.height;
  out.pixels.assign(size_t(l.width) * size_t(l.height), 0);
  const Masked masked(l);
  for (int row = 0; row < l.height; ++row) {
    const uint8_t* src = file.data + l.pixel_offset + stride * uint64_t(row);
    int y = l.top_down ? row : l.height - 1 - row;
    uint32_t* dst = out.pixels.data() + size_t(y) * size_t(l.width);
    if (l.bits <= 8)
      IndexedRow(src, l, dst);
    else if (l.bits == 24)
      TrueColourRow(src, l.width, dst);
    else
      MaskedRow(src, l, masked, dst);
  }
  return true;
}

}  // namespace platform::bmp
