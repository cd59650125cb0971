// The rasteriser of the software renderer: triangles and lines in screen
// pixels into plain pixel and depth buffers. A pixel is covered when its
// centre lies inside (left and top edges in, right and bottom edges out);
// depth runs from 0 (front plane) to 1 (back plane) and is kept in 16 bits.
#pragma once
#include <cstdint>

#include "platform/pixels.h"

namespace rm {

struct RasterTarget {
  platform::PixelBuffer pixels;                  // 16, 24 or 32 bits
  uint16_t* depth = nullptr;                     // one entry per pixel
  int depth_pitch = 0;                           // entries from one row to the next
  int left = 0, top = 0, right = 0, bottom = 0;  // clip rectangle, right and bottom exclusive
};

struct RasterVertex {
  float x = 0, y = 0;  // screen position in pixels
  float depth = 0;     // 0 at the front plane, 1 at the back plane
  float inv_w = 1;     // 1 / distance from the eye, for perspective-correct texturing
  float red = 0, green = 0, blue = 0;  // lit colour, 0.0 to 1.0
  float u = 0, v = 0;                  // texture coordinates
};

struct RasterTexture {
  const uint32_t* texels = nullptr;  // 0x00RRGGBB, top row first; null draws untextured
  int width = 0, height = 0;
  bool transparent = false;  // texels equal to key are not drawn
  uint32_t key = 0;
};

struct RasterFill {
  bool smooth = false;       // interpolate the colour (Gouraud); else the first vertex's colour
  bool perspective = false;  // perspective-correct texture coordinates; else affine
  RasterTexture texture;     // texels are modulated by the colour
};

// Fills the triangle a, b, c (either winding) where it is nearer than the depth buffer.
void FillTriangle(const RasterTarget& target, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const RasterFill& fill);

// Draws the segment a..b in a's colour where it is nearer than the depth buffer.
void DrawLine(const RasterTarget& target, const RasterVertex& a, const RasterVertex& b);

// A lit colour (channels 0.0 to 1.0) as 0x00RRGGBB, each channel rounded to 8 bits.
uint32_t RgbOf(float red, float green, float blue);

// Fills count 16-bit depth entries with value.
void FillWords(uint16_t* words, int count, uint16_t value);

// Draws every triangle by the plain per-pixel path instead of the fast spans;
// the two give the same pixels, which the tests compare.
void ForceReferencePath(bool on);

}  // namespace rm
