// Routine choice, the reference routine and scaled copies.
#include "platform/display/blitter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/contract.h"
#include "platform/display/blit_routines.h"

namespace platform {

namespace {

BlitPath path = BlitPath::Fast;

bool KnownPixelSize(int bytes) { return bytes == 2 || bytes == 3 || bytes == 4; }

}  // namespace

void SetBlitPath(BlitPath p) { path = p; }

// Rows of one pitch meet when the source lies n pitches from the destination, give or take
// less than a row, for some n within the height: the two n nearest the offset decide. Rows of
// different pitches (or of none) are compared as the spans of memory they cover.
bool SourceOverlapsDestination(const BlitJob& job) {
  if (job.width <= 0 || job.height <= 0) return false;
  const int64_t row = int64_t(job.width) * job.bytes_per_pixel;
  const int64_t offset = int64_t(uintptr_t(job.src)) - int64_t(uintptr_t(job.dst));
  if (job.src_pitch != job.dst_pitch || job.dst_pitch == 0) {
    const int64_t src_end = offset + int64_t(job.height - 1) * job.src_pitch + row;
    const int64_t dst_end = int64_t(job.height - 1) * job.dst_pitch + row;
    return offset < dst_end && 0 < src_end;
  }
  const int64_t pitch = job.dst_pitch, last = job.height - 1;
  const int64_t below = offset / pitch - (offset % pitch < 0);  // rounded down
  for (int64_t n : {below, below + 1}) {
    const int64_t rows_apart = std::clamp(n, -last, last);
    if (std::abs(offset - rows_apart * pitch) < row) return true;
  }
  return false;
}

void ReferenceBlit(const BlitJob& job) {
  const int n = job.bytes_per_pixel;
  for (int y = 0; y < job.height; ++y) {
    const uint8_t* s = job.src + size_t(y) * job.src_pitch;
    uint8_t* d = job.dst + size_t(y) * job.dst_pitch;
    for (int x = 0; x < job.width; ++x) {
      const uint32_t v = LoadPixel(s + x * n, n);
      if (job.keyed && v >= job.key_low && v <= job.key_high) continue;
      StorePixel(d + x * n, n, v);
    }
  }
}

BlitRoutine FastBlitRoutine(int bytes_per_pixel, bool keyed) {
  if (!keyed) return blit_routines::CopyRows;
  if (bytes_per_pixel == 2) return blit_routines::Keyed16();
  if (bytes_per_pixel == 4) return blit_routines::Keyed32();
  return ReferenceBlit;
}

namespace {

// Rows of 2- and 4-byte pixels start at a multiple of the pixel size on both sides.
bool RowsAligned(const BlitJob& job) {
  const int n = job.bytes_per_pixel;
  if (n == 3) return true;
  return reinterpret_cast<uintptr_t>(job.dst) % n == 0 &&
         reinterpret_cast<uintptr_t>(job.src) % n == 0 && job.dst_pitch % n == 0 &&
         job.src_pitch % n == 0;
}

}  // namespace

void RunBlit(const BlitJob& job) {
  SKYFANG_EXPECTS(KnownPixelSize(job.bytes_per_pixel));
  SKYFANG_EXPECTS(!SourceOverlapsDestination(job));
  SKYFANG_EXPECTS(RowsAligned(job));
  if (path == BlitPath::Reference)
    ReferenceBlit(job);
  else
    FastBlitRoutine(job.bytes_per_pixel, job.keyed)(job);
}

void StretchPixels(const PixelBuffer& dst, const Rect& d, const PixelBuffer& src, const Rect& s,
                   bool mirror_x, bool mirror_y) {
  const int n = dst.format.BytesPerPixel();
  SKYFANG_EXPECTS(KnownPixelSize(n) && src.format.bits_per_pixel == dst.format.bits_per_pixel);
  SKYFANG_EXPECTS(d.Within(dst.width, dst.height) && s.Within(src.width, src.height));
  SKYFANG_EXPECTS(dst.pixels != src.pixels || !d.Overlaps(s));
  for (int y = 0; y < d.Height(); ++y) {
    int sy = int((int64_t(y) * 2 + 1) * s.Height() / (int64_t(d.Height()) * 2));
    if (mirror_y) sy = s.Height() - 1 - sy;
    const uint8_t* from = src.At(s.left, s.top + sy);
    uint8_t* to = dst.At(d.left, d.top + y);
    for (int x = 0; x < d.Width(); ++x) {
      int sx = int((int64_t(x) * 2 + 1) * s.Width() / (int64_t(d.Width()) * 2));
      if (mirror_x) sx = s.Width() - 1 - sx;
      std::memcpy(to + x * n, from + sx * n, size_t(n));
    }
  }
}

}  // namespace platform
