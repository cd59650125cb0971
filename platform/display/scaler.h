// Scaling the presented picture to the size it is shown at, in software, into
// 32-bit 0x00RRGGBB pixels. Every filter comes down to two taps per axis: an
// output column (or row) takes a blend of two neighbouring source pixels.
//   sharp    each source pixel keeps a block of its own colour; only the output
//            pixels that straddle the seam between two source pixels blend, by
//            the share of each they cover (crisp at any factor, even 1.5x)
//   nearest  the source pixel under the output pixel's centre
//   linear   bilinear between the two source pixels around the centre
#pragma once
#include <cstdint>
#include <vector>

#include "platform/pixels.h"

namespace platform {

enum class PictureFilter { Sharp, Nearest, Linear };

struct Tap {
  int first = 0;          // the source pixel
  uint32_t weight = 256;  // its share in 256ths; the rest comes from first + 1
};

// The taps of every output pixel along one axis of source pixels scaled to target pixels.
std::vector<Tap> AxisTaps(int source, int target, PictureFilter filter);

// A 32-bit 0x00RRGGBB picture (the top byte is written as 0).
struct Picture32 {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
};

// Scales whole frames onto whole targets; keeps its tables and row buffers
// between frames of the same sizes.
class Scaler {
 public:
  void Scale(const PixelBuffer& source, const Picture32& target, PictureFilter filter);

 private:
  void Prepare(const PixelBuffer& source, const Picture32& target, PictureFilter filter);
  const uint32_t* ScaledRow(const PixelBuffer& source, int y, int keep);

  int source_width_ = 0, source_height_ = 0, target_width_ = 0, target_height_ = 0;
  PictureFilter filter_ = PictureFilter::Sharp;
  std::vector<Tap> columns_, rows_;
  bool columns_whole_ = false;  // the target row is the source row, converted
  std::vector<uint32_t> converted_;
  std::vector<uint32_t> scaled_[2];  // two source rows scaled across, kept for the rows below
  int scaled_row_[2] = {-1, -1};
};

}  // namespace platform
