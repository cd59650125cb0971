// Software blend effects on locked surface memory. The copying members draw
// the source rectangle (l, t, r, b) of picture n with its top-left at (x, y)
// on the Back surface, clipped to the clip rectangle, leaving the Back pixel
// under every source pixel of value 0 as it was. The in-place members work on
// the rectangle (x, y, width, height) of the Back surface itself, unclipped.
// Every member answers 1 when it ran (also when clipping left nothing to do)
// and 0 when a surface could not be locked.
#pragma once
#include <cstdint>

namespace DirectDraw {

int32_t BlendHalf(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r,
                  int32_t b);  // mean of picture and Back per channel
int32_t BlendAlpha(int32_t x, int32_t y, float alpha, int32_t n, int32_t l, int32_t t, int32_t r,
                   int32_t b);  // picture x alpha + Back x (1 - alpha), truncated
int32_t BlendAlphaRGB(int32_t x, int32_t y, float red, float green, float blue, int32_t n,
                      int32_t l, int32_t t, int32_t r,
                      int32_t b);  // the alpha blend with an alpha per channel
int32_t BlendAdd(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r,
                 int32_t b);  // picture + Back, saturating
int32_t BlendSub(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r,
                 int32_t b);  // Back - the picture's red level, in every channel, down to 0
int32_t DrawChannels(int32_t x, int32_t y, int32_t red, int32_t green, int32_t blue, int32_t n,
                     int32_t l, int32_t t, int32_t r,
                     int32_t b);  // the picture with only the flagged channels kept
int32_t DrawBright(int32_t x, int32_t y, float factor, int32_t n, int32_t l, int32_t t, int32_t r,
                   int32_t b);  // the picture with its levels times factor, truncated
int32_t DrawBrightRGB(int32_t x, int32_t y, float red, float green, float blue, int32_t n,
                      int32_t l, int32_t t, int32_t r,
                      int32_t b);  // the brightness with a factor per channel
int32_t DrawBlur(
    int32_t x, int32_t y, int32_t size, int32_t n, int32_t l, int32_t t, int32_t r,
    int32_t b);  // the picture's size x size box means, the box kept inside the drawn area
int32_t DrawGray(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r,
                 int32_t b);  // the picture in grey

int32_t RiseBlur(int32_t x, int32_t y, int32_t width,
                 int32_t height);  // moves the rectangle up a row, blurred with a flicker
int32_t RiseBlurFade(int32_t lower_red, int32_t lower_green, int32_t lower_blue, int32_t x,
                     int32_t y, int32_t width,
                     int32_t height);  // the rising blur, darkening the flagged channels
int32_t BlurRect(int32_t x, int32_t y, int32_t width,
                 int32_t height);  // every pixel becomes its 2 x 2 mean
int32_t BlurRectFade(int32_t lower_red, int32_t lower_green, int32_t lower_blue, int32_t x,
                     int32_t y, int32_t width,
                     int32_t height);  // the 2 x 2 blur, darkening the flagged channels

}  // namespace DirectDraw
