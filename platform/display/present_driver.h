// Internal to platform/display: the ways a frame reaches an SDL window, one
// table of functions each, as the presenter chooses among them.
//   gpu      SDL's accelerated renderer on a real GPU (software GL refused)
//   surface  the window's own surface, scaled by our scaler, paced to the refresh
//   renderer SDL's renderer on whatever it finds, the last resort
#pragma once
#include "platform/display/scaler.h"
#include "platform/pixels.h"

struct SDL_Window;

namespace platform {

struct PresentOptions {
  PictureFilter filter = PictureFilter::Sharp;
  bool vsync = true;  // each present waits for the display's refresh
};

struct PresentDriver {
  const char* name;
  bool (*open)(SDL_Window* window, const PresentOptions& options);  // false: not usable here
  void (*show)(const PixelBuffer& frame, const PresentOptions& options);
  void (*close)();
};

extern const PresentDriver kGpuDriver;
extern const PresentDriver kSurfaceDriver;
extern const PresentDriver kRendererDriver;

}  // namespace platform
