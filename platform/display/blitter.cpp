// Routine choice, the reference routine, fills and scaled copies.
#include "platform/display/blitter.h"

#include <cstring>

#include "platform/display/blit_routines.h"

namespace platform {

namespace {

BlitPath path = BlitPath::Fast;

uint32_t ReadPixel(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

void WritePixel(uint8_t* p, int bytes, uint32_t v) {
  for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

void SetBlitPath(BlitPath p) { path = p; }

void ReferenceBlit(const BlitJob& job) {
  const int n = job.bytes_per_pixel;
  for (int y = 0; y < job.height; ++y) {
    const uint8_t* s = job.src + size_t(y) * job.src_pitch;
    uint8_t* d = job.dst + size_t(y) * job.dst_pitch;
    for (int x = 0; x < job.width; ++x) {
      uint32_t v = ReadPixel(s + x * n, n);
      if (job.keyed && v >= job.key_low && v <= job.key_high) continue;
      WritePixel(d + x * n, n, v);
    }
  }
}

BlitRoutine FastBlitRoutine(int bytes_per_pixel, bool keyed) {
  if (!keyed) return blit_routines::CopyRows;
  if (bytes_per_pixel == 2) return blit_routines::Keyed16();
  if (bytes_per_pixel == 4) return blit_routines::Keyed32();
  return ReferenceBlit;
}

void RunBlit(const BlitJob& job) {
  if (path == BlitPath::Reference)
    ReferenceBlit(job);
  else
    FastBlitRoutine(job.bytes_per_pixel, job.keyed)(job);
}

// The first row is filled pixel by pixel; every other row is a copy of it,
// which the library's copy makes in wide strides.
void FillPixels(const PixelBuffer& dst, const Rect& rect, uint32_t value) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const int n = dst.format.bits_per_pixel / 8;
  uint8_t* first = dst.pixels + size_t(rect.top) * dst.pitch + size_t(rect.left) * n;
  if (n == 2) {
    uint16_t* p = reinterpret_cast<uint16_t*>(first);
    std::fill(p, p + rect.Width(), uint16_t(value));
  } else if (n == 4) {
    uint32_t* p = reinterpret_cast<uint32_t*>(first);
    std::fill(p, p + rect.Width(), value);
  } else {
    for (int x = 0; x < rect.Width(); ++x) WritePixel(first + x * n, n, value);
  }
  const size_t row_bytes = size_t(rect.Width()) * size_t(n);
  for (int y = rect.top + 1; y < rect.bottom; ++y)
    std::memcpy(dst.pixels + size_t(y) * dst.pitch + size_t(rect.left) * n, first, row_bytes);
}

void StretchPixels(const PixelBuffer& dst, const Rect& d, const PixelBuffer& src, const Rect& s,
                   bool mirror_x, bool mirror_y) {
  const int n = dst.format.bits_per_pixel / 8;
  for (int y = 0; y < d.Height(); ++y) {
    int sy = int((int64_t(y) * 2 + 1) * s.Height() / (int64_t(d.Height()) * 2));
    if (mirror_y) sy = s.Height() - 1 - sy;
    const uint8_t* from = src.pixels + size_t(s.top + sy) * src.pitch + size_t(s.left) * n;
    uint8_t* to = dst.pixels + size_t(d.top + y) * dst.pitch + size_t(d.left) * n;
    for (int x = 0; x < d.Width(); ++x) {
      int sx = int((int64_t(x) * 2 + 1) * s.Width() / (int64_t(d.Width()) * 2));
      if (mirror_x) sx = s.Width() - 1 - sx;
      std::memcpy(to + x * n, from + sx * n, size_t(n));
    }
  }
}

}  // namespace platform
