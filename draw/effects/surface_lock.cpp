#include "draw/effects/surface_lock.h"

#include <algorithm>

#include "draw/screen.h"
#include "platform/contract.h"
#include "platform/display/surface.h"

namespace effects {

namespace {
constexpr int kStillDrawingRetries =
    1000;  // a lock with the wait flag waits; this one gives up at last
}

SurfaceLock::SurfaceLock(platform::Surface* surface) {
  if (surface == nullptr) return;
  platform::DisplayResult result = surface->Lock(pixels_);
  for (int tries = 0; result == platform::kStillDrawing && tries < kStillDrawingRetries; ++tries)
    result = surface->Lock(pixels_);
  if (result != platform::kDisplayOk) return;
  surface_ = surface;
  if (pixels_.format.bits_per_pixel != 16) Unlock();  // the effects read and write 16-bit pixels
}

SurfaceLock::~SurfaceLock() { Unlock(); }

void SurfaceLock::Unlock() {
  if (surface_ != nullptr) surface_->Unlock();
  surface_ = nullptr;
}

PixelRect SurfaceLock::Rect(int x, int y, int w, int h) const {
  SKYFANG_EXPECTS(x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= Width() && y + h <= Height());
  const ptrdiff_t stride = pixels_.pitch / 2;
  return {reinterpret_cast<uint16_t*>(pixels_.pixels) + y * stride + x, stride, w, h};
}

ChannelLayout ScreenLayout() { return MakeLayout(RedMask, GreenMask, BlueMask); }

void KeepInside(int& sx, int& sy, int& dx, int& dy, int& w, int& h, const SurfaceLock& src,
                const SurfaceLock& dst) {
  auto axis = [](int& s, int& d, int& n, int s_size, int d_size) {
    const int before = std::max({0, -s, -d});
    s += before;
    d += before;
    n = std::max(0, std::min({n - before, s_size - s, d_size - d}));
  };
  axis(sx, dx, w, src.Width(), dst.Width());
  axis(sy, dy, h, src.Height(), dst.Height());
}

}  // namespace effects
