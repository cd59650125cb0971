// Surface locks of the pixel effects: a surface locked whole for the length
// of one effect, as 16-bit pixels in the screen's channel layout.
#pragma once
#include "draw/effects/layout.h"
#include "platform/pixels.h"

namespace platform {
class Surface;
}

namespace effects {

class SurfaceLock {
 public:
  explicit SurfaceLock(platform::Surface* surface);  // locks, waiting out "still drawing" answers
  ~SurfaceLock();                                    // unlocks if still locked
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

  bool Locked() const {
    return surface_ != nullptr;
  }               // false: refused (none, busy, lost, not 16 bits)
  void Unlock();  // ends the lock now
  int Width() const { return pixels_.width; }
  int Height() const { return pixels_.height; }
  PixelRect Rect(int x, int y, int w, int h) const;  // a rectangle inside the locked pixels

 private:
  platform::Surface* surface_ = nullptr;
  platform::PixelBuffer pixels_;
};

ChannelLayout ScreenLayout();  // the channel layout the screen set-up found (masks and shifts)

// Cuts a copy of a w x h rectangle from (sx, sy) of a source to (dx, dy) of a
// destination so that both stay inside their surfaces; w and h end at 0 or more.
void KeepInside(int& sx, int& sy, int& dx, int& dy, int& w, int& h, const SurfaceLock& src,
                const SurfaceLock& dst);

}  // namespace effects
