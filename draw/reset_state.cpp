// DirectDraw::ResetState: the layer as it was when the program started, for a
// new screen set-up in the same process.
#include <algorithm>
#include <iterator>

#include "draw/effect_phases.h"
#include "draw/gdi.h"
#include "draw/picture.h"
#include "draw/screen.h"
#include "draw/text.h"
#include "draw/transition.h"

namespace {

void ResetScreenGlobals() {
  ScreenWidth = ScreenHeight = 0;
  AddOnDevice = CanStretch = 0;
  RedMask = GreenMask = BlueMask = 0;
  RedShift = GreenShift = BlueShift = 0;
  std::fill(std::begin(SinTable), std::end(SinTable), 0);
  DirectDraw::SetClip(0, 0, 0, 0);
  ZBufferDepth = kStartZBufferDepth;
  ZBufferMemory = platform::surface_caps::kSystemMemory;
}

void ResetPictures() {
  std::fill(std::begin(PictureTable), std::end(PictureTable), PictureSlot{nullptr, "", 0});
  KeyColor = 0;
  KeyFromPixel = 0;
  FadeMask = 0;
  ScrollPage = ScrollTile = ScrollHeight = 0;
  ScrollPosition = 0.0f;
}

void ResetTransitions() {
  WipeState = WipeOpened = WipeClosed = 0;
  WipeFull = {0, 0, 0, 0};
  WipePattern = WipeClosing = WipeBand = 0;
  WipeSpeed = 0.0f;
  FadeLevel = FadeStep = 0;
  ScrollOn = 0;
  ScrollDriftX = ScrollDriftY = 0.0f;
}

void ResetText() {
  TextBoxRect = {};
  FrameRate = 0.0f;
  FpsDeadline = 0;
  FpsFrames = 0;
  FpsMaximum = 0.0f;
  FpsMinimum = kStartFpsMinimum;
}

}  // namespace

void DirectDraw::ResetState() {
  EndText();  // the contexts first: they hold the Back surface
  EndGdi();
  Release();
  ReleaseText();
  ResetScreenGlobals();
  ResetPictures();
  ResetTransitions();
  ResetText();
  Phases = EffectPhases{};
}
