// Routine choice, the reference routine and scaled copies.
#include "platform/display/blitter.h"

#include <cstring>

#include "platform/display/blit_routines.h"

namespace platform {

namespace {

BlitPath path = BlitPath::Fast;

}  // namespace

void SetBlitPath(BlitPath p) { path = p; }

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

void RunBlit(const BlitJob& job) {
  if (path == BlitPath::Reference)
    ReferenceBlit(job);
  else
    FastBlitRoutine(job.bytes_per_pixel, job.keyed)(job);
}

void StretchPixels(const PixelBuffer& dst, const Rect& d, const PixelBuffer& src, const Rect& s,
                   bool mirror_x, bool mirror_y) {
  const int n = dst.format.BytesPerPixel();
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
