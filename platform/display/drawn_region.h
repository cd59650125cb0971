// What was drawn on a surface since it was last filled whole: a list of
// bounding rectangles, one per thing drawn (a picture, a model, a text), or
// the whole surface. Outside the region every pixel still holds the fill
// value, so a whole fill needs to fill only the region again, a keyed copy
// from a surface filled with its key copies only the region, and a copy
// between surfaces filled alike copies only where either has been drawn.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/rect.h"

namespace platform {

class DrawnRegion {
 public:
  // Beyond this many rectangles a new one is merged into the one it grows least.
  static constexpr size_t kMaxRects = 256;

  explicit DrawnRegion(Rect bounds = {}) : bounds_(bounds) {}
  const Rect& Bounds() const { return bounds_; }
  std::span<const Rect> Rects() const { return rects_; }  // may overlap; none empty
  bool Empty() const { return rects_.empty(); }

  void Clear() { rects_.clear(); }  // nothing drawn
  void Add(const Rect& drawn);      // cut to the bounds; with tracking off, all of it
  void AddAll();                    // anything may have been drawn anywhere
  void Add(const DrawnRegion& other, int dx, int dy);  // other's rectangles moved by dx, dy
  // Forgets the rectangles lying wholly inside area, which was overwritten.
  void DropInside(const Rect& area);

 private:
  void MergeIntoNearest(const Rect& drawn);
  Rect bounds_;
  std::vector<Rect> rects_;
};

// What a surface holds: `fill` in every pixel outside `drawn`.
struct SurfaceContent {
  uint32_t fill = 0;
  DrawnRegion drawn;
};

// With tracking off every region is the whole surface as soon as anything is
// drawn, so every fill, copy and present covers all of it: the full-screen
// reference path that tests compare the tracked one with.
void SetRegionTracking(bool on);
bool RegionTracking();

}  // namespace platform
