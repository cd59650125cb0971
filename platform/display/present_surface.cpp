// Presenting through the window's own surface: our scaler writes the picture
// straight into the memory the window system shows, and only the picture's
// rectangle is sent to the display. No GL is involved, which is what a machine
// without a GPU wants; the refresh is waited for by a pacer.
#include <SDL.h>

#include <vector>

#include "platform/diagnostics.h"
#include "platform/display/present_driver.h"
#include "platform/display/refresh_pacer.h"
#include "platform/os/sdl_window.h"

namespace platform {

namespace {

struct SurfaceState {
  SDL_Window* window = nullptr;
  SDL_Surface* cleared = nullptr;  // the surface last painted black around the picture
  os::PictureArea area{};
  Scaler scaler;
  std::vector<uint32_t> staging;  // the scaled picture, when the surface is not 0x00RRGGBB
  RefreshPacer pacer;
} state;

bool Rgb32(const SDL_Surface* s) {
  return s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 &&
         s->format->Gmask == 0x00FF00 && s->format->Bmask == 0x0000FF;
}

int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  return SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
}

// The window's memory itself: SDL's video start-up tells it not to put a GL
// texture behind window surfaces.
bool Open(SDL_Window* window, const PresentOptions&) {
  if (SDL_GetWindowSurface(window) == nullptr) {
    Debug("SDL_GetWindowSurface: %s", SDL_GetError());
    return false;
  }
  state.window = window;
  state.pacer.SetRate(RefreshRate(window));
  return true;
}

bool SameArea(const os::PictureArea& a, const os::PictureArea& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.window_width == b.window_width && a.window_height == b.window_height;
}

// Scales the frame into the surface's picture rectangle, directly or by way of
// the staging picture and SDL's converting blit.
void Paint(SDL_Surface* surface, const PixelBuffer& frame, const os::PictureArea& area,
           PictureFilter filter) {
  if (Rgb32(surface)) {
    Picture32 target{static_cast<uint32_t*>(surface->pixels) +
                         size_t(area.y) * size_t(surface->pitch / 4) + size_t(area.x),
                     surface->pitch / 4, area.width, area.height};
    state.scaler.Scale(frame, target, filter);
    return;
  }
  state.staging.resize(size_t(area.width) * size_t(area.height));
  state.scaler.Scale(frame, {state.staging.data(), area.width, area.width, area.height}, filter);
  SDL_Surface* staged = SDL_CreateRGBSurfaceWithFormatFrom(
      state.staging.data(), area.width, area.height, 32, area.width * 4, SDL_PIXELFORMAT_RGB888);
  if (staged == nullptr) {
    Debug("SDL_CreateRGBSurfaceWithFormatFrom: %s", SDL_GetError());
    return;
  }
  SDL_Rect at{area.x, area.y, area.width, area.height};
  SDL_BlitSurface(staged, nullptr, surface, &at);
  SDL_FreeSurface(staged);
}

void Show(const PixelBuffer& frame, const PresentOptions& options) {
  SDL_Surface* surface = SDL_GetWindowSurface(state.window);  // made anew after a resize
  if (surface == nullptr) {
    Debug("SDL_GetWindowSurface: %s", SDL_GetError());
    return;
  }
  os::PictureArea area = os::PlacePicture(frame.width, frame.height);
  if (area.window_width != surface->w || area.window_height != surface->h)
    area = os::FitPicture(frame.width, frame.height, surface->w, surface->h);
  if (area.width <= 0 || area.height <= 0) return;
  const bool whole = surface != state.cleared || !SameArea(area, state.area);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    Debug("SDL_LockSurface: %s", SDL_GetError());
    return;
  }
  if (whole) SDL_FillRect(surface, nullptr, 0);  // the bars, once per surface and place
  Paint(surface, frame, area, options.filter);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const SDL_Rect picture{area.x, area.y, area.width, area.height};
  if (whole)
    SDL_UpdateWindowSurface(state.window);
  else
    SDL_UpdateWindowSurfaceRects(state.window, &picture, 1);
  state.cleared = surface;
  state.area = area;
  if (options.vsync) state.pacer.Wait();
}

void Close() { state = SurfaceState{}; }  // the surface goes with the window

}  // namespace

const PresentDriver kSurfaceDriver = {"surface", Open, Show, Close};

}  // namespace platform
