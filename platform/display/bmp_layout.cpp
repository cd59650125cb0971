// Reads the file header and the bitmap header (OS/2 1.x and 2.x, Windows 40,
// 52, 56, V4 and V5) into one layout, with the palette and the colour masks.
#include <algorithm>

#include "platform/display/bmp_layout.h"

namespace platform::bmp {

namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kAlphaBitFields = 6;

bool IsWindowsHeader(uint32_t size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool IsOs2v2Header(uint32_t size) { return size >= 16 && size <= 64; }

bool ValidBitCount(int bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Compression and bit count must agree; everything else (JPEG, PNG, Huffman,
// RLE24) is refused.
bool ValidCompression(const Layout& l) {
  switch (l.compression) {
    case kRgb:
      return true;
    case kRle8:
      return l.bits == 8 && !l.top_down;
    case kRle4:
      return l.bits == 4 && !l.top_down;
    case kBitFields:
      return l.bits == 16 || l.bits == 32;
  }
  return false;
}

void DefaultMasks(Layout& l) {
  if (l.bits == 16) l.masks = {0x7C00, 0x03E0, 0x001F};
  if (l.bits == 32) l.masks = {0xFF0000, 0x00FF00, 0x0000FF};
}

// Palette entries are 3 bytes (blue, green, red) in OS/2 1.x files, 4 elsewhere.
void ReadPalette(const Bytes& file, size_t start, size_t entry_size, uint32_t used, Layout& l) {
  size_t entries = size_t{1} << l.bits;
  if (used != 0) entries = std::min<size_t>(entries, used);
  size_t end = l.pixel_offset > start ? l.pixel_offset : file.size;
  end = std::min(end, file.size);
  if (start < end)
    entries = std::min(entries, (end - start) / entry_size);
  else
    entries = 0;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t* p = file.data + start + i * entry_size;
    l.palette[i] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }
}

}  // namespace

bool ReadLayout(const Bytes& file, Layout& l) {
  if (!file.Has(0, kFileHeader + 4) || file.data[0] != 'B' || file.data[1] != 'M') return false;
  l.pixel_offset = file.U32(10);
  const uint32_t header = file.U32(14);
  if (!file.Has(kFileHeader, header)) return false;

  int64_t width, height;
  uint32_t planes, compression = kRgb, used = 0;
  size_t entry_size = 4;
  bool os2v2 = false;
  if (header == 12) {
    width = file.U16(18);
    height = int16_t(file.U16(20));
    planes = file.U16(22);
    l.bits = file.U16(24);
    entry_size = 3;
  } else if (IsWindowsHeader(header) || IsOs2v2Header(header)) {
    os2v2 = !IsWindowsHeader(header);
    width = int32_t(file.U32(18));
    height = int32_t(file.U32(22));
    planes = file.U16(26);
    l.bits = file.U16(28);
    if (header >= 20) compression = file.U32(30);
    if (header >= 36) used = file.U32(46);
  } else {
    return false;
  }

  if (planes != 1 || !ValidBitCount(l.bits)) return false;
  // OS/2 2.x gives 3 and 4 other meanings (Huffman, RLE24); neither is read.
  if (os2v2 && compression > kRle4) return false;
  const bool alpha_fields = compression == kAlphaBitFields;
  if (alpha_fields) compression = kBitFields;
  if (compression > kBitFields) return false;
  l.compression = Compression(compression);

  l.top_down = height < 0;
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels)
    return false;
  l.width = int(width);
  l.height = int(height);
  if (!ValidCompression(l)) return false;

  size_t palette_start = kFileHeader + header;
  DefaultMasks(l);
  if (l.compression == kBitFields) {
    size_t at = kFileHeader + 40;  // the masks follow the 40-byte part of the header
    if (!file.Has(at, 12)) return false;
    l.masks = {file.U32(at), file.U32(at + 4), file.U32(at + 8)};
    if (header == 40) palette_start += alpha_fields ? 16 : 12;
  }
  if (l.bits <= 8) ReadPalette(file, palette_start, entry_size, used, l);
  return l.pixel_offset < file.size;
}

}  // namespace platform::bmp
