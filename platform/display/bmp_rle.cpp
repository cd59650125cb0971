// Run-length encoded BMP pixels (RLE8 and RLE4). Pixels that the runs skip,
// by end-of-line or delta codes, keep palette colour 0. The data must end with
// the end-of-bitmap code; running out of bytes before it is a truncated file.
#include <algorithm>

#include "platform/display/bmp_layout.h"

namespace platform::bmp {

namespace {

// A file claiming more pixels per byte of run data than this is refused before
// anything is allocated: no honest picture compresses that well.
constexpr int64_t kMaxPixelsPerByte = 65536;

class RleCanvas {
 public:
  RleCanvas(const Layout& l, DecodedBitmap& out) : l_(l), out_(out) {}

  // Puts palette entry `index` at the cursor and moves it right; pixels past
  // the right edge are dropped.
  void Put(uint8_t index) {
    if (x_ < l_.width && y_ < l_.height)
      out_.pixels[size_t(l_.height - 1 - y_) * size_t(l_.width) + size_t(x_)] = l_.palette[index];
    x_ = std::min(x_ + 1, l_.width);
  }
  void NextLine() {
    x_ = 0;
    ++y_;
  }
  void Move(int dx, int dy) {
    x_ = std::min(x_ + dx, l_.width);
    y_ += dy;
  }
  bool Full() const { return y_ >= l_.height; }

 private:
  const Layout& l_;
  DecodedBitmap& out_;
  int x_ = 0, y_ = 0;  // y counts rows from the bottom
};

// The index of pixel i of a run or literal whose bytes start at `p`.
uint8_t IndexAt(const Layout& l, const uint8_t* p, int i) {
  if (l.compression == kRle8) return p[i];
  return (i & 1) ? p[i / 2] & 0x0F : p[i / 2] >> 4;
}

}  // namespace

bool DecodeRle(const Bytes& file, const Layout& l, DecodedBitmap& out) {
  const size_t available = file.size - l.pixel_offset;
  if (int64_t(l.width) * l.height > int64_t(available) * kMaxPixelsPerByte) return false;

  out.width = l.width;
  out.height = l.height;
  out.pixels.assign(size_t(l.width) * size_t(l.height), l.palette[0]);
  RleCanvas canvas(l, out);
  size_t at = l.pixel_offset;
  while (file.Has(at, 2) && !canvas.Full()) {
    const int count = file.data[at], code = file.data[at + 1];
    at += 2;
    if (count > 0) {  // a run: one byte repeated (RLE4: two alternating indices)
      const uint8_t pair[2] = {uint8_t(code), uint8_t(code)};
      for (int i = 0; i < count; ++i)
        canvas.Put(l.compression == kRle8 ? uint8_t(code) : IndexAt(l, pair, i & 1));
    } else if (code == 0) {
      canvas.NextLine();
    } else if (code == 1) {
      return true;
    } else if (code == 2) {
      if (!file.Has(at, 2)) return false;
      canvas.Move(file.data[at], file.data[at + 1]);
      at += 2;
    } else {  // a literal of `code` indices, padded to an even number of bytes
      const size_t bytes = l.compression == kRle8 ? size_t(code) : size_t(code + 1) / 2;
      if (!file.Has(at, bytes)) return false;
      for (int i = 0; i < code; ++i) canvas.Put(IndexAt(l, file.data + at, i));
      at += (bytes + 1) & ~size_t{1};
    }
  }
  return canvas.Full();
}

}  // namespace platform::bmp
