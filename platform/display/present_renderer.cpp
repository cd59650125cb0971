// Presenting through SDL's renderer: the frame streams into a texture that
// the GPU scales into the window. Sharp scaling draws the frame with nearest
// pixels into a texture a whole factor larger than the window needs, which the
// GPU then shrinks smoothly onto the window: each source pixel keeps a solid
// block and only the seams blend.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/diagnostics.h"
#include "platform/display/present_driver.h"
#include "platform/os/sdl_window.h"

namespace platform {

namespace {

struct RendererState {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;  // the presented picture, streamed
  int frame_width = 0, frame_height = 0;
  Uint32 frame_format = 0;
  SDL_Texture* enlarged = nullptr;  // sharp: the picture at a whole factor, shrunk smoothly
  int factor = 0;
  bool vsync = false;
} state;

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's name of the GL implementation

// Mesa's software rasterisers and SDL's own software renderer are no GPU.
bool OnGpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
    return false;
  if (std::strncmp(info.name, "opengl", 6) != 0) return true;  // "opengl" and "opengles2"
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
  if (name == nullptr) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, software)) return false;
  return true;
}

Uint32 SdlFormat(const PixelFormat& f) {
  if (f.bits_per_pixel == 24) return SDL_PIXELFORMAT_BGR24;  // bytes blue, green, red
  if (f.bits_per_pixel == 32) return SDL_PIXELFORMAT_RGB888;
  return f.green_mask == 0x03E0 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
}

bool Open(SDL_Window* window, const PresentOptions& options, bool gpu_only) {
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  state.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (state.renderer != nullptr && gpu_only && !OnGpu(state.renderer)) {
    SDL_DestroyRenderer(state.renderer);
    state.renderer = nullptr;
  }
  if (state.renderer == nullptr && !gpu_only)
    state.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
  if (state.renderer == nullptr) Debug("SDL_CreateRenderer: %s", SDL_GetError());
  state.vsync = options.vsync;
  return state.renderer != nullptr;
}

bool OpenGpu(SDL_Window* window, const PresentOptions& options) {
  return Open(window, options, true);
}
bool OpenAny(SDL_Window* window, const PresentOptions& options) {
  return Open(window, options, false);
}

void DestroyTexture(SDL_Texture*& texture) {
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
}

bool StreamFrame(const PixelBuffer& frame) {
  const Uint32 format = SdlFormat(frame.format);
  if (state.frame == nullptr || state.frame_width != frame.width ||
      state.frame_height != frame.height || state.frame_format != format) {
    DestroyTexture(state.frame);
    DestroyTexture(state.enlarged);
    state.frame = SDL_CreateTexture(state.renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                    frame.width, frame.height);
    if (state.frame == nullptr) {
      Debug("SDL_CreateTexture: %s", SDL_GetError());
      return false;
    }
    state.frame_width = frame.width;
    state.frame_height = frame.height;
    state.frame_format = format;
  }
  if (SDL_UpdateTexture(state.frame, nullptr, frame.pixels, frame.pitch) == 0) return true;
  Debug("SDL_UpdateTexture: %s", SDL_GetError());
  return false;
}

// The whole factor just above the scale, its texture made when it changes; null if refused.
SDL_Texture* Enlarged(int factor) {
  if (state.enlarged == nullptr || state.factor != factor) {
    DestroyTexture(state.enlarged);
    state.enlarged = SDL_CreateTexture(state.renderer, state.frame_format, SDL_TEXTUREACCESS_TARGET,
                                       state.frame_width * factor, state.frame_height * factor);
    state.factor = factor;
    if (state.enlarged != nullptr) SDL_SetTextureScaleMode(state.enlarged, SDL_ScaleModeLinear);
  }
  return state.enlarged;
}

void Draw(const SDL_Rect& area, PictureFilter filter) {
  SDL_Texture* source = state.frame;
  if (filter == PictureFilter::Sharp) {
    const int factor = std::max(1, int(std::ceil(double(area.w) / state.frame_width)));
    const bool whole =
        area.w == factor * state.frame_width && area.h == factor * state.frame_height;
    SDL_Texture* enlarged = whole ? nullptr : Enlarged(factor);
    if (!whole && enlarged != nullptr && SDL_SetRenderTarget(state.renderer, enlarged) == 0) {
      SDL_SetTextureScaleMode(state.frame, SDL_ScaleModeNearest);
      SDL_RenderCopy(state.renderer, state.frame, nullptr, nullptr);
      SDL_SetRenderTarget(state.renderer, nullptr);
      source = enlarged;
    } else {
      SDL_SetTextureScaleMode(state.frame, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
  } else {
    SDL_SetTextureScaleMode(
        state.frame, filter == PictureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
  SDL_RenderClear(state.renderer);
  SDL_RenderCopy(state.renderer, source, nullptr, &area);
}

void Show(const PixelBuffer& frame, const PresentOptions& options) {
  if (options.vsync != state.vsync) {
    SDL_RenderSetVSync(state.renderer, options.vsync ? 1 : 0);
    state.vsync = options.vsync;
  }
  if (!StreamFrame(frame)) return;
  const os::PictureArea area = os::PlacePicture(frame.width, frame.height);
  Draw({area.x, area.y, area.width, area.height}, options.filter);
  SDL_RenderPresent(state.renderer);
}

void Close() {
  DestroyTexture(state.enlarged);
  DestroyTexture(state.frame);
  if (state.renderer != nullptr) SDL_DestroyRenderer(state.renderer);
  state = RendererState{};
}

}  // namespace

const PresentDriver kGpuDriver = {"gpu", OpenGpu, Show, Close};
const PresentDriver kRendererDriver = {"renderer", OpenAny, Show, Close};

}  // namespace platform
