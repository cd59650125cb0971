// Rectangles of surface pixels: left and top inclusive, right and bottom exclusive.
#pragma once
#include <algorithm>

namespace platform {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool Within(int width, int height) const {  // ordered and inside a width x height area
    return left >= 0 && top >= 0 && left <= right && top <= bottom && right <= width &&
           bottom <= height;
  }
  bool Overlaps(const Rect& o) const {  // the two share a pixel
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

inline Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

inline Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

inline bool Contains(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

inline Rect Moved(const Rect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace platform
