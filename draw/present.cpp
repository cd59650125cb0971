// Fades, the scroll viewer, inverting, and presenting the frame.
#include "app/application.h"
#include "app/wndproc.h"
#include "draw/blit.h"
#include "draw/picture.h"
#include "draw/screen.h"
#include "draw/transition.h"
#include "platform/gdi/context.h"
#include "platform/gdi/shapes.h"

int32_t FadeLevel = 0;
int32_t FadeStep = 0;
int32_t ScrollOn = 0;
float ScrollDriftX = 0.0f, ScrollDriftY = 0.0f;

namespace {

constexpr int32_t kTileWidth = 64, kTileHeight = 48;
constexpr int kFlipTries = 100;  // a flip that keeps failing gives up on the frame

void DrawFadeTiles() {
  const int32_t left = (FadeLevel - 1) * kTileWidth;
  for (int32_t c = 0; c < 10; ++c)
    for (int32_t r = 0; r < 10; ++r)
      DirectDraw::Blit(c * kTileWidth, r * kTileHeight, FadeMask, left, 0, left + kTileWidth,
                       kTileHeight);
  FadeLevel += FadeStep;
  if ((FadeStep == -1 && FadeLevel < 1) || (FadeStep == 1 && FadeLevel > 10)) {
    FadeLevel = 0;
    FadeStep = 0;
  }
}

void DrawScrollViewer() {
  for (int32_t c = 0; c <= 10; ++c)
    for (int32_t r = 0; r <= 10; ++r)
      DirectDraw::Blit(c * kTileWidth + static_cast<int32_t>(ScrollDriftX),
                       r * kTileHeight + static_cast<int32_t>(ScrollDriftY), ScrollTile, 0, 0,
                       kTileWidth, kTileHeight);
  ScrollDriftX -= FrameSeconds * 10.0f;
  ScrollDriftY -= FrameSeconds * 10.0f;
  if (ScrollDriftX <= -64.0f) ScrollDriftX += 64.0f;
  if (ScrollDriftY <= -48.0f) ScrollDriftY += 48.0f;

  const int32_t top = static_cast<int32_t>(ScrollPosition);
  DirectDraw::Blit(ClipLeft, ClipTop, ScrollPage, 0, top, ClipRight - ClipLeft,
                   top + (ClipBottom - ClipTop));
  switch (ScrollKey) {
    case 0x26:
      ScrollPosition -= 100.0f * FrameSeconds;
      break;  // up
    case 0x25:
      ScrollPosition -= 300.0f * FrameSeconds;
      break;  // left
    case 0x28:
      ScrollPosition += 100.0f * FrameSeconds;
      break;  // down
    case 0x27:
      ScrollPosition += 300.0f * FrameSeconds;
      break;  // right
  }
  const float last = static_cast<float>(ScrollHeight - (ClipBottom - ClipTop));
  if (ScrollPosition < 0.0f) ScrollPosition = 0.0f;
  if (ScrollPosition > last) ScrollPosition = last;
}

void ShowFrame() {
  if (FrontSurface == nullptr || BackSurface == nullptr) return;
  if (FullScreen && AddOnDevice) {
    for (int tries = 0; tries < kFlipTries; ++tries) {
      const platform::DisplayResult result = FrontSurface->Flip();
      if (result == platform::kDisplayOk) return;
      if (result == platform::kSurfaceLost) DirectDraw::Restore();
    }
    return;
  }
  if (FrontSurface->BltFast(ClientOrigin.x, ClientOrigin.y, *BackSurface,
                            {0, 0, ScreenWidth, ScreenHeight}, false) == platform::kSurfaceLost)
    DirectDraw::Restore();
}

}  // namespace

void DirectDraw::StartFadeIn() {
  FadeLevel = 10;
  FadeStep = -1;
}

void DirectDraw::StartFadeOut() {
  FadeLevel = 1;
  FadeStep = 1;
}

void DirectDraw::ToggleScroll() {
  if (ScrollOn == 0) {
    if (ScrollHeight != 0) ScrollOn = 1;
  } else {
    ScrollOn = 0;
  }
}

void DirectDraw::InvertRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (BackSurface == nullptr || !BackSurface->TakeDc()) return;
  platform::gdi::Context* context = platform::gdi::OpenContext(BackSurface->Pixels());
  platform::gdi::InvertRect(context, {left, top, right, bottom});
  platform::gdi::CloseContext(context);
  BackSurface->GiveBackDc();
}

void DirectDraw::Present() {
  if (FadeLevel != 0) DrawFadeTiles();
  if (ScrollOn) DrawScrollViewer();
  ShowFrame();
}
