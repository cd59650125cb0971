#include "platform/display/drawn_region.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

bool tracking = true;

int64_t Area(const Rect& r) { return int64_t(r.Width()) * r.Height(); }

}  // namespace

void SetRegionTracking(bool on) { tracking = on; }
bool RegionTracking() { return tracking; }

void DrawnRegion::Add(const Rect& drawn) {
  if (!tracking) return AddAll();
  const Rect r = Intersection(drawn, bounds_);
  if (r.Empty()) return;
  if (!rects_.empty() && Contains(rects_.back(), r)) return;  // the same thing drawn again
  if (rects_.size() < kMaxRects)
    rects_.push_back(r);
  else
    MergeIntoNearest(r);
}

void DrawnRegion::AddAll() {
  rects_.clear();
  if (!bounds_.Empty()) rects_.push_back(bounds_);
}

void DrawnRegion::Add(const DrawnRegion& other, int dx, int dy) {
  for (const Rect& r : other.rects_) Add(Moved(r, dx, dy));
}

void DrawnRegion::DropInside(const Rect& area) {
  std::erase_if(rects_, [&](const Rect& r) { return Contains(area, r); });
}

void DrawnRegion::MergeIntoNearest(const Rect& drawn) {
  auto growth = [&](const Rect& r) { return Area(Union(r, drawn)) - Area(r); };
  auto nearest = std::min_element(rects_.begin(), rects_.end(), [&](const Rect& a, const Rect& b) {
    return growth(a) < growth(b);
  });
  *nearest = Union(*nearest, drawn);
}

}  // namespace platform
