// Bitmaps onto surfaces and the pixel value of a colour.
#include <cstring>

#include "draw/picture.h"
#include "platform/display/bitmap_copy.h"
#include "platform/display/bitmap_resources.h"
#include "platform/pixels.h"

namespace {

// 0x00BBGGRR as 0x00RRGGBB.
uint32_t GdiToRgb(uint32_t color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

}  // namespace

platform::Surface* DirectDraw::LoadBitmap(platform::Display* display, const char* path,
                                          int32_t width, int32_t height) {
  platform::DecodedBitmap bitmap;
  if (display == nullptr) return nullptr;
  if (!platform::LoadBitmapResource(path, bitmap) && !platform::LoadBmpFile(path, bitmap))
    return nullptr;
  platform::Surface* surface = nullptr;
  display->CreateSurface({platform::surface_caps::kOffscreenPlain, width ? width : bitmap.width,
                          height ? height : bitmap.height},
                         &surface);
  if (surface != nullptr) CopyBitmap(surface, &bitmap, 0, 0, 0, 0);
  return surface;
}

uint32_t DirectDraw::CopyBitmap(platform::Surface* surface, const platform::DecodedBitmap* bitmap,
                                int32_t x, int32_t y, int32_t width, int32_t height) {
  if (surface == nullptr || bitmap == nullptr) return platform::kDisplayFailed;
  surface->Restore();
  return platform::CopyBitmapToSurface(*surface, *bitmap, x, y, width, height);
}

uint32_t DirectDraw::MatchColor(platform::Surface* surface, uint32_t color) {
  const int bytes = surface->Format().BytesPerPixel();
  const bool set = color != kKeyFromPixel;
  uint32_t remembered = 0;
  if (set && surface->TakeDc()) {  // SetPixel at (0, 0) through a device context
    remembered = surface->Pixels().Load(0, 0);
    surface->Pixels().Store(0, 0, platform::PackColor(surface->Format(), GdiToRgb(color)));
    surface->GiveBackDc();
  }
  platform::PixelBuffer locked;
  platform::DisplayResult result;
  do {
    result = surface->Lock(locked);
  } while (result == platform::kStillDrawing);
  uint32_t value = 0xFFFFFFFF;
  if (result == platform::kDisplayOk) {
    uint32_t first = 0;
    std::memcpy(&first, locked.pixels, sizeof first);  // every surface row holds at least 4 bytes
    value = bytes * 8 < 32 ? first & ((1u << (bytes * 8)) - 1) : first;
    surface->Unlock();
  }
  if (set && surface->TakeDc()) {
    surface->Pixels().Store(0, 0, remembered);
    surface->GiveBackDc();
  }
  return value;
}

void DirectDraw::SetColorKey(platform::Surface* surface, uint32_t color) {
  const uint32_t value = MatchColor(surface, color);
  surface->SetColorKey(value, value);
}
