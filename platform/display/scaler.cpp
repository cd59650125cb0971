#include "platform/display/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr uint32_t kWhole = 256;

// Sharp: output pixel x covers [x, x + 1) / scale of the source; it lies
// inside one source pixel, or across the seam of two (scale >= 1).
Tap CoverageTap(int x, int source, int target) {
  const int64_t start = int64_t(x) * source, end = start + source;  // in 1/target source pixels
  const int first = int(start / target);
  const int64_t seam = int64_t(first + 1) * target;
  if (end <= seam || first + 1 >= source) return {first, kWhole};
  return {first, uint32_t((int64_t(kWhole) * (seam - start) + source / 2) / source)};
}

Tap NearestTap(int x, int source, int target) {
  return {std::min(int((int64_t(2 * x + 1) * source) / (2 * int64_t(target))), source - 1), kWhole};
}

Tap LinearTap(int x, int source, int target) {
  double at = (x + 0.5) * source / target - 0.5;
  at = std::clamp(at, 0.0, double(source - 1));
  int first = std::min(int(at), std::max(source - 2, 0));
  double share = 1.0 - (at - first);
  if (source == 1) share = 1.0;
  return {first, uint32_t(std::lround(share * kWhole))};
}

uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight_a) {
  const uint32_t weight_b = kWhole - weight_a;
  const uint32_t red_blue = ((a & 0xFF00FF) * weight_a + (b & 0xFF00FF) * weight_b) >> 8;
  const uint32_t green = ((a & 0x00FF00) * weight_a + (b & 0x00FF00) * weight_b) >> 8;
  return (red_blue & 0xFF00FF) | (green & 0x00FF00);
}

void ConvertRow565(const uint16_t* in, uint32_t* out, int width) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = in[x];
    const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    out[x] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
  }
}

void ConvertRow(const PixelBuffer& source, int y, uint32_t* out) {
  const uint8_t* row = source.pixels + size_t(y) * size_t(source.pitch);
  const PixelFormat& f = source.format;
  if (f.bits_per_pixel == 16 && f.red_mask == 0xF800 && f.green_mask == 0x07E0 &&
      f.blue_mask == 0x001F) {
    ConvertRow565(reinterpret_cast<const uint16_t*>(row), out, source.width);
    return;
  }
  const ColorChannels channels(f);
  const int bytes = f.BytesPerPixel();
  for (int x = 0; x < source.width; ++x)
    out[x] = channels.Unpack(LoadPixel(row + x * bytes, bytes));
}

}  // namespace

std::vector<Tap> AxisTaps(int source, int target, PictureFilter filter) {
  std::vector<Tap> taps(size_t(std::max(target, 0)));
  if (source <= 0) return taps;
  if (filter == PictureFilter::Sharp && target < source) filter = PictureFilter::Linear;
  for (int x = 0; x < target; ++x) {
    switch (filter) {
      case PictureFilter::Sharp:
        taps[size_t(x)] = CoverageTap(x, source, target);
        break;
      case PictureFilter::Nearest:
        taps[size_t(x)] = NearestTap(x, source, target);
        break;
      case PictureFilter::Linear:
        taps[size_t(x)] = LinearTap(x, source, target);
        break;
    }
  }
  return taps;
}

void Scaler::Prepare(const PixelBuffer& source, const Picture32& target, PictureFilter filter) {
  if (source.width == source_width_ && source.height == source_height_ &&
      target.width == target_width_ && target.height == target_height_ && filter == filter_)
    return;
  source_width_ = source.width;
  source_height_ = source.height;
  target_width_ = target.width;
  target_height_ = target.height;
  filter_ = filter;
  columns_ = AxisTaps(source.width, target.width, filter);
  rows_ = AxisTaps(source.height, target.height, filter);
  columns_whole_ = source.width == target.width;
  for (int x = 0; columns_whole_ && x < target.width; ++x)
    columns_whole_ = columns_[size_t(x)].first == x && columns_[size_t(x)].weight == kWhole;
  converted_.resize(size_t(source.width) + 1);
  for (auto& row : scaled_) row.resize(size_t(target.width));
  scaled_row_[0] = scaled_row_[1] = -1;
}

// Source row y scaled across, from the two kept rows or made now into the
// one that does not hold row keep.
const uint32_t* Scaler::ScaledRow(const PixelBuffer& source, int y, int keep) {
  for (int slot = 0; slot < 2; ++slot)
    if (scaled_row_[slot] == y) return scaled_[slot].data();
  const int slot = scaled_row_[0] == keep ? 1 : 0;
  scaled_row_[slot] = y;
  uint32_t* out = scaled_[slot].data();
  if (columns_whole_) {
    ConvertRow(source, y, out);
    return out;
  }
  ConvertRow(source, y, converted_.data());
  converted_[size_t(source.width)] = converted_[size_t(source.width) - 1];  // first + 1 at the edge
  const uint32_t* in = converted_.data();
  for (int x = 0; x < target_width_; ++x) {
    const Tap t = columns_[size_t(x)];
    out[x] = t.weight == kWhole ? in[t.first] : Blend(in[t.first], in[t.first + 1], t.weight);
  }
  return out;
}

void Scaler::Scale(const PixelBuffer& source, const Picture32& target, PictureFilter filter) {
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
  Prepare(source, target, filter);
  if (columns_whole_ && source.height == target.height) {  // its own size: a conversion
    for (int y = 0; y < target.height; ++y)
      ConvertRow(source, y, target.pixels + size_t(y) * size_t(target.pitch));
    return;
  }
  scaled_row_[0] = scaled_row_[1] = -1;  // a new frame
  for (int y = 0; y < target.height; ++y) {
    const Tap t = rows_[size_t(y)];
    uint32_t* out = target.pixels + size_t(y) * size_t(target.pitch);
    const uint32_t* upper = ScaledRow(source, t.first, -1);
    if (t.weight == kWhole) {
      std::memcpy(out, upper, size_t(target.width) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* lower = ScaledRow(source, std::min(t.first + 1, source.height - 1), t.first);
    for (int x = 0; x < target.width; ++x) out[x] = Blend(upper[x], lower[x], t.weight);
  }
}

}  // namespace platform
