#include "platform/display/sdl_presenter.h"

#include <SDL.h>

#include "platform/diagnostics.h"
#include "platform/os/sdl_window.h"

namespace platform::sdl_presenter {

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int texture_width = 0, texture_height = 0;
Uint32 texture_format = 0;

Uint32 SdlFormat(const PixelFormat& f) {
  if (f.bits_per_pixel == 24) return SDL_PIXELFORMAT_BGR24;  // bytes blue, green, red
  if (f.bits_per_pixel == 32) return SDL_PIXELFORMAT_RGB888;
  return f.green_mask == 0x03E0 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
}

bool Ready(const PixelBuffer& frame, bool full_screen) {
  SDL_Window* window = os::SdlWindow();
  if (window == nullptr) return false;
  if (renderer == nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, full_screen ? "linear" : "nearest");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
      Debug("SDL accelerated renderer: %s", SDL_GetError());
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
      Debug("SDL software renderer: %s", SDL_GetError());
      return false;
    }
  }
  const Uint32 format = SdlFormat(frame.format);
  if (texture == nullptr || texture_width != frame.width || texture_height != frame.height ||
      texture_format != format) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    if (texture == nullptr) {
      Debug("SDL_CreateTexture: %s", SDL_GetError());
      return false;
    }
    texture_width = frame.width;
    texture_height = frame.height;
    texture_format = format;
    SDL_RenderSetLogicalSize(renderer, frame.width, frame.height);  // keeps the aspect, black bars
    SDL_RenderSetIntegerScale(renderer, full_screen ? SDL_FALSE : SDL_TRUE);
  }
  return true;
}

}  // namespace

bool Minimised() {
  SDL_Window* window = os::SdlWindow();
  return window != nullptr &&
         (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Show(const PixelBuffer& frame, bool full_screen) {
  if (!Ready(frame, full_screen)) return;
  SDL_UpdateTexture(texture, nullptr, frame.pixels, frame.pitch);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

void Close() {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  texture = nullptr;
  renderer = nullptr;
  texture_width = texture_height = 0;
}

}  // namespace platform::sdl_presenter
