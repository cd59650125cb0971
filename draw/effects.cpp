#include "draw/effects.h"

#include "draw/effect_phases.h"
#include "draw/effects/blend_kernels.h"
#include "draw/effects/blur_kernels.h"
#include "draw/effects/copy_clip.h"
#include "draw/effects/surface_lock.h"
#include "draw/picture.h"
#include "draw/screen.h"

namespace {

// The copying frame: clip, lock the picture and the Back surface, run the
// kernel on the area, unlock.
template <class Kernel>
int32_t Copying(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b,
                Kernel kernel) {
  auto [cx, cy, cl, ct, w, h] = effects::ClipCopy(x, y, l, t, r, b);
  if (w < 0 || h < 0) return 1;
  effects::SurfaceLock source(PictureSurface(n));
  if (!source.Locked()) return 0;
  effects::SurfaceLock back(BackSurface);
  if (!back.Locked()) return 0;
  // Neither the source rectangle nor the clip rectangle is tested against the
  // surfaces by the callers; keep the copy inside both.
  effects::KeepInside(cl, ct, cx, cy, w, h, source, back);
  const effects::PixelRect s = source.Rect(cl, ct, w, h), d = back.Rect(cx, cy, w, h);
  if (w > 0 && h > 0) kernel(effects::CopyArea{s.first, s.stride, d.first, d.stride, w, h});
  source.Unlock();
  back.Unlock();
  return 1;
}

// The in-place frame: lock the Back surface and run the kernel on the
// rectangle, kept inside the surface.
template <class Kernel>
int32_t InPlace(int32_t x, int32_t y, int32_t w, int32_t h, Kernel kernel) {
  effects::SurfaceLock back(BackSurface);
  if (!back.Locked()) return 0;
  int32_t unused_x = x, unused_y = y;
  effects::KeepInside(unused_x, unused_y, x, y, w, h, back, back);
  if (w > 0 && h > 0) kernel(back.Rect(x, y, w, h));
  back.Unlock();
  return 1;
}

effects::Fade FadeOf(int32_t red, int32_t green, int32_t blue) {
  return {red != 0, green != 0, blue != 0};
}

}  // namespace

namespace DirectDraw {

int32_t BlendHalf(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return Copying(x, y, n, l, t, r, b,
                 [&](const effects::CopyArea& a) { effects::BlendHalf(a, layout); });
}

int32_t BlendAlpha(int32_t x, int32_t y, float alpha, int32_t n, int32_t l, int32_t t, int32_t r,
                   int32_t b) {
  return BlendAlphaRGB(x, y, alpha, alpha, alpha, n, l, t, r, b);
}

int32_t BlendAlphaRGB(int32_t x, int32_t y, float red, float green, float blue, int32_t n,
                      int32_t l, int32_t t, int32_t r, int32_t b) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return Copying(x, y, n, l, t, r, b, [&](const effects::CopyArea& a) {
    effects::BlendAlpha(a, layout, red, green, blue);
  });
}

int32_t BlendAdd(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return Copying(x, y, n, l, t, r, b,
                 [&](const effects::CopyArea& a) { effects::BlendAdd(a, layout); });
}

int32_t BlendSub(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return Copying(x, y, n, l, t, r, b,
                 [&](const effects::CopyArea& a) { effects::BlendSub(a, layout); });
}

int32_t DrawChannels(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue, int32_t n,
                     int32_t l, int32_t t, int32_t r, int32_t b) {
  const auto keep =
      static_cast<uint16_t>((red ? RedMask : 0) | (green ? GreenMask : 0) | (blue ? BlueMask : 0));
  return Copying(x, y, n, l, t, r, b,
                 [&](const effects::CopyArea& a) { effects::DrawChannels(a, keep); });
}

int32_t DrawBright(int32_t x, int32_t y, float factor, int32_t n, int32_t l, int32_t t, int32_t r,
                   int32_t b) {
  return DrawBrightRGB(x, y, factor, factor, factor, n, l, t, r, b);
}

int32_t DrawBrightRGB(int32_t x, int32_t y, float red, float green, float blue, int32_t n,
                      int32_t l, int32_t t, int32_t r, int32_t b) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return Copying(x, y, n, l, t, r, b, [&](const effects::CopyArea& a) {
    effects::DrawBright(a, layout, red, green, blue);
  });
}

int32_t DrawBlur(int32_t x, int32_t y, int32_t size, int32_t n, int32_t l, int32_t t, int32_t r,
                 int32_t b) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return Copying(x, y, n, l, t, r, b,
                 [&](const effects::CopyArea& a) { effects::DrawBlur(a, layout, size); });
}

int32_t DrawGray(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return Copying(x, y, n, l, t, r, b,
                 [&](const effects::CopyArea& a) { effects::DrawGray(a, layout); });
}

int32_t RiseBlur(int32_t x, int32_t y, int32_t width, int32_t height) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return InPlace(x, y, width, height, [&](const effects::PixelRect& rect) {
    effects::RiseBlur(rect, layout, {}, Phases.rise_flicker);
  });
}

int32_t RiseBlurFade(int32_t lower_red, int32_t lower_green, int32_t lower_blue, int32_t x,
                     int32_t y, int32_t width, int32_t height) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  const effects::Fade fade = FadeOf(lower_red, lower_green, lower_blue);
  return InPlace(x, y, width, height, [&](const effects::PixelRect& rect) {
    effects::RiseBlur(rect, layout, fade, Phases.rise_fade_flicker);
  });
}

int32_t BlurRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  return InPlace(x, y, width, height,
                 [&](const effects::PixelRect& rect) { effects::BlurRect(rect, layout, {}); });
}

int32_t BlurRectFade(int32_t lower_red, int32_t lower_green, int32_t lower_blue, int32_t x,
                     int32_t y, int32_t width, int32_t height) {
  const effects::ChannelLayout layout = effects::ScreenLayout();
  const effects::Fade fade = FadeOf(lower_red, lower_green, lower_blue);
  return InPlace(x, y, width, height,
                 [&](const effects::PixelRect& rect) { effects::BlurRect(rect, layout, fade); });
}

}  // namespace DirectDraw
