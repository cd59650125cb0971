#include "draw/rotate.h"

#include <algorithm>

#include "draw/blit.h"
#include "draw/effects/copy_clip.h"
#include "draw/effects/rotate_kernels.h"
#include "draw/effects/scatter_kernels.h"
#include "draw/effects/surface_lock.h"
#include "draw/picture.h"
#include "draw/screen.h"

namespace {

// Coordinates are carried times 360 in 32 bits: larger rectangles than this
// would overflow them.
constexpr int32_t kLargestSide = 1 << 16;

// The rotation frame: clip window, locks, the kernel on the window.
int32_t Rotated(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle, int32_t n,
                int32_t sl, int32_t st, int32_t sr, int32_t sb, effects::Rotation rotation) {
  const int32_t dw = dr - dl, dh = db - dt;
  int32_t x0 = 0, x1 = dw, y0 = 0, y1 = dh;
  if (dl + x1 > ClipRight) x1 = ClipRight - dl;
  if (dt + y1 > ClipBottom) y1 = ClipBottom - dt;
  if (dl < ClipLeft) x0 = ClipLeft - dl;
  if (dt < ClipTop) y0 = ClipTop - dt;
  if (x0 > x1 || y0 > y1) return 1;
  effects::SurfaceLock source(PictureSurface(n));
  if (!source.Locked()) return 0;
  effects::SurfaceLock back(BackSurface);
  if (!back.Locked()) return 0;
  // The window stays on the Back surface and the picture on its own surface.
  x0 = std::max(x0, -dl);
  y0 = std::max(y0, -dt);
  x1 = std::min(x1, back.Width() - dl);
  y1 = std::min(y1, back.Height() - dt);
  sl = std::max(sl, 0);
  st = std::max(st, 0);
  sr = std::min(sr, source.Width());
  sb = std::min(sb, source.Height());
  const bool sane = std::max({dw, dh, sr - sl, sb - st}) < kLargestSide;
  if (sane && x0 < x1 && y0 < y1 && sl < sr && st < sb) {
    const int32_t a = (angle % 360 + 360) % 360;  // SinTable holds 0..449: whole turns fold away
    rotation.sine = SinTable[a];
    rotation.cosine = SinTable[a + 90];
    const effects::RotateTarget target{back.Rect(dl + x0, dt + y0, x1 - x0, y1 - y0), x0, y0, dw,
                                       dh};
    effects::DrawRotated(source.Rect(sl, st, sr - sl, sb - st), target, rotation,
                         effects::ScreenLayout());
  }
  source.Unlock();
  back.Unlock();
  return 1;
}

effects::Rotation Zoomed(float zoom) {
  effects::Rotation r;
  r.zoomed = true;
  r.zoom_x = r.zoom_y = zoom;
  return r;
}

effects::Rotation Tiled(effects::Rotation r) {
  r.tile = true;
  return r;
}

// The two block zooms: Back rectangle into the Buffer, then the Buffer back.
int32_t Zoom(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, int32_t factor) {
  effects::SurfaceLock buffer(PictureTable[0].surface);
  if (!buffer.Locked()) return 0;
  effects::SurfaceLock back(BackSurface);
  if (!back.Locked()) return 0;
  // Only whole blocks of Back pixels that exist reach the Buffer.
  const int32_t i0 = std::max(0, -x), j0 = std::max(0, -y);
  const int32_t i1 = std::min({w, back.Width() - x, buffer.Width() / factor});
  const int32_t j1 = std::min({h, back.Height() - y, buffer.Height() / factor});
  if (i0 < i1 && j0 < j1)
    effects::ZoomBlocks(
        back.Rect(x + i0, y + j0, i1 - i0, j1 - j0),
        buffer.Rect(factor * i0, factor * j0, factor * (i1 - i0), factor * (j1 - j0)), factor,
        mode);
  buffer.Unlock();
  back.Unlock();
  DirectDraw::BlitOpaque(x, y, 0, 0, 0, factor * w, factor * h);
  return 1;
}

}  // namespace

namespace DirectDraw {

int32_t DrawRotate(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle, int32_t n,
                   int32_t sl, int32_t st, int32_t sr, int32_t sb) {
  return Rotated(dl, dt, dr, db, angle, n, sl, st, sr, sb, {});
}

int32_t DrawRotateTile(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle, int32_t n,
                       int32_t sl, int32_t st, int32_t sr, int32_t sb) {
  return Rotated(dl, dt, dr, db, angle, n, sl, st, sr, sb, Tiled({}));
}

int32_t DrawRotateZoom(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle, float zoom,
                       int32_t n, int32_t sl, int32_t st, int32_t sr, int32_t sb) {
  return Rotated(dl, dt, dr, db, angle, n, sl, st, sr, sb, Zoomed(zoom));
}

int32_t DrawRotateZoomTile(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle,
                           float zoom, int32_t n, int32_t sl, int32_t st, int32_t sr, int32_t sb) {
  return Rotated(dl, dt, dr, db, angle, n, sl, st, sr, sb, Tiled(Zoomed(zoom)));
}

int32_t DrawRotateZoomTileShade(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle,
                                float zoom_x, float step_x, float zoom_y, float step_y, float red,
                                float green, float blue, int32_t n, int32_t sl, int32_t st,
                                int32_t sr, int32_t sb) {
  effects::Rotation r = Tiled(Zoomed(zoom_x));
  r.zoom_y = zoom_y;
  r.step_x = step_x;
  r.step_y = step_y;
  r.shaded = true;
  r.red = red, r.green = green, r.blue = blue;
  return Rotated(dl, dt, dr, db, angle, n, sl, st, sr, sb, r);
}

int32_t DrawRipple(int32_t x, int32_t y, int32_t amplitude, int32_t frequency, int32_t step,
                   float scale, float shear, int32_t n, int32_t l, int32_t t, int32_t r,
                   int32_t b) {
  auto [cx, cy, cl, ct, w, h] = effects::ClipCopy(x, y, l, t, r, b);
  x = cx, y = cy, l = cl, t = ct;
  const int32_t full_w = r - l, full_h = b - t;  // the extents the wave spreads over
  if (w < 0 || h < 0) return 1;
  effects::SurfaceLock source(PictureSurface(n));
  if (!source.Locked()) return 0;
  effects::SurfaceLock back(BackSurface);
  if (!back.Locked()) return 0;
  // The samples stay on the picture's surface, the writes on the Back surface.
  const int32_t sl = std::max(l, 0), st = std::max(t, 0);
  w = std::min(w - (sl - l), source.Width() - sl);
  h = std::min(h - (st - t), source.Height() - st);
  const effects::Bounds bounds{std::max(ClipLeft, 0), std::max(ClipTop, 0),
                               std::min(ClipRight, back.Width()),
                               std::min(ClipBottom, back.Height())};
  if (w > 0 && h > 0)
    effects::DrawRipple(source.Rect(sl, st, w, h), full_w, full_h,
                        back.Rect(0, 0, back.Width(), back.Height()), x + (sl - l), y + (st - t),
                        bounds, {amplitude, frequency, step, scale, shear});
  source.Unlock();
  back.Unlock();
  return 1;
}

int32_t Zoom2(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode) {
  return Zoom(x, y, width, height, mode, 2);
}

int32_t Zoom4(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode) {
  return Zoom(x, y, width, height, mode, 4);
}

}  // namespace DirectDraw
