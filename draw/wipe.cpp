// Wipes: nine ways of growing or shrinking the clip rectangle, one step a frame.
#include <cstdlib>

#include "app/application.h"
#include "draw/screen.h"
#include "draw/transition.h"

int32_t WipeState = 0;
int32_t WipeOpened = 0;
int32_t WipeClosed = 0;
WipeEdges WipeFull = {0, 0, 0, 0};
int32_t WipePattern = 0;
int32_t WipeClosing = 0;
float WipeSpeed = 0.0f;
int32_t WipeBand = 0;

namespace {

int32_t CentreX() { return (WipeFull.right - WipeFull.left) / 2 + WipeFull.left; }
int32_t CentreY() { return (WipeFull.bottom - WipeFull.top) / 2 + WipeFull.top; }
int32_t HalfBand() { return WipeBand / 2; }

bool IsFull() {
  return ClipLeft == WipeFull.left && ClipTop == WipeFull.top && ClipRight == WipeFull.right &&
         ClipBottom == WipeFull.bottom;
}

void RestoreFull() {
  DirectDraw::SetClip(WipeFull.left, WipeFull.top, WipeFull.right, WipeFull.bottom);
}

// Both edges of a pair move apart by s; when either passes its full edge, both are set to them.
void GrowPair(int32_t& low, int32_t& high, int32_t full_low, int32_t full_high, int32_t s) {
  low -= s;
  high += s;
  if (low <= full_low || high >= full_high) {
    low = full_low;
    high = full_high;
  }
}

void GrowHorizontal(int32_t s) { GrowPair(ClipLeft, ClipRight, WipeFull.left, WipeFull.right, s); }
void GrowVertical(int32_t s) { GrowPair(ClipTop, ClipBottom, WipeFull.top, WipeFull.bottom, s); }

void CollapseToStart() {
  const int32_t cx = CentreX(), cy = CentreY(), h = HalfBand();
  switch (WipePattern) {
    case 1:
      ClipTop = WipeFull.bottom;
      break;
    case 2:
      ClipBottom = WipeFull.top;
      break;
    case 3:
      ClipLeft = WipeFull.right;
      break;
    case 4:
      ClipRight = WipeFull.left;
      break;
    case 5:
      ClipTop = ClipBottom = cy;
      break;
    case 6:
      ClipLeft = ClipRight = cx;
      break;
    case 7:
      ClipLeft = ClipRight = cx;
      ClipTop = ClipBottom = cy;
      break;
    case 8:
      ClipLeft = cx - h;
      ClipRight = cx + h;
      ClipTop = ClipBottom = cy;
      break;
    case 9:
      ClipTop = cy - h;
      ClipBottom = cy + h;
      ClipLeft = ClipRight = cx;
      break;
  }
}

// One opening step; true when the rectangle is whole again.
bool StepOpening(int32_t s) {
  switch (WipePattern) {
    case 1:
      if ((ClipTop -= s) <= WipeFull.top) ClipTop = WipeFull.top;
      return ClipTop == WipeFull.top;
    case 2:
      if ((ClipBottom += s) >= WipeFull.bottom) ClipBottom = WipeFull.bottom;
      return ClipBottom == WipeFull.bottom;
    case 3:
      if ((ClipLeft -= s) <= WipeFull.left) ClipLeft = WipeFull.left;
      return ClipLeft == WipeFull.left;
    case 4:
      if ((ClipRight += s) >= WipeFull.right) ClipRight = WipeFull.right;
      return ClipRight == WipeFull.right;
    case 5:
      GrowVertical(s);
      return IsFull();
    case 6:
      GrowHorizontal(s);
      return IsFull();
    case 7:
      GrowHorizontal(s);
      GrowVertical(s);
      return IsFull();
    case 8:
      if (ClipTop != WipeFull.top || ClipBottom != WipeFull.bottom)
        GrowVertical(s);
      else
        GrowHorizontal(s);
      return IsFull();
    case 9:
      if (ClipLeft != WipeFull.left || ClipRight != WipeFull.right)
        GrowHorizontal(s);
      else
        GrowVertical(s);
      return IsFull();
  }
  return false;
}

// Both edges of a pair move together by s; when they meet or cross, both are set to the centre.
void ShrinkPair(int32_t& low, int32_t& high, int32_t centre, int32_t s) {
  low += s;
  high -= s;
  if (low >= high) low = high = centre;
}

// The pair shrinks towards a band of half-width h about the centre and stops there.
void ShrinkToBand(int32_t& low, int32_t& high, int32_t centre, int32_t h, int32_t s) {
  low += s;
  high -= s;
  if (low >= centre - h || high <= centre + h) {
    low = centre - h;
    high = centre + h;
  }
}

// Both edges of a pair move together by s; true once they have met or crossed.
bool Squeeze(int32_t& low, int32_t& high, int32_t s) {
  low += s;
  high -= s;
  return high <= low;
}

// One closing step; true when the rectangle has closed.
bool StepClosing(int32_t s) {
  const int32_t cx = CentreX(), cy = CentreY(), h = HalfBand();
  switch (WipePattern) {
    case 1:
      return (ClipTop += s) >= WipeFull.bottom;
    case 2:
      return (ClipBottom -= s) <= WipeFull.top;
    case 3:
      return (ClipLeft += s) >= WipeFull.right;
    case 4:
      return (ClipRight -= s) <= WipeFull.left;
    case 5:
      return Squeeze(ClipTop, ClipBottom, s);
    case 6:
      return Squeeze(ClipLeft, ClipRight, s);
    case 7:
      ShrinkPair(ClipLeft, ClipRight, cx, s);
      ShrinkPair(ClipTop, ClipBottom, cy, s);
      return ClipLeft == ClipRight && ClipTop == ClipBottom;
    case 8:
      if (ClipLeft != cx - h && ClipRight != cx + h) {
        ShrinkToBand(ClipLeft, ClipRight, cx, h, s);
        return false;
      }
      return Squeeze(ClipTop, ClipBottom, s);
    case 9:
      if (ClipTop != cy - h && ClipBottom != cy + h) {
        ShrinkToBand(ClipTop, ClipBottom, cy, h, s);
        return false;
      }
      return Squeeze(ClipLeft, ClipRight, s);
  }
  return false;
}

}  // namespace

int32_t DirectDraw::StartWipe(int32_t closing, int32_t pattern, float speed, int32_t band) {
  if (WipeState == 1 || WipeState == 2) return 0;
  if (WipeState == -1) RestoreFull();
  WipeFull = {ClipLeft, ClipTop, ClipRight, ClipBottom};
  if (pattern == 0) pattern = std::rand() % 9 + 1;
  WipeOpened = 0;
  WipeClosed = 0;
  WipeClosing = closing;
  WipePattern = pattern;
  WipeSpeed = speed;
  WipeBand = band;
  if (closing) {
    WipeState = 2;
  } else {
    WipeState = 1;
    CollapseToStart();
  }
  return 1;
}

int32_t DirectDraw::StepWipe() {
  if (WipeState <= 0) return 0;
  const int32_t s = static_cast<int32_t>(FrameSeconds * WipeSpeed) + 1;
  if (WipeState == 1 && StepOpening(s)) {
    WipeState = 0;
    WipeOpened = 1;
  } else if (WipeState == 2 && StepClosing(s)) {
    WipeState = -1;
    WipeClosed = 1;
  }
  return 1;
}

void DirectDraw::CloseWipe() {
  WipeFull = {ClipLeft, ClipTop, ClipRight, ClipBottom};
  ClipRight = ClipLeft;
  ClipBottom = ClipTop;
  WipeState = -1;
}
