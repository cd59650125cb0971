// Clears and the clipped blit.
#include "draw/blit.h"

#include "draw/picture.h"
#include "draw/screen.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;  // white in 16, 24 and 32 bits once cut to the depth

void Fill(platform::Surface* surface, const platform::Rect* rect, uint32_t value) {
  if (surface != nullptr) surface->Fill(rect, value);
}

// Clips the source rectangle against the clip rectangle and copies what is
// left onto the Back surface; a lost surface starts a restore and the copy is
// dropped for this frame.
void ClippedBlit(platform::Surface* source, int32_t x, int32_t y, int32_t l, int32_t t, int32_t r,
                 int32_t b, bool keyed) {
  if (x + (r - l) > ClipRight) r -= x + (r - l) - ClipRight;
  if (y + (b - t) > ClipBottom) b -= y + (b - t) - ClipBottom;
  if (x < ClipLeft) {
    l += ClipLeft - x;
    x = ClipLeft;
  }
  if (y < ClipTop) {
    t += ClipTop - y;
    y = ClipTop;
  }
  if (l > r || t > b || source == nullptr || BackSurface == nullptr) return;
  if (BackSurface->BltFast(x, y, *source, {l, t, r, b}, keyed) == platform::kSurfaceLost)
    DirectDraw::Restore();
}

}  // namespace

void DirectDraw::Clear() { Fill(BackSurface, nullptr, 0); }
void DirectDraw::Clear3D() { Fill(Surface3D, nullptr, 0); }
void DirectDraw::ClearWhite() { Fill(BackSurface, nullptr, kWhite); }

void DirectDraw::ClearRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const platform::Rect rect{left, top, right, bottom};
  Fill(BackSurface, &rect, 0);
}

void DirectDraw::ClearRectWhite(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const platform::Rect rect{left, top, right, bottom};
  Fill(BackSurface, &rect, kWhite);
}

void DirectDraw::Blit(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b) {
  ClippedBlit(PictureSurface(n), x, y, l, t, r, b, true);
}

void DirectDraw::BlitOpaque(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r,
                            int32_t b) {
  ClippedBlit(PictureSurface(n), x, y, l, t, r, b, false);
}

void DirectDraw::Blit3D(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  ClippedBlit(Surface3D, x, y, l, t, r, b, true);
}

void DirectDraw::Blit3DOpaque(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  ClippedBlit(Surface3D, x, y, l, t, r, b, false);
}
